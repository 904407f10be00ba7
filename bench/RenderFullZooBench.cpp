// One drawn frame of the full zoo (the saved zoo of BM_ZooFrame) with the software renderer at
// 540×960: at the starting view while its visitors arrive and once it is steady, and zoomed in.
// Each iteration advances the game one 1/60 s step (not timed) and draws it (timed); the counters
// give the allocations and triangles of one draw. The third argument picks the renderer's path,
// so the reference path and the fast one are measured side by side in one run; the fourth, how
// many threads the span fill uses (cpu_ms counts the drawing thread, process_cpu_ms all of them).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

#include "FullZoo.h"
#include "engine/scene/Camera.h"
#include "engine/sdl/SdlPlatform.h"

std::uint64_t BenchAllocationCount();

namespace {

// This thread's processor time: on a loaded machine the wall clock also counts waiting for a core.
double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
double ThreadSeconds() {
    return CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
}
// The fill's helper threads too.
double ProcessSeconds() {
    return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

// Play before the measured frames. The cars of the full car park bring their visitors in waves
// about ten minutes apart: the first peaks near 120 triangles a thousand between 1:40 and 2:20,
// and between 4:20 and 9:20 most visitors are in the enclosures.
constexpr int kArrivalFrames = 60 * 110;
constexpr int kSteadyFrames = 60 * 300;
constexpr int kMeasuredFrames = 60 * 10;

void BM_RenderFullZooFrame(benchmark::State& state) {
    std::unique_ptr<engine::SdlPlatform> platform;
    std::string error;
    bench::FullZooLaunch zoo([&] { platform = engine::SdlPlatform::CreateHeadless(540, 960, error); });
    if (!platform) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::SceneRenderer& renderer = platform->sceneRenderer();
    // 0: the reference path (SDL's fill); 1: the fast path; 2: the fast path with SDL's fill.
    renderer.set_path(state.range(2) == 0 ? engine::SceneRenderer::Path::Reference
                                          : engine::SceneRenderer::Path::Fast);
    renderer.set_spanFill(state.range(2) == 1);
    renderer.set_fillThreads(static_cast<int>(state.range(3)));
    const int playFrames = state.range(1) == 0 ? kArrivalFrames : kSteadyFrames;
    for (int i = 0; i < playFrames; ++i)
        bench::FullZooLaunch::Frame();
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        state.SkipWithError("the zoo has no main camera");
        return;
    }
    // 0: the starting view; otherwise that many world units above and below the centre.
    if (state.range(0) > 0) camera->set_orthographicSize(static_cast<float>(state.range(0)));
    // Warm: the text cache and the renderer's buffers are filled (it keeps the last frame's
    // triangles beside this one's, so two frames).
    platform->RenderFrame();
    platform->RenderFrame();
    std::uint64_t allocations = 0;
    std::uint64_t triangles = 0;
    double slowest = 0.0;
    const size_t buildsBefore = renderer.registryBuilds();
    double sceneSeconds = 0.0;
    double cpuSeconds = 0.0;
    double processSeconds = 0.0;
    std::uint64_t sceneAllocations = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        bench::FullZooLaunch::Frame();
        const std::uint64_t before = BenchAllocationCount();
        // RenderFrame's two halves, timed apart (the language was set by the warm frame).
        const double cpuStart = ThreadSeconds();
        const double processStart = ProcessSeconds();
        const auto start = Clock::now();
        renderer.Render(platform->width(), platform->height(), platform->uiRenderer().text());
        const auto sceneDone = Clock::now();
        sceneAllocations += BenchAllocationCount() - before;
        platform->uiRenderer().Render(platform->width(), platform->height());
        const auto end = Clock::now();
        cpuSeconds += ThreadSeconds() - cpuStart;
        processSeconds += ProcessSeconds() - processStart;
        allocations += BenchAllocationCount() - before;
        const double seconds = std::chrono::duration<double>(end - start).count();
        sceneSeconds += std::chrono::duration<double>(sceneDone - start).count();
        triangles += renderer.lastTriangleCount();
        state.SetIterationTime(seconds);
        slowest = std::max(slowest, seconds);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["view_size"] = camera->orthographicSize();
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    state.counters["triangles"] = benchmark::Counter(static_cast<double>(triangles) / frames);
    state.counters["slowest_ms"] = slowest * 1e3;
    state.counters["list_builds_per_frame"] =
        static_cast<double>(renderer.registryBuilds() - buildsBefore) / frames;
    state.counters["objects"] = static_cast<double>(renderer.registryObjects());
    state.counters["shapes"] = static_cast<double>(renderer.registryShapes());
    state.counters["cpu_ms"] = cpuSeconds * 1e3 / frames;
    state.counters["process_cpu_ms"] = processSeconds * 1e3 / frames;
    state.counters["scene_ms"] = sceneSeconds * 1e3 / frames;
    state.counters["scene_allocs_per_frame"] = static_cast<double>(sceneAllocations) / frames;
    if (!zoo.problems.empty()) state.SkipWithError(zoo.problems.front().c_str());
}

// {view size (0: the starting view), 0 arrivals / 1 steady, path (0 reference, 1 fast, 2 fast
// with SDL's fill), fill threads}
void Cases(benchmark::internal::Benchmark* b) {
    for (const auto& [view, steady] : {std::pair{0, 0}, {0, 1}, {10, 1}})
        for (const auto& [path, threads] : {std::pair{0, 1}, {1, 1}, {1, 2}, {1, 4}, {2, 1}})
            b->Args({view, steady, path, threads});
}
BENCHMARK(BM_RenderFullZooFrame)
    ->ArgNames({"view", "steady", "fast", "threads"})
    ->Apply(Cases)
    ->UseManualTime()
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
