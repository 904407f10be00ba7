// The fill's threads: every piece of a run is done exactly once and before Run returns, whichever
// threads join, for any thread count and after the count changes.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engine/sdl/FillWorkers.h"

namespace {

struct Pieces {
    static constexpr int kCount = 64;
    std::atomic<int> next{0};
    std::atomic<int> done[kCount] = {};
    std::atomic<int> joined{0};
    int badPart = 0;
};

void TakePieces(void* context, int part, int parts) {
    auto& p = *static_cast<Pieces*>(context);
    if (part < 0 || part >= parts) p.badPart = 1;
    p.joined.fetch_add(1);
    for (int i = p.next.fetch_add(1); i < Pieces::kCount; i = p.next.fetch_add(1))
        p.done[i].fetch_add(1);
}

TEST(FillWorkersTest, EveryPieceIsDoneOnceBeforeRunReturns) {
    engine::FillWorkers workers;
    for (const int parts : {1, 2, 4, 3, 1, 8}) {
        workers.set_parts(parts);
        ASSERT_EQ(workers.parts(), parts);
        for (int run = 0; run < 300; ++run) {
            // A fresh context on the stack each run: nothing may touch it once Run is back.
            Pieces pieces;
            workers.Run(&TakePieces, &pieces);
            const int joined = pieces.joined.load();
            ASSERT_GE(joined, 1) << parts << " parts, run " << run;
            ASSERT_LE(joined, parts) << parts << " parts, run " << run;
            ASSERT_EQ(pieces.badPart, 0);
            for (int i = 0; i < Pieces::kCount; ++i)
                ASSERT_EQ(pieces.done[i].load(), 1)
                    << "piece " << i << ", " << parts << " parts, run " << run;
        }
    }
}

}  // namespace
