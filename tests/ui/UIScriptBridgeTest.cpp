// Input scripts acting on page widgets by "PageName/child/path".
#include <gmock/gmock.h>

#include "PageTestSupport.h"
#include "ui/RepeatButton.h"
#include "ui/UIScriptBridge.h"

using namespace pagetest;

namespace {

class UIScriptBridgeTest : public PageTest {};

TEST_F(UIScriptBridgeTest, WidgetsOfShownPagesAreClickedPressedAndReleased) {
    // PanelPage goes by the name "UITestPanel", the first part of the paths below; the rest is the
    // child's path within the view.
    PanelPage* page = Show<PanelPage>();
    int clicks = 0;
    page->RegistBtnAndClick(
        "Content/OkButton", [&](const std::string&) { ++clicks; }, false, false);
    ASSERT_TRUE(UIScriptBridge::Act("UITestPanel/Content/OkButton", "click"));
    // The click is checked after two frames, not straight after Act returns.
    Frames(2);
    EXPECT_EQ(clicks, 1);

    RepeatButton* hold = page->Child("Content/HoldButton")->GetComponent<RepeatButton>();
    // A press has no end of its own: the button stays down over the frames until "release" is
    // sent.
    ASSERT_TRUE(UIScriptBridge::Act("UITestPanel/Content/HoldButton", "press"));
    Frames(2);
    EXPECT_TRUE(hold->isPointerDown);
    ASSERT_TRUE(UIScriptBridge::Act("UITestPanel/Content/HoldButton", "release"));
    Frames(1);
    EXPECT_FALSE(hold->isPointerDown);
}

TEST_F(UIScriptBridgeTest, MissingPagesWidgetsAndVerbsFail) {
    PanelPage* page = Show<PanelPage>();
    struct Case {
        const char* path;
        const char* verb;
    };
    // One fault per case: unknown page, unknown widget, unknown verb, and a path with nothing in
    // it. Act answers false and doesn't throw.
    for (const Case& c :
         {Case{"UINoPage/Content/OkButton", "click"}, Case{"UITestPanel/Content/Nope", "click"},
          Case{"UITestPanel/Content/OkButton", "tickle"}, Case{"", "press"}}) {
        SCOPED_TRACE(std::string(c.path) + " " + c.verb);
        EXPECT_FALSE(UIScriptBridge::Act(c.path, c.verb));
    }
    // The path and verb that worked in the first test now fail, since just the page's state has
    // changed.
    PageMgr::ClosePage(page);
    EXPECT_FALSE(UIScriptBridge::Act("UITestPanel/Content/OkButton", "click"))
        << "a hidden page is not on screen";
}

}  // namespace
