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

constexpr double kFrameSeconds = 1.0 / 60.0;
// A visitor's round through the zoo takes about ten minutes. Each visitor and car model has its
// own pool of copies, which grows whenever more copies of that model are out at once than ever
// before. Models are drawn at random, so this happens ever more rarely but for hours: in this zoo
// nearly 300 components of new copies between minutes 20 and 22, none between 40 and 42, a few
// dozen again near minute 75. `components_added` shows whether a pool grew while measured.
constexpr int kWarmFrames = 60 * 60 * 40;
// Two minutes of play.
constexpr int kMeasuredFrames = 60 * 60 * 2;
// The start-up takes a few seconds of frames (the ads wrapper waits two).
constexpr int kStartUpFrames = 60 * 30;

template <class M>
M* FindModule() {
    for (auto& module : GameModuleManager::GetInstance()->gameModules)
        if (auto* found = dynamic_cast<M*>(module.get())) return found;
    return nullptr;
}

class FullZoo {
  public:
    explicit FullZoo(int warmFrames = kWarmFrames) {
        engine::Debug::SetEchoToStderr(false);
        hook_ = engine::Debug::AddLogHook(
            [this](const std::string& text, const std::string&, engine::LogType type) {
                // The main page has no layout yet, which the start-up reports as an error.
                if (type == engine::LogType::Exception || (type == engine::LogType::Error && started_))
                    problems.push_back(text);
            });
        Forget();
        engine::PlayerPrefs::UseMemoryStore();
        engine::Random::InitState(20240317);
        Prepare();
        StoreFullZoo();
        GlobalDataManager::DestroyInstance();

        engine::SceneManager::LoadScene("Start");
        int frames = 0;
        // The last start-up state asks for the main page once the zoo runs.
        while (PageMgr::FindPage("UIMainPage") == nullptr && frames++ < kStartUpFrames)
            Frame();
        if (PageMgr::FindPage("UIMainPage") == nullptr ||
            !GameModuleManager::GetInstance()->tickObj->IsRunning())
            throw std::runtime_error("the zoo did not start");
        started_ = true;
        for (int i = 0; i < warmFrames; ++i)
            Frame();
    }
    ~FullZoo() {
        Forget();
        engine::Debug::RemoveLogHook(hook_);
        engine::Debug::SetEchoToStderr(true);
    }
    FullZoo(const FullZoo&) = delete;
    FullZoo& operator=(const FullZoo&) = delete;

    static void Frame() { engine::Engine::Get().Step(kFrameSeconds); }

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

    std::vector<std::string> problems;

  private:
    static void Prepare() {
        const std::string content = ZOO_DEFAULT_CONTENT_DIR;
        engine::Application::set_contentPath(content);
        engine::Resources::Rescan();
        RegisterGameComponents();
        // The game reaches its pages (the main page among them) only through the installed screens.
        Presentation::Install(std::make_unique<UIPresentation>());
        engine::LocalizationSettings::Initialize(content);
        engine::AnalyticsService::Open("");
    }

    static void Forget() { ForgetGameRun(); }

    // A saved game past the tutorial with every enclosure, animal, gate and car-park level at the
    // top.
    static void StoreFullZoo() {
        PlayerData& record = *GlobalDataManager::GetInstance()->playerData;
        PlayerZoo& zoo = record.playerZoo;
        record.isFirst = false;
        zoo.isGuide = false;
        zoo.coin = "1" + std::string(60, '0');
        zoo.star = 100000;
        zoo.littleZooModuleDatas.clear();
        const LogicTableGroup& groups = *GlobalDataManager::GetInstance()->logicTableGroup;
        for (int groupID : groups.sortedGroupID)
            for (int littleZooID : groups.sortedLittleZooIDs.at(groupID)) {
                const Config::buildupCell& row = *Config::buildupConfig::getInstace().getCell(littleZooID);
                zoo.littleZooModuleDatas.push_back({littleZooID, row.lvmax, row.watchmaxlv, row.itemmaxlv});
                for (int animalID : row.animalid)
                    zoo.playerAnimal.SetPlayerAnimalDataAlreadyOpen(animalID, 0);
            }
        zoo.entryGateList.clear();
        for (int gateID : GlobalDataManager::GetInstance()->logicTableEntryGate->sortGateIDs)
            zoo.entryGateList.push_back(
                {gateID, Config::ticketConfig::getInstace().getCell(gateID)->speedmaxlv});
        zoo.numEntryGate = static_cast<int>(zoo.entryGateList.size());
        const Config::parkingCell& parking = *Config::parkingConfig::getInstace().getCell(1);
        zoo.parkingCenterData = {parking.lvmax, parking.spacemaxlv, parking.touristmaxlv};
        PlayerData::Save(record);
    }

    bool started_ = false;
    int hook_ = 0;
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
