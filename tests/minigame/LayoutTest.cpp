// Each of the five levels laid out three times (the first pick and two tries again after a loss):
// the column, the roads and their lane counts, the check points, the destination, the lanes' car
// positions, and the traffic that starts after one interval and runs along the lanes.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "config/gamechapterConfig.h"
#include "engine/scene/BoxCollider.h"
#include "minigame/LittleGameDefine.h"
#include "minigame/MiniGameSupport.h"
#include "minigame/MoveUtility.h"
#include "minigame/Road.h"
#include "minigame/ToolEventName.h"

namespace minigametest {
namespace {

constexpr float kEps = 1e-3f;

const Config::gamechapterCell& Row(int level) {
    return *Config::gamechapterConfig::getInstace().AllData.Find(std::to_string(level));
}

class LayoutTest : public MiniGameTest, public ::testing::WithParamInterface<int> {
  protected:
    uint32_t seed() const override { return 100u + static_cast<uint32_t>(GetParam()); }

    // The level as laid out now, checked against its row and the layout rules.
    void CheckLayout(int level) {
        SCOPED_TRACE("level " + std::to_string(level));
        LittleController* c = Controller();
        const Config::gamechapterCell& row = Row(level);
        const engine::Vector3 start = c->gameStartPos;
        EXPECT_EQ(LittleController::CurrentLevel, level);

        // The column: animal i stands 2i behind the start, each with its own name.
        const std::vector<engine::Transform*> herd = Herd();
        ASSERT_EQ(static_cast<int>(herd.size()), row.animalnum);
        EXPECT_EQ(c->currentAnimalsCount, row.animalnum);
        EXPECT_EQ(LittleGameData::LastLevelAnimalsNumber, row.animalnum);
        std::set<std::string> names;
        for (size_t i = 0; i < herd.size(); ++i) {
            engine::GameObject* a = herd[i]->gameObject();
            EXPECT_TRUE(names.insert(a->name()).second) << "two animals named " << a->name();
            EXPECT_EQ(a->GetComponent<Animals>()->animalsName, a->name());
            EXPECT_TRUE(a->CompareTag("Player"));
            ASSERT_NE(a->GetComponent<MoveUtility>(), nullptr);
            ASSERT_NE(a->GetComponent<engine::BoxCollider>(), nullptr);
            EXPECT_TRUE(a->GetComponent<engine::BoxCollider>()->isTrigger());
            EXPECT_NEAR(herd[i]->position().z, start.z - 2.0f * static_cast<float>(i), kEps);
            EXPECT_NEAR(herd[i]->position().x, start.x, kEps);
        }

        // Roads: as many as the row says, each of a lane count its weights allow.
        const auto& roads = c->littleGameInit->currentLevelRood;
        ASSERT_EQ(static_cast<int>(roads.size()), row.roadnum);
        std::vector<int> lanes;
        std::vector<float> z;
        for (const auto& t : roads) {
            ASSERT_TRUE(t);
            Road* r = t->gameObject()->GetComponent<Road>();
            ASSERT_NE(r, nullptr);
            const int n = r->needCarNum;
            ASSERT_GE(n, 1);
            ASSERT_LE(n, 6);
            EXPECT_GT(row.laneweight[static_cast<size_t>(n - 1)], 0) << n << " lanes have no weight";
            EXPECT_NE(t->name().find("chedao_0" + std::to_string(n)), std::string::npos) << t->name();
            EXPECT_TRUE(t->gameObject()->activeSelf());
            EXPECT_EQ(t->parent(), c->roadObj->transform());
            EXPECT_NEAR(t->position().z, r->RoadPos().z, kEps);
            EXPECT_NEAR(t->position().x, start.x, kEps);
            lanes.push_back(n);
            z.push_back(t->position().z);
        }
        // The first road: one lane width per lane beyond the first, at least one.
        EXPECT_NEAR(z[0], start.z + 1.5f * static_cast<float>(std::clamp(lanes[0] - 1, 1, 6)), kEps);
        // Each next road leaves room for the whole column behind the previous one.
        const float animalsRoom = 2.0f * static_cast<float>(row.animalnum);
        auto next = [&](size_t prev) {
            const float s = roads[prev]->gameObject()->GetComponent<engine::BoxCollider>()->size().z;
            const int L = lanes[prev];
            const float a = L == 1 ? 2.0f * s : (L == 2 ? s : s / 2.0f);
            return std::pair{z[prev] + animalsRoom + a + s / LittleController::GetOffset(L), s};
        };
        for (size_t i = 1; i < roads.size(); ++i)
            EXPECT_NEAR(z[i], next(i - 1).first, kEps) << "road " << i;
        const auto [lastZ, lastDepth] = next(roads.size() - 1);
        EXPECT_NEAR(c->gameEndPos.z, lastZ + lastDepth, kEps);
        engine::Transform* destination = c->resObj->transform()->Find("destinationObj");
        ASSERT_NE(destination, nullptr);
        EXPECT_TRUE(destination->gameObject()->activeSelf());
        EXPECT_NEAR(destination->position().z, c->gameEndPos.z, kEps);

        // A check point in front of every road after the first, by that road's own lane count;
        // then the destination.
        ASSERT_EQ(c->checkPos.size(), roads.size());
        for (size_t i = 1; i < roads.size(); ++i)
            EXPECT_NEAR(c->checkPos[i - 1].z, z[i] - (1.0f + static_cast<float>(lanes[i])), kEps) << i;
        EXPECT_EQ(c->checkPos.back(), c->gameEndPos);
        EXPECT_EQ(c->checkPointObj->childCount(), row.roadnum - 1);
        EXPECT_EQ(c->currentEndPos, c->checkPos[0]);
        EXPECT_EQ(c->currentStartPos, start);
        EXPECT_FALSE(c->readyToEndGame);

        // Lanes keyed 0, 1, 2, ... over the roads in order, each from one side to the other.
        int key = 0;
        for (size_t i = 0; i < roads.size(); ++i) {
            const engine::Vector3 left = roads[i]->Find("CarStartPos/LeftPos")->position();
            const engine::Vector3 right = roads[i]->Find("CarStartPos/RightPos")->position();
            for (int lane = 0; lane < lanes[i]; ++lane, ++key) {
                auto it = c->currentLevelcarPosDic.find(key);
                ASSERT_NE(it, c->currentLevelcarPosDic.end()) << key;
                const CarTargetPosition& p = it->second;
                const float dz = 1.5f * static_cast<float>(lane);
                const engine::Vector3 from = p.dir == 1 ? right : left;
                const engine::Vector3 to = p.dir == 1 ? left : right;
                EXPECT_TRUE(p.dir == 1 || p.dir == -1);
                EXPECT_NEAR(p.startPos.x, from.x, kEps);
                EXPECT_NEAR(p.endPos.x, to.x, kEps);
                EXPECT_NEAR(p.startPos.z, from.z + dz, kEps);
                EXPECT_NEAR(p.endPos.z, to.z + dz, kEps);
            }
        }
        EXPECT_EQ(static_cast<int>(c->currentLevelcarPosDic.size()), key);
        EXPECT_EQ(static_cast<int>(c->carRoutineCount()), key);
    }

    // Cars appear only after a full interval and then drive along a lane, start to end.
    void CheckTraffic(int level) {
        SCOPED_TRACE("traffic of level " + std::to_string(level));
        LittleController* c = Controller();
        const Config::gamechapterCell& row = Row(level);
        engine::Transform* cars = c->carObj->transform();
        ASSERT_TRUE(StepUntil([&] { return ActiveChildren(cars) > 0; }, row.Intervalend + 0.5));
        EXPECT_GE(engine::Time::timeAsDouble() - builtAt, row.Intervalstar - kFrame / 2.0);
        std::map<const engine::Transform*, float> lastX;
        for (int frame = 0; frame < 30; ++frame) {
            for (int i = 0; i < cars->childCount(); ++i) {
                engine::Transform* car = cars->GetChild(i);
                if (!car->gameObject()->activeSelf()) continue;
                EXPECT_TRUE(car->gameObject()->CompareTag("Car"));
                const CarTargetPosition* lane = nullptr;
                for (const auto& [k, p] : c->currentLevelcarPosDic)
                    if (std::fabs(p.startPos.z - car->position().z) < kEps) lane = &p;
                ASSERT_NE(lane, nullptr) << "a car off every lane at z " << car->position().z;
                const float lo = std::min(lane->startPos.x, lane->endPos.x) - kEps;
                const float hi = std::max(lane->startPos.x, lane->endPos.x) + kEps;
                EXPECT_GE(car->position().x, lo);
                EXPECT_LE(car->position().x, hi);
                auto seen = lastX.find(car);
                if (seen != lastX.end()) {
                    const float moved = car->position().x - seen->second;
                    // Towards the lane's end (or placed at a lane's start again after a turn).
                    if (std::fabs(moved) < 3.0f) {
                        EXPECT_GE(moved * (lane->endPos.x - lane->startPos.x), 0.0f);
                    }
                }
                lastX[car] = car->position().x;
            }
            Step(1);
        }
    }
};

TEST_P(LayoutTest, EachLayoutFollowsItsRow) {
    const int level = GetParam();
    Enter();
    Pick(level);
    CheckLayout(level);
    CheckTraffic(level);
    for (int round = 0; round < 2; ++round) {
        for (engine::Transform* animal : Herd())
            EventManager::Trigger(ToolEventName::CarCollideEvent, animal->gameObject());
        ASSERT_TRUE(StepUntil([] { return Showing<FailedPage>(); }, 1.0));
        ClickAndStep(PageMgr::GetPage<FailedPage>(), FailedPage::kAgainButton, 2, kFrame);
        ASSERT_TRUE(StepUntil([] { return !Showing<StartPage>(); }, 2.0));
        CheckLayout(level);
    }
}

INSTANTIATE_TEST_SUITE_P(FiveLevels, LayoutTest, ::testing::Values(1, 2, 3, 4, 5));

// Over many layouts, each lane count turns up about as often as its weight says.
TEST_F(MiniGameTest, LaneCountsOfManyLayoutsFollowTheWeights) {
    Enter();
    Pick(4);
    LittleGameInit* init = Controller()->littleGameInit;
    const std::vector<int>& w = Row(4).laneweight;
    std::vector<int> seen(7, 0);
    constexpr int kRounds = 100;
    for (int i = 0; i < kRounds; ++i) {
        init->ClearLastLevelRes();
        init->InitLevelRoad();
        for (const auto& road : init->currentLevelRood)
            ++seen[static_cast<size_t>(road->gameObject()->GetComponent<Road>()->needCarNum)];
    }
    init->ClearLastLevelRes();
    const double total = kRounds * 6;
    for (int n = 1; n <= 6; ++n) {
        const double expected = total * w[static_cast<size_t>(n - 1)] / 10.0;
        EXPECT_NEAR(seen[static_cast<size_t>(n)], expected, std::max(8.0, 0.25 * expected)) << n << " lanes";
        if (w[static_cast<size_t>(n - 1)] == 0) {
            EXPECT_EQ(seen[static_cast<size_t>(n)], 0);
        }
    }
}

}  // namespace
}  // namespace minigametest
