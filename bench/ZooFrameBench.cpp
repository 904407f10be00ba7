// One frame of a full zoo: every enclosure open at its top levels, every entry gate open at its top
// check-in level, the car park at its top levels and full. The zoo is launched as a player launches
// it: a saved game with everything open is stored, the first scene "Start" runs the game's start-up
// (zoo scene "dwy_9", enclosures, group parts, car park, gates and animals from the saved game,
// then the zoo-loaded message), and the zoo plays forty minutes, four rounds of its visitors, so
// that cars, gates, seats and departures all run in the measured frames. Each iteration is one
// engine frame at 60 frames a second, the game tick among it.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FullZoo.h"
#include "app/GameComponents.h"
#include "config/buildupConfig.h"
#include "config/parkingConfig.h"
#include "config/ticketConfig.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdsService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/PlayerPrefs.h"
#include "framework/MessageManager.h"
#include "framework/ResourceManager.h"
#include "game/Presentation.h"
#include "game/core/boot/ZooGameLoader.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/data/LogicTableEntryGate.h"
#include "game/core/data/LogicTableGroup.h"
#include "game/core/loop/GameManager.h"
#include "game/core/loop/GameModuleManager.h"
#include "game/core/loop/GameRun.h"
#include "game/core/save/PlayerData.h"
#include "game/entities/EntityFuncType.h"
#include "game/entities/EntityManager.h"
#include "game/modules/LittleZoo.h"
#include "game/modules/LittleZooModule.h"
#include "ui/PageMgr.h"
#include "ui/UIPresentation.h"

std::uint64_t BenchAllocationCount();

namespace {

// A visitor's round through the zoo takes about ten minutes. Each visitor and car model has its
// own pool of copies, which grows whenever more copies of that model are out at once than ever
// before. Models are drawn at random, so this happens ever more rarely but for hours: in this zoo
// nearly 300 components of new copies between minutes 20 and 22, none between 40 and 42, a few
// dozen again near minute 75. `components_added` shows whether a pool grew while measured.
constexpr int kWarmFrames = 60 * 60 * 40;
// Two minutes of play.
constexpr int kMeasuredFrames = 60 * 60 * 2;

template <class M>
M* FindModule() {
    for (auto& module : GameModuleManager::GetInstance()->gameModules)
        if (auto* found = dynamic_cast<M*>(module.get())) return found;
    return nullptr;
}

// The full zoo of FullZoo.h, played on for `warmFrames` frames before it is measured.
class FullZoo : public bench::FullZooLaunch {
  public:
    explicit FullZoo(int warmFrames = kWarmFrames) : FullZooLaunch([] {}) {
        for (int i = 0; i < warmFrames; ++i)
            Frame();
    }

    // Live entities of the function types in [from, to].
    static int LiveEntities(EntityFuncType from, EntityFuncType to) {
        int n = 0;
        for (const auto& [id, entity] : EntityManager::GetInstance()->entityMovables)
            n += entity->entityFuncType >= static_cast<int>(from) &&
                 entity->entityFuncType <= static_cast<int>(to);
        return n;
    }
    static void Seats(int& taken, int& all) {
        taken = all = 0;
        for (const auto& [id, zoo] : FindModule<LittleZooModule>()->littleZooMap)
            for (int seat : zoo->visitQueue) {
                ++all;
                taken += seat >= 0 ? 1 : 0;
            }
    }
};

// One measured stretch of frames of `zoo`, with its counters.
void MeasureFrames(benchmark::State& state, FullZoo& zoo) {
    const size_t componentsBefore = engine::Engine::Get().liveComponentCount();
    const std::uint64_t before = BenchAllocationCount();
    for (auto _ : state)
        FullZoo::Frame();
    const std::uint64_t allocations = BenchAllocationCount() - before;
    const size_t componentsAfter = engine::Engine::Get().liveComponentCount();
    int taken = 0;
    int seats = 0;
    FullZoo::Seats(taken, seats);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["visitors"] =
        FullZoo::LiveEntities(EntityFuncType::Visitor_From_Car, EntityFuncType::Visitor_From_GroundParking);
    state.counters["cars"] =
        FullZoo::LiveEntities(EntityFuncType::VisitorCar_EnterZoo, EntityFuncType::GroundParkingCar);
    // Components of pooled copies added while measured: nonzero means a pool was still growing.
    state.counters["components_added"] =
        static_cast<double>(componentsAfter) - static_cast<double>(componentsBefore);
    state.counters["seats"] = seats;
    state.counters["seats_taken"] = taken;
    if (!zoo.problems.empty()) state.SkipWithError(zoo.problems.front().c_str());
}
void BM_ZooFrame(benchmark::State& state) {
    FullZoo zoo;
    MeasureFrames(state, zoo);
}
BENCHMARK(BM_ZooFrame)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

// The same zoo played to the given minute first: a tick that grows with play time shows as a
// difference between the two.
void BM_ZooFrameAtMinute(benchmark::State& state) {
    FullZoo zoo(static_cast<int>(state.range(0)) * 60 * 60);
    MeasureFrames(state, zoo);
}
BENCHMARK(BM_ZooFrameAtMinute)->Arg(40)->Arg(80)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

}  // namespace
