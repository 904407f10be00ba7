/*
 * Fills the boost table from hand-written rows that fall into three groups by bufftype: type 1,
 * types 2 to 4, and type 5. Within a group the relation text is the same. The first column is
 * identical in every row, so a boost has to be told apart by its key.
 */
#include "config/buffConfig.h"

#include <utility>

namespace Config {

buffCell::buffCell(std::string nametranslate, std::string nameremark, std::string icon,
                   std::string desctranslate, int bufftype, float multiple, int time, int merge,
                   std::string relation)
    : nametranslate(std::move(nametranslate)),
      nameremark(std::move(nameremark)),
      icon(std::move(icon)),
      desctranslate(std::move(desctranslate)),
      bufftype(bufftype),
      multiple(multiple),
      time(time),
      merge(merge),
      relation(std::move(relation)) {}

// The descriptions speak of hours; the boosts run for `time` seconds.
void buffConfig::InitData() {
    AllData = {};
    // Up to key 9 the time is 30 seconds times the key, so row 4 gives factor 10 for 120 seconds.
    // The relation 相加 means "add".
    AddRow("1", "Double_1", "2倍收益", "", "所有动物园在1小时内带来2倍收入", 1, 2.0f, 30, 1, "相加");
    AddRow("2", "Double_1", "2倍收益", "", "所有动物园在2小时内带来2倍收入", 1, 2.0f, 60, 1, "相加");
    AddRow("3", "Double_1", "5倍收益", "", "所有动物园在1小时内带来5倍收入", 1, 5.0f, 90, 1, "相加");
    AddRow("4", "Double_1", "10倍收益", "", "所有动物园在1小时内带来10倍收入", 1, 10.0f, 120, 1, "相加");
    AddRow("5", "Double_1", "20倍收益", "", "所有动物园在1小时内带来20倍收入", 1, 20.0f, 150, 1, "相加");
    AddRow("6", "Double_1", "50倍收益", "", "所有动物园在1小时内带来50倍收入", 1, 50.0f, 180, 1, "相加");
    AddRow("7", "Double_1", "100倍收益", "", "所有动物园在1小时内带来100倍收入", 1, 100.0f, 210, 1, "相加");
    AddRow("8", "Double_1", "500倍收益", "", "所有动物园在1小时内带来500倍收入", 1, 500.0f, 240, 1, "相加");
    AddRow("9", "Double_1", "1000倍收益", "", "所有动物园在1小时内带来1000倍收入", 1, 1000.0f, 270, 1,
           "相加");
    // Types 2, 3 and 4 have a single row each, and their relation is 无, "none".
    AddRow("10", "Double_1", "动物栏秒", "", "动物栏观赏时间为0", 2, 0.2f, 45, 1, "无");
    AddRow("11", "Double_1", "缆车秒", "", "大巴车乘车速度为0", 3, 0.2f, 120, 1, "无");
    AddRow("12", "Double_1", "售票口秒", "", "售票口售票速度为0", 4, 0.2f, 45, 1, "无");
    // The type 5 rows share the factor 2 and the relation 相乘, "multiply"; in numbers they differ
    // only by time.
    AddRow("13", "Double_1", "月卡", "", "月卡", 5, 2.0f, 300, 1, "相乘");
    AddRow("14", "Double_1", "广告", "", "广告", 5, 2.0f, 3600, 1, "相乘");
    AddRow("15", "Double_1", "季卡", "", "季卡", 5, 2.0f, 900, 1, "相乘");
}

}  // namespace Config
