// The upgrade pattern of the building pages on a small page over the fixture panel: held presses
// and clicks wait for the answer to the last request, a lost answer frees them again, the star
// track, the upgrade button's texts and closing.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UITestDriver.h"
#include "framework/DravoBigInt.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageString.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/save/PlayerData.h"
#include "ui/RepeatButton.h"
#include "ui/TapRouter.h"
#include "ui/UIUpgradePage.h"

using namespace pagetest;

namespace {

// Drives a small upgrade page with simulated presses and checks when it may send a request. A
// press reaches the page's handlers, which log the frame number instead of sending; the fixture
// then runs frames one at a time and answers the newest request a frame later, unless a test turns
// answers off. Frames run any other way leave a request unanswered. The gold and the tutorial flag
// live in the global player data, and the page sees new gold only when a redraw reads it.
constexpr double kFrame = 0.03125;

// One upgrade: the ok button clicks it, the hold button repeats it. Requests are counted instead
// of sent; the test answers them.
class TrialUpgradePage : public UIUpgradePage {
  public:
    static constexpr const char* kPageName = "UITrialUpgrade";
    TrialUpgradePage() : UIUpgradePage(kPageName, "uiprefab/UITestPanel") {}

    void BindView(engine::GameObject* view) override {
        UIUpgradePage::BindView(view);
        RegistBtnAndClick("Content/OkButton", [this](const std::string&) { OnClick(); });
        // The hold button has a click handler besides the repeat, so letting go after a hold also
        // ends in OnClick.
        RegistBtnAndClick("Content/HoldButton", [this](const std::string&) { OnClick(); });
        hold = engine::Ref<engine::Button>(RegistCompent<engine::Button>("Content/HoldButton"));
        BindHeldPress(hold.get(), [this] { OnHeld(); });
    }
    void Active() override {
        UIUpgradePage::Active();
        Redraw();
    }
    void Redraw() override {
        ++redraws;
        ReadCoin();
    }
    void OnClick() {
        // HandshakeOpen has to come before CanUpgrade: when the last request is overdue it redraws
        // the page, which reads the gold again, so the cost is compared with the current balance.
        if (HandshakeOpen() && CanUpgrade(level, maxLevel, cost))
            SendRequest([this] { sent.push_back(Frame()); });
    }
    void OnHeld() {
        // False in the tutorial, which ends the repeat here; otherwise it passes the same two
        // checks as a click, so holding cannot outrun the answers.
        if (!BeginHeldPress()) return;
        if (HandshakeOpen() && CanUpgrade(level, maxLevel, cost))
            SendRequest([this] { sent.push_back(Frame()); });
    }
    static int Frame() { return engine::Time::frameCount(); }

    engine::Ref<engine::Button> hold;
    int level = 1;
    int maxLevel = 100;
    BigInteger cost{10};
    std::vector<int> sent;
    int redraws = 0;
};

class UIUpgradePageTest : public PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        engine::PlayerPrefs::UseMemoryStore();
        // Set before the page is shown, because Active reads the gold.
        Zoo().isGuide = false;
        Zoo().coin = "1000";
        page = Show<TrialUpgradePage>();
        ASSERT_NE(page, nullptr);
        Step(1);
    }
    void TearDown() override { PageTest::TearDown(); }
    static PlayerZoo& Zoo() { return GlobalDataManager::GetInstance()->playerData->playerZoo; }
    // Frames in which a request is answered (while `answering`) at the end of the frame after it
    // went out, like the player-data module's broadcast in the next drain.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1, kFrame);
            // A request sent in frame 40 gets no answer at the end of 40, as the comparison is
            // strict, but at the end of 41, so the next can go out in 42. isGetCoin is false while
            // a request is open, which keeps one from being answered twice.
            if (answering && !page->sent.empty() && page->sent.back() < engine::Time::frameCount() &&
                !page->isGetCoin)
                page->OnRequestAnswered();
        }
    }
    void Press(const char* path) {
        ASSERT_TRUE(engine::UITestDriver::Press(page->sceneObject.get(), path));
        Step(1);
    }
    void Release() {
        engine::UITestDriver::Release();
        Step(1);
    }
    void Click(const char* path) {
        ASSERT_TRUE(engine::UITestDriver::Click(page->sceneObject.get(), path));
        Step(2);
    }

    TrialUpgradePage* page = nullptr;
    bool answering = true;
};

TEST_F(UIUpgradePageTest, AHeldPressSendsOneRequestPerAnswer) {
    Press("Content/HoldButton");
    // The first repeat comes 17 frames after the press, then every frame; each request waits for
    // its answer, which comes a frame later.
    Step(17);
    ASSERT_EQ(page->sent.size(), 1u);
    EXPECT_TRUE(page->isLongPress);
    EXPECT_FALSE(page->isGetCoin);
    // Eight frames at one request every two add four to the first.
    Step(8);
    EXPECT_EQ(page->sent.size(), 5u);
    for (size_t i = 1; i < page->sent.size(); ++i)
        EXPECT_EQ(page->sent[i] - page->sent[i - 1], 2) << "one request per answer";
    Release();
    EXPECT_FALSE(page->isLongPress);
}

TEST_F(UIUpgradePageTest, AReleaseClickInTheFrameAfterARepeatSendsNothingMore) {
    Press("Content/HoldButton");
    Step(17);
    ASSERT_EQ(page->sent.size(), 1u);
    // Let go at once: the release's click lands before the answer came.
    Release();
    Step(3);
    EXPECT_EQ(page->sent.size(), 1u);
    EXPECT_TRUE(page->isGetCoin);
}

TEST_F(UIUpgradePageTest, ARequestWithoutAnswerIsTakenAsLostAfterItsDrainAndTheViewRedrawn) {
    answering = false;
    Click("Content/OkButton");
    ASSERT_EQ(page->sent.size(), 1u);
    EXPECT_FALSE(page->isGetCoin);
    const int redraws = page->redraws;
    // Gold spent elsewhere meanwhile: the redraw after the lost request reads it.
    Zoo().coin = "5";
    // This click finds the request overdue, gives it up, redraws once and only then checks 5 gold
    // against the cost of 10.
    Click("Content/OkButton");
    EXPECT_EQ(page->sent.size(), 1u) << "the page re-read the gold and finds it short";
    EXPECT_EQ(page->redraws, redraws + 1);
    EXPECT_TRUE(page->isGetCoin);
    Zoo().coin = "50";
    // Writing the gold is not enough: the page compares the cost with the balance it last read.
    page->Redraw();
    Click("Content/OkButton");
    EXPECT_EQ(page->sent.size(), 2u);
}

TEST_F(UIUpgradePageTest, HeldPressesDoNothingInTheTutorial) {
    Zoo().isGuide = true;
    Press("Content/HoldButton");
    Step(20);
    // Checked before the release, because letting go also clicks and OnClick itself does not ask
    // about the tutorial.
    EXPECT_TRUE(page->sent.empty());
    EXPECT_FALSE(page->isLongPress);
    Release();
}

TEST_F(UIUpgradePageTest, TheCloseAreaHidesATenthOfASecondLaterOutsideTheTutorialOnly) {
    Zoo().isGuide = true;
    page->HideButtonUI();
    Step(10);
    EXPECT_TRUE(page->isActive());

    Zoo().isGuide = false;
    page->HideButtonUI();
    // Three frames of 0.03125 s make 0.094 s; the fourth makes 0.125 s and passes the tenth.
    Step(3);
    EXPECT_TRUE(page->isActive()) << "0.09 s";
    Step(1);
    EXPECT_FALSE(page->isActive());
}

int shownParts = 0;
// The count is a global because the handler is a plain function, so the test resets it first. The
// cast is unchecked: register this only for messages that carry a MessageString.
void CountShowPart(Message* m) {
    shownParts += static_cast<MessageString*>(m)->str == "UIMainPage";
}

TEST_F(UIUpgradePageTest, HidingShowsTheMainScreenAgainForgetsTheTapAndLeavesNoTutorialPointer) {
    shownParts = 0;
    MessageManager::GetInstance()->Regist(GameMessageDefine::UIMessage_OnClickButShowPart,
                                          MessageHandler(&CountShowPart));
    struct CountingRouter : TapRouter {
        int forgotten = 0;
        void OnTap(const engine::TapGesture&) override {}
        void ForgetOpenPage() override { ++forgotten; }
    } router;
    TapRouter::SetCurrent(&router);
    const int& forgotten = router.forgotten;
    engine::Transform* mount = page->sceneTransform->Find("Content/OkButton");
    engine::GameObject* pointer = engine::GameObject::Create("pointer");
    pointer->transform()->SetParent(mount, false);
    page->effectNode = engine::Ref<engine::Transform>(mount);
    page->isLongPress = true;

    page->Hide();
    MessageManager::GetInstance()->Tick();
    Step(1);
    EXPECT_EQ(shownParts, 1);
    EXPECT_EQ(forgotten, 1);
    EXPECT_FALSE(page->isLongPress);
    EXPECT_EQ(mount->Find("pointer"), nullptr);
    // The router lives on this test's stack, so it must be taken out before the test returns.
    TapRouter::SetCurrent(nullptr);
}

// A level equal to a threshold starts the next segment with an empty bar, except at the last
// threshold, where 50 stays in 25 to 50 with a full one. The level limit can cut a segment short:
// level 30 of 40 lies in 25 to 40, and 5 / 15 gives 0.333.
TEST_F(UIUpgradePageTest, TheStarSegmentHoldsTheLevelBetweenTwoThresholds) {
    const std::vector<int> lvshage = {0, 10, 25, 50};
    struct Case {
        int level;
        int maxLevel;
        int index, oldMax, max;
        float slider;
    };
    const std::vector<Case> cases = {
        {1, 100, 1, 0, 10, 0.1f},     {9, 100, 1, 0, 10, 0.9f},    {10, 100, 2, 10, 25, 0.0f},
        {20, 100, 2, 10, 25, 0.667f}, {49, 100, 3, 25, 50, 0.96f}, {50, 100, 3, 25, 50, 1.0f},
        {30, 40, 3, 25, 40, 0.333f},  {0, 100, 1, 0, 10, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const UIUpgradePage::StarSegment s = UIUpgradePage::FindStarSegment(lvshage, c.level, c.maxLevel);
        EXPECT_EQ(s.index, c.index);
        EXPECT_EQ(s.oldMaxGrade, c.oldMax);
        EXPECT_EQ(s.maxGrade, c.max);
        // The comparison allows only a float's rounding error, so AddPercentage has to round to
        // three decimals: 10 / 15 must give 0.667, not 0.6666667.
        EXPECT_FLOAT_EQ(page->AddPercentage(c.level - s.oldMaxGrade, s.maxGrade - s.oldMaxGrade), c.slider);
    }
}

}  // namespace
