/*
 * Applies the changes requested by message to the saved player data and announces the results.
 * Most upgrades take one path: a formula gives the price, Pay refuses or deducts it, Upgrade
 * raises the level in place and broadcasts it, and GrantStageReward may add a reward. Gold is
 * saved as text, with a parsed copy kept beside it, so a change has to go through Gold and then
 * StoreGold. The handlers depend on the player data pointer that Init sets and Release clears.
 */
#include "game/modules/PlayerDataModule.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "config/animalupConfig.h"
#include "config/buildupConfig.h"
#include "config/globalConfig.h"
#include "config/groupConfig.h"
#include "config/parkingConfig.h"
#include "config/ticketConfig.h"
#include "framework/Message.h"
#include "framework/MessageManager.h"
#include "framework/SoundManager.h"
#include "framework/messages/BroadcastDetailValueOfPlayerData.h"
#include "framework/messages/BroadcastOpenNewLittleZoo.h"
#include "framework/messages/BroadcastValueOfPlayerData.h"
#include "framework/messages/EntryGateCheckInCDFinshedReply.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/GetAddNewAnimalData.h"
#include "framework/messages/MessageInt.h"
#include "framework/messages/MessageString.h"
#include "framework/messages/OpenNewLittleZoo.h"
#include "framework/messages/SetAchievementObjectData.h"
#include "framework/messages/SetDetailValueOfPlayerData.h"
#include "framework/messages/SetValueOfPlayerData.h"
#include "framework/messages/VisitorVisitCDFinshedReply.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/economy/EconomyMath.h"
#include "game/core/economy/EconomyTables.h"
#include "game/core/economy/EntryGateModule_Formula.h"
#include "game/core/economy/LittleZooModule_Formula.h"
#include "game/core/economy/ParkingCenter_Formula.h"
#include "game/core/save/PlayerData.h"
#include "game/core/save/SaveStatus.h"
#include "game/modules/LittleZooModule.h"

namespace {

using Id = GameMessageDefine;
using Handler = void (PlayerDataModule::*)(Message*);

// The item a level stage grants besides its own reward: one star.
constexpr int kStarItemID = 4;
// These two values of lvrewardtype decide what a stage gives besides the star; with any other
// value the star comes alone.
constexpr int kRewardItem = 1;
constexpr int kRewardAnimal = 2;

// For changes that fit an int; the message's two big-number fields are sent as zero.
void BroadcastLevel(int messageID, int level, int deltaVal) {
    BroadcastValueOfPlayerData::Send(messageID, level, deltaVal, BigInteger(0), BigInteger(0));
}

void BroadcastDetail(int messageID, int detailVal, int level, int deltaVal) {
    BroadcastDetailValueOfPlayerData::Send(messageID, detailVal, level, deltaVal);
}

}  // namespace

void PlayerDataModule::Init() {
    // Set before the subscriptions, since the handlers dereference it without a test.
    playerData = GlobalDataManager::GetInstance()->playerData.get();
    trigerLoadLittleZooIDs.clear();
    // Registration order matters to nobody but is kept stable.
    subscriptions_.Listen(
        this,
        Subscriptions::On<&PlayerDataModule::OnSetParkingProfitLevelOfPlayerData>(
            Id::SetParkingProfitLevelOfPlayerData),
        Subscriptions::On<&PlayerDataModule::OnSetParkingSpaceLevelOfPlayerData>(
            Id::SetParkingSpaceLevelOfPlayerData),
        Subscriptions::On<&PlayerDataModule::OnSetParkingEnterCarSpawnLevelOfPlayerData>(
            Id::SetParkingEnterCarSpawnLevelOfPlayerData),
        Subscriptions::On<&PlayerDataModule::OnSetCoinOfPlayerData>(Id::SetCoinOfPlayerData),
        Subscriptions::On<&PlayerDataModule::OnSetDiamondOfPlayerData>(Id::SetDiamondOfPlayerData),
        Subscriptions::On<&PlayerDataModule::OnSetStarOfPlayerData>(Id::SetStarOfPlayerData),
        Subscriptions::On<&PlayerDataModule::OnSetLittleZooTicketsLevelPlayerData>(
            Id::SetLittleZooTicketsLevelPlayerData),
        Subscriptions::On<&PlayerDataModule::OnSetLittleZooVisitorLocationLevelOfPlayerData>(
            Id::SetLittleZooVisitorLocationLevelOfPlayerData),
        Subscriptions::On<&PlayerDataModule::OnSetLittleZooEnterVisitorSpawnLevelOfPlayerData>(
            Id::SetLittleZooEnterVisitorSpawnLevelOfPlayerData),
        Subscriptions::On<&PlayerDataModule::OnOpenNewLittleZoo>(Id::OpenNewLittleZoo),
        Subscriptions::On<&PlayerDataModule::OnVisitorVisitCDFinshedReply>(Id::VisitorVisitCDFinshedReply),
        Subscriptions::On<&PlayerDataModule::OnEntryGateCheckGoToZoo>(Id::EntryGateCheckInCDFinshedReply),
        Subscriptions::On<&PlayerDataModule::OnSetAchievementObjectData>(Id::SetAchievementObject),
        Subscriptions::On<&PlayerDataModule::OnSetEntryGateLevelOfPlayerData>(
            Id::SetEntryGateLevelOfPlayerData),
        Subscriptions::On<&PlayerDataModule::OnSetEntryGatePureLevelOfPlayerData>(
            Id::SetEntryGatePureLevelOfPlayerData),
        Subscriptions::On<&PlayerDataModule::OnSetEntryGateNumOfPlayerData>(Id::SetEntryGateNumOfPlayerData));
}

void PlayerDataModule::Release() {
    // Unhooked before the pointer is cleared, so no message can reach a handler that would use a
    // null playerData.
    subscriptions_.Drop();
    playerData = nullptr;
    trigerLoadLittleZooIDs.clear();
    Stop();
}

// Parses the saved text again only if it differs from the text last seen, which also catches a
// balance written by other code. The result refers to the cached number. After changing it, call
// StoreGold: the unchanged text would otherwise still match, and the new balance would exist in
// the cache but not in the save.
BigInteger& PlayerDataModule::Gold() {
    const std::string& coin = playerData->playerZoo.coin;
    if (coin != goldText_) {
        gold_ = BigInteger::Parse(coin);
        goldText_ = coin;
    }
    return gold_;
}

void PlayerDataModule::StoreGold() {
    std::string& coin = playerData->playerZoo.coin;
    gold_.ToString(coin);
    // Remembering the text just written keeps the next Gold call from parsing it again.
    goldText_ = coin;
}

// Returns the balance left, or nothing if the gold falls short, in which case nothing has changed.
// An exact match is enough: 100 gold pays a cost of 100 and leaves 0. No broadcast is sent here,
// so callers can finish their own changes before announcing the payment.
std::optional<BigInteger> PlayerDataModule::Pay(const BigInteger& cost) {
    BigInteger& gold = Gold();
    if (gold < cost) return std::nullopt;
    gold -= cost;
    StoreGold();
    // Whatever was bought is worth keeping should the game end without a quit.
    SaveStatus::RequestSave();
    return gold;
}

// Reports whether the payment went through. Unlike PayOrThrow it sends no coin broadcast.
bool PlayerDataModule::VaryDataCoin(const BigInteger& cost) {
    return Pay(cost).has_value();
}

// For purchases whose refusal counts as an error: the exception leaves before any level is
// touched.
void PlayerDataModule::PayOrThrow(const BigInteger& cost, const char* refusal) {
    std::optional<BigInteger> left = Pay(cost);
    if (!left) throw std::runtime_error(refusal);
    // The cost goes out as a positive number, not as a negative change.
    BroadcastValueOfPlayerData::Send(Id::BroadcastCoinOfPlayerData, 0, 0, *left, cost);
}

// Adds income and announces it. Unlike Pay it requests no save.
void PlayerDataModule::AddCoin(const BigInteger& amount) {
    BigInteger& gold = Gold();
    gold += amount;
    StoreGold();
    BroadcastValueOfPlayerData::Send(Id::BroadcastCoinOfPlayerData, 0, 0, gold, amount);
}

void PlayerDataModule::PlaySound(const std::string& path) {
    // Without a sound manager the call is silent and not an error.
    if (SoundManager* sound = SoundManager::GetInstance()) sound->PlaySound(path);
}

void PlayerDataModule::PlaySceneMoneyMusic() {
    PlaySound(Config::globalConfig::getInstace().SceneMoneyMusic);
}

void PlayerDataModule::PlayerSceneEntryTicketSoldMusic() {
    PlaySound(Config::globalConfig::getInstace().SceneTicketSoldMusic);
}

void PlayerDataModule::SendEvent(const char* name, const Presentation::EventParams& params) {
    Presentation::Current().SendEvent(name, params);
}

// The shared course of a paid upgrade. `level` refers straight into the saved data and is raised
// after the payment, so a refusal leaves it as it was. The broadcast goes out before a stage
// reward, so listeners hear of the new level first. For example, level 9 with an increase of 1 is
// stored and broadcast as 10, and then a stage at 10 pays out. Null `stages` means the upgrade has
// no rewards.
template <class Broadcast>
void PlayerDataModule::Upgrade(const BigInteger& cost, const char* refusal, int& level, int increase,
                               Broadcast broadcast, const Stages* stages) {
    PayOrThrow(cost, refusal);
    level = EconomyMath::Add(level, increase);
    broadcast(level);
    if (stages != nullptr) GrantStageReward(*stages, level);
}

void PlayerDataModule::GrantStageReward(const Stages& stages, int level) {
    const int d = FindLevelRangIndex01(stages.lvshage, level);
    // An index outside the table means there is no stage to reward.
    if (d < 0 || static_cast<size_t>(d) >= stages.lvshage.size()) return;
    const size_t stage = static_cast<size_t>(d);
    // Just the level that equals a threshold is rewarded: with stages at 10 and 25, reaching 10
    // pays and reaching 11 doesn't, so a stage isn't paid again on the levels after it.
    if (stages.lvshage[stage] != level) return;
    // The three stage lists run in parallel, one entry for each threshold. A shorter type or
    // reward list throws here.
    const int kind = stages.lvrewardtype.at(stage);
    if (kind == kRewardItem) {
        MessageInt::Send(Id::GetItem, stages.lvreward.at(stage));
        Presentation::Current().PlayCoinEffect();
    } else if (kind == kRewardAnimal && stages.littleZooID >= 0) {
        ReceiveAnimal(stages.littleZooID, stages.lvreward.at(stage));
    }
    // The star is sent for every stage reached, whichever kind of reward came before it.
    MessageInt::Send(Id::GetItem, kStarItemID);
    Presentation::EventParams params;
    if (stages.littleZooID >= 0) params.emplace_back("b_id", stages.littleZooID);
    // This is the stage's index counted from zero, so the first threshold reports 0.
    params.emplace_back("star", d);
    params.emplace_back("lvl", stages.lvshage[stage]);
    SendEvent(stages.event, params);
}

void PlayerDataModule::ReceiveAnimal(int littleZooID, int animalID) {
    const Config::animalupCell& animal = EconomyTables::Animal(animalID);
    const Config::buildupCell& enclosure = EconomyTables::Buildup(littleZooID);
    // A loader set in loadAnimal takes the place of the enclosure module's own and receives the
    // same arguments.
    if (loadAnimal)
        loadAnimal(littleZooID, animalID, animal.moveradius, enclosure.animalwanderoffset);
    else
        LittleZooModule::LoadAnimal(littleZooID, animalID, animal.moveradius, enclosure.animalwanderoffset);
    Presentation& screens = Presentation::Current();
    // The enclosure page is refreshed and put away before the new animal's page is shown.
    screens.RefreshAndHideEnclosurePage();
    screens.ShowNewAnimalPage(animal.resourceload);
    MessageString::Send(Id::UIMessage_ActiveButHidePart, "UIMainPage");
    SendEvent("ReceiveNewAnimal", {{"id", animalID}, {"b_id", animal.resourceload}});
}

// --- gold, diamonds, stars ------------------------------------------------------

void PlayerDataModule::OnSetCoinOfPlayerData(const SetValueOfPlayerData& msg) {
    AddCoin(msg.bigIntDeltaVal);
}

// The message carries the new total in the level field and the requested change beside it; the
// stars below work the same way.
void PlayerDataModule::OnSetDiamondOfPlayerData(const SetValueOfPlayerData& request) {
    int& diamond = playerData->playerZoo.diamond;
    diamond = EconomyMath::Add(diamond, request.deltaVal);
    BroadcastLevel(Id::BroadcastDiamondOfPlayerData, diamond, request.deltaVal);
}

void PlayerDataModule::OnSetStarOfPlayerData(const SetValueOfPlayerData& request) {
    int& star = playerData->playerZoo.star;
    star = EconomyMath::Add(star, request.deltaVal);
    BroadcastLevel(Id::BroadcastStarOfPlayerData, star, request.deltaVal);
}

// --- income ---------------------------------------------------------------------

void PlayerDataModule::OnVisitorVisitCDFinshedReply(const VisitorVisitCDFinshedReply& reply) {
    const LittleZooModuleData& zoo = PlayerData::GetLittleZooModuleData(reply.littleZooID);
    // The price is written into the member price_, which both income handlers reuse. It holds the
    // value of the latest call, so it has to be spent before the next one fills it.
    LittleZooModule_Formula::GetLittleZooPriceTo(price_, reply.littleZooID, zoo.littleZooTicketsLevel);
    PlaySceneMoneyMusic();
    AddCoin(price_);
}

void PlayerDataModule::OnEntryGateCheckGoToZoo(const EntryGateCheckInCDFinshedReply&) {
    EntryGateModule_Formula::GetEntryPriceTo(price_, -1);
    PlayerSceneEntryTicketSoldMusic();
    AddCoin(price_);
}

// --- car park ---------------------------------------------------------------------

void PlayerDataModule::OnSetParkingProfitLevelOfPlayerData(const SetValueOfPlayerData& request) {
    // A reference into the save, so the increase made by Upgrade lands there directly.
    int& level = playerData->playerZoo.parkingCenterData.parkingProfitLevel;
    const Config::parkingCell& row = EconomyTables::Parking();
    // The -1 says that no enclosure is involved: an animal reward is skipped and the event carries
    // no b_id.
    const Stages stages{row.lvshage, row.lvrewardtype, row.lvreward, "ParkingLevelUp", -1};
    // The price is worked out as an argument, before Upgrade raises the level, so it belongs to
    // the level the player is leaving.
    Upgrade(
        ParkingCenter_Formula::GetUpGradeParkingProfitConsumption(level), "停车场升级扣钱失败", level, 1,
        [&](int now) { BroadcastLevel(Id::BroadcastParkingProfitLevelOfPlayerData, now, request.deltaVal); },
        &stages);
}

void PlayerDataModule::OnSetParkingSpaceLevelOfPlayerData(const SetValueOfPlayerData& request) {
    int& level = playerData->playerZoo.parkingCenterData.parkingSpaceLevel;
    // The null at the end leaves this upgrade without stage rewards, unlike the profit level
    // above.
    Upgrade(
        ParkingCenter_Formula::GetUpGradeNumberConsumption(level), "停车场升级扣钱失败", level, 1,
        [&](int now) { BroadcastLevel(Id::BroadcastParkingSpaceLevelOfPlayerData, now, request.deltaVal); },
        nullptr);
}

void PlayerDataModule::OnSetParkingEnterCarSpawnLevelOfPlayerData(const SetValueOfPlayerData& request) {
    int& level = playerData->playerZoo.parkingCenterData.parkingEnterCarSpawnLevel;
    // Same course as the space level; the formula, the field raised and the message differ.
    Upgrade(
        ParkingCenter_Formula::GetUpGradeEnterCarSpawnConsumption(level), "停车场的来客流量升级", level, 1,
        [&](int now) {
            BroadcastLevel(Id::BroadcastParkingEnterCarSpawnLevelOfPlayerData, now, request.deltaVal);
        },
        nullptr);
}

// --- entry gates ------------------------------------------------------------------

void PlayerDataModule::OnSetEntryGateLevelOfPlayerData(const SetValueOfPlayerData& request) {
    int& level = playerData->playerZoo.entryTicketsLevel;
    const Config::ticketCell& row = EconomyTables::Ticket(1);
    const Stages stages{row.lvshage, row.lvrewardtype, row.lvreward, "GateEntryLevelUp", -1};
    // Priced from the present ticket level, like the car park upgrades, and with stage rewards
    // from ticket row 1.
    Upgrade(
        EntryGateModule_Formula::GetUpGradeConsumption(level), "售票口升级扣钱失败", level, 1,
        [&](int now) { BroadcastLevel(Id::BroadcastEntryGateLevelOfPlayerData, now, request.deltaVal); },
        &stages);
}

void PlayerDataModule::OnSetEntryGatePureLevelOfPlayerData(const SetDetailValueOfPlayerData& request) {
    const int gateID = request.detailVal;
    // A reference into the saved gate list, so gate.level serves as the input of the price and as
    // the field that is raised.
    EntryGateData& gate = PlayerData::GetEntryGateIDIndexOfDataIdx(gateID);
    Upgrade(
        EntryGateModule_Formula::GetUpGradeCheckinSpeedConsumption(gateID, gate.level), "售票口扣钱失败",
        gate.level, request.deltaVal,
        [&](int) {
            // The new level is ignored and the message names just the gate and the change, so a
            // listener that needs the level has to read it from the player data.
            SetDetailValueOfPlayerData::Send(Id::BroadcastEntryGatePureLevelOfPlayerData, gateID,
                                             request.deltaVal, 0);
        },
        nullptr);
}

void PlayerDataModule::OnSetEntryGateNumOfPlayerData(const SetValueOfPlayerData& request) {
    PlayerZoo& zoo = playerData->playerZoo;
    const std::vector<int>& sorted = GlobalDataManager::GetInstance()->logicTableEntryGate->sortGateIDs;
    // The newest open gate is the last one counted by numEntryGate. At least one gate must be
    // open: with a count of 0 the index wraps round and at() throws.
    const int last = zoo.entryGateList.at(static_cast<size_t>(zoo.numEntryGate - 1)).entryID;
    size_t p = 0;
    while (p < sorted.size() && sorted[p] != last)
        ++p;
    if (p == sorted.size()) throw std::out_of_range(fmt::format("entry gate {} is not a ticket gate", last));
    // With no gate left to open, or fewer than one asked for, the request ends before any gold is
    // taken.
    if (p + 1 == sorted.size() || request.deltaVal < 1) return;

    // Paid before anything changes, so a refused payment leaves the gates as they were.
    const BigInteger cost = BigInteger::Parse(EconomyTables::Ticket(static_cast<int>(p)).number);
    // One payment covers the whole request, however many gates it opens.
    std::optional<BigInteger> left = Pay(cost);
    if (!left) throw std::runtime_error("售票口开启扣钱失败");

    int newGate = 0;
    int opened = 0;
    // Opens the gates that follow in sorted order and stops at the end of the list. With 5 gates
    // and p at 1, a request for 2 opens positions 2 and 3, while a request for 9 opens 2, 3 and 4.
    for (size_t i = p + 1; i < p + 1 + static_cast<size_t>(request.deltaVal) && i < sorted.size(); ++i) {
        zoo.entryGateList.push_back(EntryGateData{sorted[i], 1});
        newGate = sorted[i];
        ++opened;
    }
    // Raised by the number really opened and not by the number requested, so the count keeps
    // matching the list.
    zoo.numEntryGate += opened;

    // Held back until the gates are stored, so a listener reacting to the payment already finds
    // them in the player data.
    BroadcastValueOfPlayerData::Send(Id::BroadcastCoinOfPlayerData, 0, 0, *left, cost);
    // newGate is the last gate opened, so a request for several announces just that one by its ID.
    SetValueOfPlayerData::Send(Id::BroadcastEntryGateNumOfPlayerData, newGate, BigInteger(0),
                               request.channelID);
}

// --- enclosures -------------------------------------------------------------------

void PlayerDataModule::OnSetLittleZooTicketsLevelPlayerData(const SetDetailValueOfPlayerData& request) {
    const int id = request.detailVal;
    LittleZooModuleData& zoo = PlayerData::GetLittleZooModuleData(id);
    const Config::buildupCell& row = EconomyTables::Buildup(id);
    // Passing the enclosure's ID lets a stage hand out an animal for it and adds the ID to the
    // event.
    const Stages stages{row.lvshage, row.lvrewardtype, row.lvreward, "EnclosureLevelUp", id};
    // Enclosure prices are asked for the level to be reached: at level 4 with a change of 1 the
    // formula gets 5. The car park and gate formulas get the present level instead.
    Upgrade(
        LittleZooModule_Formula::GetUpGradeConsumption(
            id, EconomyMath::Add(zoo.littleZooTicketsLevel, request.deltaVal)),
        "升级动物栏扣钱失败", zoo.littleZooTicketsLevel, request.deltaVal,
        [&](int now) {
            BroadcastDetail(Id::BroadcastLittleZooTicketsLevelPlayerData, id, now, request.deltaVal);
        },
        &stages);
}

void PlayerDataModule::OnSetLittleZooVisitorLocationLevelOfPlayerData(
    const SetDetailValueOfPlayerData& request) {
    const int id = request.detailVal;
    LittleZooModuleData& zoo = PlayerData::GetLittleZooModuleData(id);
    // Raises the seat level by the same rule, priced at the target level, but without stage
    // rewards.
    Upgrade(
        LittleZooModule_Formula::GetUpGradeVisitorLocationLevelConsumption(
            id, EconomyMath::Add(zoo.littleZooVisitorSeatLevel, request.deltaVal)),
        "升级动物栏扣钱失败", zoo.littleZooVisitorSeatLevel, request.deltaVal,
        [&](int now) {
            BroadcastDetail(Id::BroadcastLittleZooVisitorLocationLevelOfPlayerData, id, now,
                            request.deltaVal);
        },
        nullptr);
}

void PlayerDataModule::OnSetLittleZooEnterVisitorSpawnLevelOfPlayerData(
    const SetDetailValueOfPlayerData& request) {
    const int id = request.detailVal;
    LittleZooModuleData& zoo = PlayerData::GetLittleZooModuleData(id);
    // The spawn level follows the seat level's pattern with its own formula, field and message.
    Upgrade(
        LittleZooModule_Formula::GetUpGradeEnterVisitorSpawnLevelConsumption(
            id, EconomyMath::Add(zoo.littleZooEnterVisitorSpawnLevel, request.deltaVal)),
        "升级动物栏扣钱失败", zoo.littleZooEnterVisitorSpawnLevel, request.deltaVal,
        [&](int now) {
            BroadcastDetail(Id::BroadcastLittleZooEnterVisitorSpawnLevelOfPlayerData, id, now,
                            request.deltaVal);
        },
        nullptr);
}

void PlayerDataModule::OnOpenNewLittleZoo(const OpenNewLittleZoo& msg) {
    const int id = msg.littleZooID;
    std::vector<LittleZooModuleData>& datas = playerData->playerZoo.littleZooModuleDatas;
    // Refers to an element of the vector that is extended below. Adding to the vector can move its
    // elements, so this reference must not be used after the first push_back.
    LittleZooModuleData& zoo = datas[static_cast<size_t>(PlayerData::GetLittleZooIDIndexOfDataIdx(id))];
    // Opening again would reset levels the player has paid for.
    if (zoo.littleZooTicketsLevel > 0) return;
    // A ticket level above 0 is what marks an enclosure as open, as the test above relies on. All
    // three levels start at 1.
    zoo.littleZooTicketsLevel = 1;
    zoo.littleZooEnterVisitorSpawnLevel = 1;
    zoo.littleZooVisitorSeatLevel = 1;

    // Emptied for each opening, so the broadcast can't repeat enclosures added by an earlier one.
    trigerLoadLittleZooIDs.clear();
    int nextGroup = -1;
    GlobalDataManager* hub = GlobalDataManager::GetInstance();
    bool extend = false;
    // The zoo is extended if this enclosure triggers a next group and that group isn't in the
    // scene yet. Otherwise the broadcast carries extend as false and an empty list.
    if (hub->logicTableGroup->IsTrigerLoadNextGroupID(id, nextGroup) &&
        !hub->zooGameSceneData->IsExtendGroupContains(nextGroup)) {
        extend = true;
        const Config::groupCell* group = Config::groupConfig::getInstace().getCell(nextGroup);
        if (group == nullptr) throw std::out_of_range(fmt::format("groupConfig has no row {}", nextGroup));
        for (int added : group->startid) {
            trigerLoadLittleZooIDs.push_back(added);
            // The new enclosures are entered with all levels at 0, that is closed, so opening one
            // later finds its entry and passes the level test.
            datas.push_back(LittleZooModuleData{added, 0, 0, 0});
        }
    }
    BroadcastOpenNewLittleZoo::Send(id, extend, nextGroup, trigerLoadLittleZooIDs);
}

// --- animals ----------------------------------------------------------------------

void PlayerDataModule::OnSetAchievementObjectData(const SetAchievementObjectData& request) {
    // 2 to 5 are the boost, gift, diamond and cash goods, which are not sold here.
    if (request.belongID == 1) BuyAnimal(request.goodsID);
}

// Buys one level for an animal. Too little gold ends the purchase quietly, without the exception
// the enclosure and gate upgrades raise.
void PlayerDataModule::BuyAnimal(int animalID) {
    const BigInteger cost = LittleZooModule_Formula::GetAnimalUpLevelPriceFormula(animalID);
    std::optional<BigInteger> left = Pay(cost);
    if (!left) return;
    // The payment is announced before the level is raised, so a listener to this message still
    // sees the animal's old level.
    BroadcastValueOfPlayerData::Send(Id::BroadcastCoinOfPlayerData, 0, 0, *left, cost);
    PlayerAnimal& animals = playerData->playerZoo.playerAnimal;
    animals.SetPlayerAnimalLevelData(animalID);
    // The effect is addressed by the animal's entity ID, which is read from its cell after the
    // level has been set.
    MessageInt::Send(Id::AnimalPlayLevelUpEffect, animals.getPlayerAnimalCell(animalID).animalEntityID);
    GetAddNewAnimalData::Send(Id::GetAnimalLevel, animalID, 0);
}
