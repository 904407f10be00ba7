// The bench binary's one main (the build links the benchmark library without its main).
//
//   zoo_bench --write-full-zoo DIR   writes the benchmarks' full zoo as a saved game into DIR, so
//                                    that the game itself can play it: quorvane-zoo --data-dir DIR
//   zoo_bench [benchmark options]    runs the benchmarks
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <exception>

#include "FullZoo.h"
#include "engine/core/HugePageHeap.h"

int main(int argc, char** argv) {
    // The same heap as the game's.
    engine::RestartWithHugePageHeap(argv);
    if (argc >= 2 && std::strcmp(argv[1], "--write-full-zoo") == 0) {
        if (argc != 3 || argv[2][0] == '\0') {
            std::fprintf(stderr, "usage: zoo_bench --write-full-zoo DIR\n");
            return 2;
        }
        try {
            if (bench::FullZooLaunch::WriteSavedGame(argv[2])) return 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "zoo_bench: %s\n", e.what());
        }
        std::fprintf(stderr, "zoo_bench: could not write the full zoo into %s\n", argv[2]);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
