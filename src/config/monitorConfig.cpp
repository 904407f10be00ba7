/*
 * Fills the table that pairs analytics key names with Chinese labels, under consecutive keys from
 * "1" to "28".
 */
#include "config/monitorConfig.h"

#include <utility>

namespace Config {

monitorCell::monitorCell(std::string keytype, std::string valuetype)
    : keytype(std::move(keytype)), valuetype(std::move(valuetype)) {}

void monitorConfig::InitData() {
    AllData = {};
    AddRow("1", "parking1_levelup", "利润翻倍");
    AddRow("2", "parking2_levelup", "停车位扩建");
    AddRow("3", "parking3_levelup", "每分钟招揽游客");
    // The numeral 0 stands for the ticket price, while 1 to 8 stand for the ticket booths. Booth n
    // therefore sits at key n + 4: booth 3 is row "7".
    AddRow("4", "ticket_num_levelup0", "售票口门票价格");
    AddRow("5", "ticket_num_levelup1", "售票口1号");
    AddRow("6", "ticket_num_levelup2", "售票口2号");
    AddRow("7", "ticket_num_levelup3", "售票口3号");
    AddRow("8", "ticket_num_levelup4", "售票口4号");
    AddRow("9", "ticket_num_levelup5", "售票口5号");
    AddRow("10", "ticket_num_levelup6", "售票口6号");
    AddRow("11", "ticket_num_levelup7", "售票口7号");
    AddRow("12", "ticket_num_levelup8", "售票口8号");
    AddRow("13", "build1_levelup", "观光费用");
    AddRow("14", "build2_levelup", "观光位增加");
    AddRow("15", "build3_levelup", "每分钟观光游客");
    AddRow("16", "animal_levelup", "动物培养");
    // The advert rows come in pairs, an odd key ending in _star and the next key ending in
    // _finish. Both rows of a pair have the same label, so tell them apart by keytype. The
    // spelling _star is part of the key name and has to be matched as it stands.
    AddRow("17", "video_type_addtourist_star", "游轮增加游客广告");
    AddRow("18", "video_type_addtourist_finish", "游轮增加游客广告");
    AddRow("19", "video_type_tickettime_star", "售票口秒CD广告");
    AddRow("20", "video_type_tickettime_finish", "售票口秒CD广告");
    AddRow("21", "video_type_buildtime_star", "动物栏秒CD广告");
    AddRow("22", "video_type_buildtime_finish", "动物栏秒CD广告");
    AddRow("23", "video_type_double_star", "利润翻倍广告");
    AddRow("24", "video_type_double_finish", "利润翻倍广告");
    AddRow("25", "video_type_offlinereward_star", "离线广告翻倍结束");
    AddRow("26", "video_type_offlinereward_finish", "离线广告翻倍结束");
    AddRow("27", "video_type_goldreward_star", "贵宾定时广告");
    AddRow("28", "video_type_goldreward_finish", "贵宾定时广告");
}

}  // namespace Config
