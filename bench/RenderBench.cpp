// One drawn frame of the running zoo: the game launched from its first scene on its own content
// (memory preferences, local analytics and ads), played until the zoo is up and its first
// visitors walk, then drawn off-screen with the software renderer at the window's default size.
// Each iteration advances the game one 1/60 s step (not timed) and draws it (timed); the counters
// give the allocations and triangles of one draw.
#include <benchmark/benchmark.h>

#include <cstdint>

#if __has_include(<SDL.h>)
#include <memory>
#include <string>

#include "app/GameComponents.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/services/AdsService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/PlayerPrefs.h"
#include "framework/MessageManager.h"
#include "framework/ResourceManager.h"
#include "game/Presentation.h"
#include "game/core/boot/ZooGameLoader.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/loop/GameManager.h"
#include "game/core/loop/GameModuleManager.h"
#include "game/core/loop/GameRun.h"
#include "game/entities/EntityManager.h"
#include "ui/PageMgr.h"
#include "ui/UIPresentation.h"
#endif

std::uint64_t BenchAllocationCount();

namespace {

#if __has_include(<SDL.h>)

constexpr double kFrameSeconds = 1.0 / 60.0;
// The launch ends when the main page is asked for; then the first cars and visitors arrive.
constexpr int kBootFrameLimit = 60 * 60;
constexpr int kPlayFrames = 60 * 30;

class LaunchedZoo {
  public:
    LaunchedZoo() {
        engine::Debug::SetEchoToStderr(false);
        Forget();
        engine::PlayerPrefs::UseMemoryStore();
        engine::Random::InitState(20240317);
        // The game shows its pages through the presentation, as the program installs it.
        Presentation::Install(std::make_unique<UIPresentation>());
        engine::Application::set_contentPath(ZOO_DEFAULT_CONTENT_DIR);
        engine::Resources::Rescan();
        RegisterGameComponents();
        engine::LocalizationSettings::Initialize(ZOO_DEFAULT_CONTENT_DIR);
        engine::AnalyticsService::Open("");
        // The screen size comes first: the interface lays itself out for it.
        platform = engine::SdlPlatform::CreateHeadless(540, 960, error);
        if (!platform) return;
        engine::SceneManager::LoadScene("Start");
        int frames = 0;
        while (PageMgr::FindPage("UIMainPage") == nullptr && frames++ < kBootFrameLimit)
            Frame();
        if (PageMgr::FindPage("UIMainPage") == nullptr) {
            error = "the launch did not reach the zoo";
            return;
        }
        for (int i = 0; i < kPlayFrames; ++i)
            Frame();
        // Warm: the text cache and the renderer's buffers are filled once.
        platform->RenderFrame();
    }
    ~LaunchedZoo() {
        Forget();
        platform.reset();
        engine::Debug::SetEchoToStderr(true);
    }
    LaunchedZoo(const LaunchedZoo&) = delete;
    LaunchedZoo& operator=(const LaunchedZoo&) = delete;

    static void Frame() { engine::Engine::Get().Step(kFrameSeconds); }

    std::unique_ptr<engine::SdlPlatform> platform;
    std::string error;

  private:
    static void Forget() { ForgetGameRun(); }
};

void BM_RenderZooFrame(benchmark::State& state) {
    LaunchedZoo zoo;
    if (!zoo.platform || !zoo.error.empty()) {
        state.SkipWithError(zoo.error.c_str());
        return;
    }
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        state.SkipWithError("the zoo has no main camera");
        return;
    }
    // 0: the view the game starts with (zoomed out the whole way, 65); otherwise that many world
    // units above and below the centre (the zoo camera zooms between 10 and 65).
    if (state.range(0) > 0) camera->set_orthographicSize(static_cast<float>(state.range(0)));
    state.counters["view_size"] = camera->orthographicSize();
    std::uint64_t allocations = 0;
    std::uint64_t triangles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LaunchedZoo::Frame();
        state.ResumeTiming();
        const std::uint64_t before = BenchAllocationCount();
        zoo.platform->RenderFrame();
        allocations += BenchAllocationCount() - before;
        triangles += zoo.platform->sceneRenderer().lastTriangleCount();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    state.counters["triangles"] = benchmark::Counter(static_cast<double>(triangles) / frames);
    state.counters["ui_graphics"] =
        benchmark::Counter(static_cast<double>(zoo.platform->uiRenderer().lastGraphicCount()));
}

#else

// The bench binary is built without the SDL backend: nothing can be drawn.
void BM_RenderZooFrame(benchmark::State& state) {
    state.SkipWithError("zoo_bench is not linked with engine_sdl");
    for (auto _ : state) {
    }
}

#endif

BENCHMARK(BM_RenderZooFrame)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
