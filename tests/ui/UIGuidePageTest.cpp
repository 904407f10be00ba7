// The tutorial page on the game's own template, texts and saved record, with the game manager
// draining the bus and pausing the game tick; the zoo's reports come through its hooks.
#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PageTestSupport.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/services/AnalyticsService.h"
#include "engine/ui/Image.h"
#include "framework/EntityMovable.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageGroundParkingSpace.h"
#include "framework/messages/MessageString.h"
#include "game/camera/TraceCamera.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/loop/GameManager.h"
#include "game/core/loop/GameModuleManager.h"
#include "game/core/loop/ZooGuide.h"
#include "game/core/save/PlayerData.h"
#include "ui/TyperTest.h"
#include "ui/UIGuidePage.h"
#include "ui/UIParkPage.h"

using namespace pagetest;
using Id = GameMessageDefine;
using ::testing::ElementsAre;

namespace {

// Walks the tutorial page through its steps by taps, by the static ZooGuide hooks and by
// ShowGuide, and checks after a move the step number, whether the dialog is up, whether the game
// tick is paused and which events went out. The fixture creates the GameManager, turns isGuide on
// and collects the hide and show messages in parts. Start must run before page, Tap, Typer or
// Speaking is used, since they work through the page it stores. Tests that begin in the middle
// call set_procedure with the step before the one they want and then advance the page by a click
// or ShowGuide.
class UIGuidePageTest : public GamePageTest {
  protected:
    void SetUp() override {
        GamePageTest::SetUp();
        // Paused reads tickObj through GameManager::GetInstance, so the manager has to exist
        // before a test first asks about the pause.
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        Zoo().isGuide = true;
        MessageManager* bus = MessageManager::GetInstance();
        // Both ids share one handler, which tells them apart by messageID. Registering before
        // Start lets parts catch the hide message sent while the page opens.
        bus->Regist(Id::UIMessage_ActiveButHidePart, MessageHandler::Of<&UIGuidePageTest::OnPart>(this));
        bus->Regist(Id::UIMessage_ActiveButShowPart, MessageHandler::Of<&UIGuidePageTest::OnPart>(this));
    }
    void TearDown() override {
        // An exception that is logged instead of thrown out to the test would not fail it, so the
        // log is checked before the base fixture is torn down.
        EXPECT_EQ(CountLogs(engine::LogType::Exception), 0);
        MessageManager* bus = MessageManager::GetInstance();
        // The handlers hold this fixture's address, so they come off the bus before the fixture is
        // destroyed.
        bus->UnRegist(Id::UIMessage_ActiveButHidePart, MessageHandler::Of<&UIGuidePageTest::OnPart>(this));
        bus->UnRegist(Id::UIMessage_ActiveButShowPart, MessageHandler::Of<&UIGuidePageTest::OnPart>(this));
        GamePageTest::TearDown();
    }
    void OnPart(Message* m) {
        // The cast is unchecked. It holds because the handler is registered only for the two part
        // ids, which carry a MessageString; add no other id without checking its type.
        auto* named = static_cast<MessageString*>(m);
        parts.push_back((m->messageID == Id::UIMessage_ActiveButHidePart ? "hide " : "show ") + named->str);
    }

    static PlayerZoo& Zoo() { return GlobalDataManager::GetInstance()->playerData->playerZoo; }
    static int& FirstZooTickets() {
        // Iterates by reference, because the caller writes through the result into the saved
        // record. The reference lasts only while the vector is not resized.
        for (LittleZooModuleData& d : Zoo().littleZooModuleDatas)
            if (d.littleZooID == 1001) return d.littleZooTicketsLevel;
        throw std::logic_error("no enclosure 1001");
    }
    static bool Paused() { return GameManager::GetInstance()->tickObj->isPause; }
    // A ground car drives off its space: the car park tells the tutorial.
    static void CarLeaves() {
        // Send only queues the message. The Tick that follows delivers it, so a test can check the
        // new step without running a frame.
        MessageGroundParkingSpace::Send(Id::LetGroundParingCarLeave, 0, 0);
        MessageManager::GetInstance()->Tick();
    }

    UIGuidePage* Start() {
        PageMgr::ShowPage<UIGuidePage>();
        page = PageMgr::GetPage<UIGuidePage>();
        // A function that returns a value cannot use ASSERT_*, so a missing page is recorded as a
        // failure here and Start carries on.
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(page && page->sceneObject);
        Frames(1);
        return page;
    }
    void Tap() { ClickAndStep(page, UIGuidePage::kDialogBox, 2); }
    // Long enough for a delayed hide.
    static void Settle() { Frames(12); }
    TyperTest* Typer() const {
        return page->sceneTransform->Find(UIGuidePage::kDialogText)->gameObject()->GetComponent<TyperTest>();
    }
    // The whole text the dialog is typing (or typed).
    std::string Speaking() const { return Typer()->content; }
    static std::string TextOfStep(int step) { return UIGuidePage::AcquireData(step).value_or("<none>"); }

    struct Event {
        std::string service;
        std::string name;
        nlohmann::json params;
    };
    static std::vector<Event> Events() {
        std::vector<Event> out;
        // The service returns one JSON object per line. Asking for 1000 means as many as it still
        // holds, which can be fewer than were sent.
        std::istringstream lines(engine::AnalyticsService::LastEvents(1000));
        for (std::string line; std::getline(lines, line);) {
            if (line.empty()) continue;
            const nlohmann::json e = nlohmann::json::parse(line);
            out.push_back({e["service"], e["event"], e["params"]});
        }
        return out;
    }
    // The "guide" values of the "Tutorial" events of the second service, in order, among the events
    // the stand-in still holds.
    static std::vector<int> TutorialSteps() { return TutorialStepsOf(Events()); }
    static std::vector<int> TutorialStepsOf(const std::vector<Event>& events) {
        std::vector<int> out;
        // Both services can carry an event named "Tutorial"; keeping only "named" stops a step
        // from being listed twice.
        for (const Event& e : events)
            if (e.service == "named" && e.name == "Tutorial") out.push_back(e.params["guide"].get<int>());
        return out;
    }
    // The events sent since the last call (the stand-in holds only the latest few).
    std::vector<Event> NewEvents() {
        const int count = engine::AnalyticsService::eventCount();
        std::vector<Event> all = Events();
        // eventCount is a running total, while Events returns only what is still held. With 10
        // seen, 14 counted and 6 held, fresh is 4 and the first 2 are erased. If more were sent
        // than are held, the oldest are lost, so call this often.
        const size_t fresh = static_cast<size_t>(count - eventsSeen_);
        eventsSeen_ = count;
        if (fresh < all.size()) all.erase(all.begin(), all.end() - static_cast<long>(fresh));
        return all;
    }
    int eventsSeen_ = 0;
    static int Count(const std::string& name) {
        int n = 0;
        // Matches by name in either service and only among held events, so an event pushed out by
        // later ones is not counted.
        for (const Event& e : Events())
            n += e.name == name;
        return n;
    }

    UIGuidePage* page = nullptr;
    std::vector<std::string> parts;
};

// --- the table of steps --------------------------------------------------------------------------

TEST_F(UIGuidePageTest, TheStepsAdvanceByTapsHooksAndHandBacksPausingAndReleasingTheGame) {
    Start();
    EXPECT_EQ(page->npcNameText->text(), "Secretary Lily");
    // One row is an action and the state expected once it has settled. Rows build on each other,
    // so the order is the tutorial's own and a row cannot be moved alone.
    struct Row {
        const char* what;
        std::function<void()> act;
        int step;
        bool shown;
        bool paused;
        int text;  // the step whose text is spoken; -1 for none to check
    };
    auto tap = [this] { Tap(); };
    // Plays the page that took over and now returns control. The step jumps on such a return: 5 to
    // 7, 12 to 14 and 20 to 23.
    auto handBack = [this] { page->ShowGuide(); };
    const std::vector<Row> rows = {
        {"first show", [] {}, 1, true, true, 1},
        {"tap", tap, 2, true, true, 2},
        {"tap", tap, 3, false, false, -1},
        {"a car parks", [] { ZooGuide::OnGroundCarParked(nullptr); }, 4, true, true, 4},
        {"tap", tap, 5, false, true, -1},
        {"car park's hand-back", handBack, 7, true, true, 7},
        {"tap", tap, 8, false, true, -1},
        {"car park's hand-back", handBack, 9, true, false, 9},
        {"tap", tap, 10, false, false, -1},
        {"a visitor at a queue's head", [] { ZooGuide::OnVisitorAtQueueHead(); }, 11, true, true, 11},
        {"tap", tap, 12, false, true, -1},
        {"gate's hand-back", handBack, 14, true, false, 14},
        {"tap", tap, 15, false, false, -1},
        {"a check-in ends", [] { ZooGuide::OnCheckInFinished(); }, 16, true, false, 16},
        {"tap", tap, 17, false, false, -1},
        {"a visitor sits down", [] { ZooGuide::OnVisitorSeated(); }, 18, true, true, 18},
        {"tap", tap, 19, true, true, 19},
        {"tap", tap, 20, false, true, -1},
        {"enclosure's hand-back", handBack, 23, true, false, 23},
        {"tap", tap, 24, true, false, 24},
        {"tap", tap, 25, true, false, 25},
    };
    std::vector<int> reported;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.what) + " to " + std::to_string(r.step));
        r.act();
        // Read after every row, because the service holds only the latest events and one read at
        // the end would miss the early steps.
        for (int step : TutorialStepsOf(NewEvents()))
            reported.push_back(step);
        // A dialog that hides does so with a delay, so isActive is read only after the wait.
        Settle();
        EXPECT_EQ(page->procedure(), r.step);
        EXPECT_EQ(page->isActive(), r.shown);
        EXPECT_EQ(Paused(), r.paused);
        if (r.text >= 0) {
            EXPECT_EQ(Speaking(), TextOfStep(r.text));
        }
        EXPECT_TRUE(Zoo().isGuide);
    }
    EXPECT_TRUE(PageMgr::GetPage<UIParkPage>() != nullptr) << "step 7 opened the car-park page";

    Tap();
    for (int step : TutorialStepsOf(NewEvents()))
        reported.push_back(step);
    // Checked without Settle: the step, isGuide and the pause change with the tap itself, while
    // the dialog stays up a little longer.
    EXPECT_EQ(page->procedure(), UIGuidePage::kEndStep);
    EXPECT_FALSE(Zoo().isGuide);
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(page->isActive()) << "hides a second later";
    Frames(70);
    EXPECT_FALSE(page->isActive());
    EXPECT_EQ(Count("TutorialGuide_Complete"), 1);
    EXPECT_EQ(parts.front(), "hide UIMainPage");
    EXPECT_EQ(parts.back(), "show UIMainPage");
    // Steps 6, 13, 21 and 22 are missing because the hand-backs jump over them. The closing 26
    // comes from the last tap.
    EXPECT_THAT(reported,
                ElementsAre(1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 23, 24, 25, 26));
    // Once over, the zoo's reports change nothing.
    CarLeaves();
    ZooGuide::OnVisitorSeated();
    EXPECT_EQ(page->procedure(), UIGuidePage::kEndStep);
}

TEST_F(UIGuidePageTest, HooksActOnlyAtTheirStepsAndAQueueHeadDuringTextNineGoesStraightOn) {
    Start();
    // Two taps lead from step 1 through 2 to 3, where the dialog hides and the tutorial waits for
    // a car to park.
    for (int i = 0; i < 2; ++i)
        Tap();
    Settle();
    ASSERT_EQ(page->procedure(), 3);
    // Reports that belong to other steps.
    ZooGuide::OnVisitorSeated();
    ZooGuide::OnVisitorAtQueueHead();
    EXPECT_EQ(page->procedure(), 3);
    EXPECT_FALSE(page->isActive());

    // The car park's hand-back brings text 9; the visitor reaches the queue's head while it shows.
    page->set_procedure(8);
    // From step 8 the hand-back leads to 9, so steps 4 to 7 need not be played.
    page->ShowGuide();
    Settle();
    ASSERT_EQ(page->procedure(), 9);
    ASSERT_FALSE(Paused());
    ZooGuide::OnVisitorAtQueueHead();
    Settle();
    // The usual way is a tap to 10 and then the hook. Called at 9, the hook passes over 10 and
    // still pauses the game for text 11.
    EXPECT_EQ(page->procedure(), 11);
    EXPECT_TRUE(page->isActive());
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Speaking(), TextOfStep(11));

    // A check-in that ends before its step jumps to text 16.
    page->set_procedure(12);
    ZooGuide::OnCheckInFinished();
    // Goes from 12 past 14 and 15. There is no wait before the check, so the jump has to happen
    // inside the hook call.
    EXPECT_EQ(page->procedure(), 16);
    // A visitor sitting down during text 16 jumps to text 18.
    ZooGuide::OnVisitorSeated();
    EXPECT_EQ(page->procedure(), 18);
    EXPECT_TRUE(Paused());
}

TEST_F(UIGuidePageTest, ACarLeavingAtAPausedStepEndsTheTutorialAndReleasesTheZoo) {
    Start();
    // The pause must be on first, or the later check that it was released would prove nothing.
    ASSERT_TRUE(Paused());
    ASSERT_EQ(page->procedure(), 1);
    CarLeaves();
    EXPECT_EQ(page->procedure(), UIGuidePage::kEndStep);
    EXPECT_FALSE(Zoo().isGuide);
    EXPECT_FALSE(Paused()) << "the zoo runs again";
    Frames(70);
    EXPECT_FALSE(page->isActive());
    EXPECT_EQ(Count("TutorialGuide_Complete"), 1);
    // The veil fades toward full opacity, never beyond.
    auto* veil =
        page->sceneTransform->Find(UIGuidePage::kFadeImage)->gameObject()->GetComponent<engine::Image>();
    const float early = veil->color().a;
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 0.05f);
    // 1260 frames of a sixth of a second make 210 seconds of fading. The long steps keep the frame
    // count low, and the exact 1.0 shows that the alpha stops there.
    Frames(6 * 210, 1.0 / 6.0);
    EXPECT_FLOAT_EQ(veil->color().a, 1.0f);
}

TEST_F(UIGuidePageTest, WithoutAPageOrOutsideTheTutorialTheHooksDoNothing) {
    ASSERT_EQ(PageMgr::GetPage<UIGuidePage>(), nullptr);
    // The hooks run with no page and with null arguments. A car leaving is sent first and last, so
    // it is tried both before and after the other reports.
    EXPECT_NO_THROW({
        CarLeaves();
        ZooGuide::OnGroundCarParked(nullptr);
        ZooGuide::OnGroundVisitorSetOff(nullptr);
        ZooGuide::OnVisitorAtQueueHead();
        ZooGuide::OnCheckInFinished();
        ZooGuide::OnVisitorSeated();
        CarLeaves();
    });
    EXPECT_TRUE(Zoo().isGuide);
    Start();
    // Now the page exists but the flag is off. The same message that would end a running tutorial
    // has to leave the step at 1.
    Zoo().isGuide = false;
    CarLeaves();
    EXPECT_EQ(page->procedure(), 1);
}

TEST_F(UIGuidePageTest, TheCameraFollowsOnceTheEntityIsKnownAndNeverAfterTheEnd) {
    engine::GameObject* rig = engine::GameObject::Create("Rig");
    rig->AddComponent<engine::Camera>();
    TraceCamera* trace = rig->AddComponent<TraceCamera>();
    EntityMovable car;
    car.mainSceneObject = engine::GameObject::Create("Car");
    Start();
    Tap();
    Tap();
    ASSERT_EQ(page->procedure(), 3);
    Settle();
    EXPECT_FALSE(trace->isTrace) << "no car yet";
    page->set_entity(&car);
    // 70 frames are a little over one second, enough for the page's next try to find the entity
    // set just before.
    Frames(70);
    EXPECT_TRUE(trace->isTrace) << "tried again a second later";
    EXPECT_EQ(trace->tracedTrans.get(), car.GetTrans());

    // Text 9 follows a tenth of a second later; the tutorial ends before that.
    trace->FinishTrace();
    page->set_procedure(8);
    // Called directly because Tap also runs frames, and the delayed follow could then start before
    // the car leaves.
    page->OnClickDialogBoxButton();
    CarLeaves();
    Frames(12);
    EXPECT_FALSE(Zoo().isGuide);
    EXPECT_FALSE(trace->isTrace) << "the player's camera stays the player's";
}

// --- skips -----------------------------------------------------------------------------------

TEST_F(UIGuidePageTest, LevelsAlreadyReachedSkipTheirUpgradeSteps) {
    // from is the step on which the dialog is clicked and to is where it lands. Clicking at 4
    // moves to 5, and parking level 2 carries it straight on to 7.
    struct Case {
        const char* what;
        std::function<void()> level;
        int from;
        int to;
        bool shown;
        bool paused;
    };
    const std::vector<Case> cases = {
        {"parking spaces at 2", [] { Zoo().parkingCenterData.parkingSpaceLevel = 2; }, 4, 7, true, true},
        {"car arrivals at 5", [] { Zoo().parkingCenterData.parkingEnterCarSpawnLevel = 5; }, 7, 9, true,
         false},
        {"entry tickets at 5", [] { Zoo().entryTicketsLevel = 5; }, 11, 14, true, false},
        // Text 23 shows and the dialog hides a moment later; the tutorial waits for a car to leave.
        {"enclosure tickets at 5", [] { FirstZooTickets() = 5; }, 19, 23, false, false},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Levels are not reset between cases, so each case runs with those of the earlier ones
        // still reached.
        c.level();
        page->set_procedure(c.from);
        page->OnClickDialogBoxButton();
        EXPECT_EQ(page->procedure(), c.to);
        EXPECT_EQ(Speaking(), TextOfStep(c.to));
        Settle();
        EXPECT_EQ(page->isActive(), c.shown);
        EXPECT_EQ(Paused(), c.paused);
        // Only the enclosure case ends hidden. Showing the page can move the step, so the step is
        // set again afterwards.
        if (!page->isActive()) page->ShowGuide();
        page->set_procedure(c.from);
    }
    EXPECT_EQ(PageMgr::GetPage<UIParkPage>(), nullptr) << "the car-park page is not opened";
    EXPECT_TRUE(Zoo().isGuide);
}

TEST_F(UIGuidePageTest, ASavedGamePastTheFirstEnclosuresFifthTicketLevelSkipsTheTutorial) {
    // Set before Start, because the decision to skip is made while the page opens.
    FirstZooTickets() = 5;
    Start();
    EXPECT_FALSE(Zoo().isGuide);
    EXPECT_FALSE(Paused()) << "the game keeps running";
    EXPECT_FALSE(page->isActive());
    EXPECT_THAT(parts, ElementsAre("hide UIMainPage", "show UIMainPage"));
    EXPECT_THAT(TutorialSteps(), ElementsAre(1)) << "the one event is still sent";
}

// --- analytics --------------------------------------------------------------------------------

TEST_F(UIGuidePageTest, EachTapReportsTheStepBeforeItThenTheStepAfterIt) {
    Start();
    page->set_procedure(7);
    // The result is dropped on purpose: the call marks earlier events as seen, so the next one
    // returns only what the tap sent.
    NewEvents();
    Tap();
    std::vector<std::string> sent;
    const std::vector<Event> all = NewEvents();
    for (size_t i = 0; i < all.size(); ++i) {
        // The first service takes the game's own events only once it has been started.
        if (all[i].service == "design" && all[i].name == "Tutorial") {
            // Whether this event arrives depends on the service having been started, so it is
            // checked when present but kept out of the exact list.
            EXPECT_EQ(all[i].params["guide"], 8);
            continue;
        }
        sent.push_back(all[i].service + " " + all[i].name +
                       (all[i].params.contains("guide") ? " " + all[i].params["guide"].dump() : ""));
    }
    EXPECT_THAT(sent,
                ElementsAre("design guide:click:7", "named TutorialGuideClicked:7", "named Tutorial 8"));
}

TEST_F(UIGuidePageTest, AnAdvanceThatGoesOnAtOnceReportsBothSteps) {
    Zoo().parkingCenterData.parkingSpaceLevel = 2;
    Start();
    page->set_procedure(4);
    // The page has already reported its opening step, so that many entries are cut from the front
    // to leave only this click's.
    const size_t before = TutorialSteps().size();
    page->OnClickDialogBoxButton();
    std::vector<int> steps = TutorialSteps();
    steps.erase(steps.begin(), steps.begin() + static_cast<long>(before));
    // The click at 4 enters 5, which advances at once to 7 and reports it. The outer call then
    // reports the current step, which is 7 again.
    EXPECT_THAT(steps, ElementsAre(7, 7)) << "the inner advance's and then the outer one's";
    EXPECT_EQ(Count("guide:click:4"), 1);
    EXPECT_EQ(Count("guide:click:5"), 1);
}

// --- typewriter -------------------------------------------------------------------------------

TEST_F(UIGuidePageTest, TheTextTypesItselfOutOneCharacterAtATime) {
    Start();
    TyperTest* typer = Typer();
    engine::Text* text = page->dialogText.get();
    // A smaller value types faster: 0.2 gives a character in every frame, while 2.5 gives two in
    // three frames.
    typer->charsPerSeconds = 0.2f;
    text->set_text("Zoo 動物園");
    // Takes the text now in the component as the content to type and empties the component, so the
    // text has to be set first.
    typer->TyperEffect();
    EXPECT_EQ(text->text(), "");
    std::vector<std::string> seen;
    // The string has seven characters, so the limit of 8 only stops an endless run. Typing ends in
    // the same frame as the last character.
    for (int i = 0; i < 8 && typer->isActive; ++i) {
        Frames(1);
        seen.push_back(text->text());
    }
    EXPECT_THAT(seen, ElementsAre("Z", "Zo", "Zoo", "Zoo ", "Zoo 動", "Zoo 動物", "Zoo 動物園"));
    EXPECT_FALSE(typer->isActive);
    EXPECT_EQ(typer->currentPos, 0);

    // The template's own pace: a few frames per character.
    typer->charsPerSeconds = 2.5f;
    text->set_text("abcdef");
    typer->TyperEffect();
    Frames(3);
    EXPECT_EQ(text->text(), "ab");
}

TEST(TyperTextTest, CharactersAreCountedAndCutWhole) {
    EXPECT_EQ(TyperTest::CharCount(""), 0);
    // "Grüße" has 5 characters but 7 bytes in UTF-8, so a byte count would fail here. Cutting it
    // to 3 characters keeps 4 bytes.
    EXPECT_EQ(TyperTest::CharCount("Grüße"), 5);
    EXPECT_EQ(TyperTest::CharCount("動物園"), 3);
    EXPECT_EQ(TyperTest::FirstChars("Grüße", 3), "Grü");
    EXPECT_EQ(TyperTest::FirstChars("動物園", 2), "動物");
    // A count beyond the end returns the whole text.
    EXPECT_EQ(TyperTest::FirstChars("ab", 5), "ab");
    EXPECT_EQ(TyperTest::FirstChars("ab", 0), "");
}

}  // namespace
