#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/BigInteger.h"
#include "game/Presentation.h"
#include "game/core/economy/PlayerDataModule_Formula.h"
#include "game/modules/GameModule.h"

class VisitorVisitCDFinshedReply;
class EntryGateCheckInCDFinshedReply;
class SetValueOfPlayerData;
class SetDetailValueOfPlayerData;
class OpenNewLittleZoo;
class SetAchievementObjectData;
class Message;
class PlayerData;

// The only writer of gold, diamonds, stars and upgrade levels. Requests arrive on the bus; each is
// priced, paid, written to the record and broadcast, so every page redraws from the new value.
// A refused payment throws with the request's fixed text and changes nothing.
class PlayerDataModule : public GameModule, public PlayerDataModule_Formula {
  public:
    // The hub's record, from Init to Release.
    PlayerData* playerData = nullptr;
    // The enclosures the last opening added to the record.
    std::vector<int> trigerLoadLittleZooIDs;

    // Places an animal in the enclosure and records it as owned: the enclosure loader's, unless a
    // test puts another in.
    using AnimalLoader = std::function<void(int littleZooID, int animalID, float moveRadius,
                                            const std::vector<float>& wanderOffset)>;
    AnimalLoader loadAnimal;

    using GameModule::GameModule;

    void Init() override;
    void Release() override;
    void Tick(int) override {}

    // Pays the cost from the gold; false (gold unchanged) when it does not cover it.
    bool VaryDataCoin(const BigInteger& cost);
    // Adds to the gold and broadcasts it.
    void AddCoin(const BigInteger& amount);
    void PlaySceneMoneyMusic();
    void PlayerSceneEntryTicketSoldMusic();

    void OnVisitorVisitCDFinshedReply(const VisitorVisitCDFinshedReply& reply);
    void OnSetCoinOfPlayerData(const SetValueOfPlayerData& msg);
    void OnSetDiamondOfPlayerData(const SetValueOfPlayerData& request);
    void OnSetStarOfPlayerData(const SetValueOfPlayerData& request);
    void OnSetParkingProfitLevelOfPlayerData(const SetValueOfPlayerData& request);
    void OnOpenNewLittleZoo(const OpenNewLittleZoo& msg);
    void OnSetEntryGateLevelOfPlayerData(const SetValueOfPlayerData& request);
    void OnEntryGateCheckGoToZoo(const EntryGateCheckInCDFinshedReply& msg);
    void OnSetAchievementObjectData(const SetAchievementObjectData& request);
    void OnSetEntryGatePureLevelOfPlayerData(const SetDetailValueOfPlayerData& request);
    void OnSetEntryGateNumOfPlayerData(const SetValueOfPlayerData& request);
    void OnSetParkingSpaceLevelOfPlayerData(const SetValueOfPlayerData& request);
    void OnSetParkingEnterCarSpawnLevelOfPlayerData(const SetValueOfPlayerData& request);
    void OnSetLittleZooTicketsLevelPlayerData(const SetDetailValueOfPlayerData& request);
    void OnSetLittleZooVisitorLocationLevelOfPlayerData(const SetDetailValueOfPlayerData& request);
    void OnSetLittleZooEnterVisitorSpawnLevelOfPlayerData(const SetDetailValueOfPlayerData& request);

  private:
    // A table row's level stages and the analytics event of reaching one.
    struct Stages {
        const std::vector<int>& lvshage;
        const std::vector<int>& lvrewardtype;
        const std::vector<int>& lvreward;
        const char* event;
        int littleZooID;  // -1: not an enclosure (no animal rewards, no "b_id")
    };

    // The record's gold as a number. Kept between payments (the record holds it as text) and read
    // again whenever the text is not the one last read or written.
    BigInteger& Gold();
    // Writes Gold() back to the record's text.
    void StoreGold();
    // The gold left after paying, or none when it does not cover the cost.
    std::optional<BigInteger> Pay(const BigInteger& cost);
    // Pays or throws `refusal`, then broadcasts the gold.
    void PayOrThrow(const BigInteger& cost, const char* refusal);
    // Every upgrade: pay, raise the level, broadcast it, grant the stage reward of the new level.
    template <class Broadcast>
    void Upgrade(const BigInteger& cost, const char* refusal, int& level, int increase, Broadcast broadcast,
                 const Stages* stages);
    void GrantStageReward(const Stages& stages, int level);
    void ReceiveAnimal(int littleZooID, int animalID);
    void BuyAnimal(int animalID);
    void SendEvent(const char* name, const Presentation::EventParams& params);
    // On the scene's sound manager, when there is one.
    static void PlaySound(const std::string& path);

    BigInteger gold_;
    std::string goldText_;
    // Income prices are worked out into this on every visit and check-in.
    BigInteger price_;
};
