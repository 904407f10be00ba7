/*
 * Enters the update dialog's start-up state on content that has no template for the dialog, and
 * checks that an error is logged and the state is ready to move on at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/scene/Resources.h"
#include "game/core/boot/StateShowUpdatePopup.h"
#include "ui/PageMgr.h"

namespace {

// Without the update dialog's view (its template missing) the start-up must not wait for a close
// that can never come.
TEST(BootUpdatePopup, WithoutItsDialogTheStartUpGoesOn) {
    engine::SingletonRegistry::DestroyAll();
    engine::Application::set_contentPath(std::string(ZOO_SOURCE_DIR) + "/tests/ui/fixtures/content");
    engine::Resources::Rescan();
    int errors = 0;
    const int hook =
        engine::Debug::AddLogHook([&](const std::string& text, const std::string&, engine::LogType t) {
            // Counts only errors that name the dialog's page, so unrelated log lines cannot
            // satisfy the check.
            errors += t == engine::LogType::Error && text.find("UIGameUpdatePage") != std::string::npos;
        });
    StateShowUpdatePopup state(nullptr);
    state.Enter(0);
    EXPECT_TRUE(state.isReadyToNext);
    EXPECT_EQ(state.ChangeState(), StateShowUpdatePopup::kNextStateId);
    EXPECT_GE(errors, 1);
    // The hook holds a reference to the local errors, so it must go before the test returns.
    engine::Debug::RemoveLogHook(hook);
    engine::SingletonRegistry::DestroyAll();
}

}  // namespace
