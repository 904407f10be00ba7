#include <gtest/gtest.h>

#include "game/core/StateShowUpdatePopup.h"

namespace {

// Without the update page the start-up must not hang in the update state.
TEST(BootUpdatePopup, MovesOnToTheAdNetworkOnceClosed) {
    StateShowUpdatePopup state(nullptr);
    state.Enter(0);
    EXPECT_TRUE(state.isReadyToNext);
    EXPECT_EQ(state.ChangeState(), StateShowUpdatePopup::kNextStateId);
}

}  // namespace
