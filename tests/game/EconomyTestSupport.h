#pragma once
// A new game in the data hub with the parking profit taken out, so the income ratio is exactly 1
// until a test changes it.
#include <vector>

#include "game/PlayerDataTestSupport.h"
#include "game/core/save/Buff.h"
#include "game/core/save/PlayerData.h"
#include "game/core/save/PlayerZooRecords.h"

class EconomyFixture : public SavedGameFixture {
  protected:
    void SetUp() override {
        SavedGameFixture::SetUp();
        record_ = &Launch();
        zoo().parkingCenterData.parkingProfitLevel = 0;
    }

    PlayerZoo& zoo() { return record_->playerZoo; }

    // Open enclosures in list order; levels are (tickets, seats, visitor rate).
    void SetEnclosures(const std::vector<LittleZooModuleData>& enclosures) {
        zoo().littleZooModuleDatas = enclosures;
    }

    static Buff IncomeBuff(BuffType type, float value, double seconds, int id = 0) {
        Buff b;
        b.buffID = id;
        b.buffType = type;
        b.buffVal = value;
        b.CD.org = seconds;
        b.CD.cd = seconds;
        return b;
    }

  private:
    PlayerData* record_ = nullptr;
};
