// The page registry: shows with and without data, lookups, the active list, the back stack and
// closing, asynchronous shows.
#include <gmock/gmock.h>

#include <functional>
#include <memory>

#include "PageTestSupport.h"
#include "engine/core/Time.h"
#include "ui/TapRouter.h"

using namespace pagetest;
using ::testing::ElementsAre;

namespace {

// Drives the page registry through shows, closes and lookups, and reads the results from the call
// counters of the small counting pages. The registry starts empty in each test because the fixture
// destroys the singletons around it. Show<T>() shows a page and returns the registered instance,
// so a test holds a plain pointer while the registry keeps the page. Animated pages need some
// stepped frames before a close has finished, while fixed ones are hidden at once. Asynchronous
// shows are held open with a loader that answers only when the test tells it to.
class PageMgrTest : public PageTest {};

TEST_F(PageMgrTest, ShowingAnActivePageWithDataRefreshesItWithoutActivatingItAgain) {
    PanelPage* page = Show<PanelPage>(1);
    ASSERT_EQ(page->actives, 1);
    EXPECT_EQ(std::any_cast<int>(page->refreshedWith), 1);

    PageMgr::ShowPage<PanelPage>(2);
    EXPECT_EQ(page->actives, 1);
    // The first show refreshed once and this one makes two, while the activation count stays at 1:
    // an active page goes straight to its refresh.
    EXPECT_EQ(page->refreshes, 2);
    EXPECT_EQ(std::any_cast<int>(page->m_data), 2);

    // Without data nothing at all happens.
    PageMgr::ShowPage<PanelPage>();
    // An empty std::any counts as no data, so the page keeps the 2 from the show before.
    EXPECT_EQ(page->actives, 1);
    EXPECT_EQ(page->refreshes, 2);
    EXPECT_EQ(std::any_cast<int>(page->m_data), 2);
}

TEST_F(PageMgrTest, AHiddenPageIsShownAgainWithTheNewDataOrNone) {
    // The std::string is spelled out because std::any keeps the exact type: a bare literal would
    // be stored as const char* and the any_cast below would throw.
    PanelPage* page = Show<PanelPage>(std::string("first"));
    PageMgr::ClosePage<PanelPage>();
    ASSERT_FALSE(page->isActive());
    PageMgr::ShowPage<PanelPage>(std::string("second"));
    EXPECT_EQ(PageMgr::GetPage<PanelPage>(), page) << "the registered instance is reused";
    EXPECT_EQ(std::any_cast<std::string>(page->refreshedWith), "second");
    PageMgr::ClosePage(PanelPage::kPageName);
    PageMgr::ShowPage<PanelPage>();
    // A show without data clears what the hidden page held, so "second" does not linger.
    EXPECT_FALSE(page->refreshedWith.has_value());
    // The view is bound on the first show only, while each of the three shows activates the page
    // again.
    EXPECT_EQ(page->binds, 1);
    EXPECT_EQ(page->actives, 3);
}

TEST_F(PageMgrTest, ARegisteredNameTakesPrecedenceOverThePagePassedIn) {
    PanelPage* page = Show<PanelPage>();
    PageMgr::ClosePage(page);
    auto stranger = std::make_shared<PanelPage>();
    PageMgr::ShowPage(PanelPage::kPageName, stranger);
    EXPECT_EQ(stranger->actives, 0);
    // One activation from the first show and one from this call, which reached the registered page
    // and not the stranger.
    EXPECT_EQ(page->actives, 2);
    EXPECT_EQ(PageMgr::AllPages(), std::vector<UIPage*>{page});

    // A page can be registered under a name of the caller's choosing.
    auto named = std::make_shared<ViewlessPage>();
    PageMgr::ShowPage("Elsewhere", named);
    // The key is the name given to ShowPage, not the page's own "UIViewless".
    EXPECT_EQ(PageMgr::FindPage("Elsewhere"), named.get());
    EXPECT_TRUE(named->isActive());
}

TEST_F(PageMgrTest, NoPageOrNoNameIsLoggedAndChangesNothing) {
    PageMgr::ShowPage("", std::make_shared<PanelPage>());
    PageMgr::ShowPage("UIGhost", nullptr);
    // The page name is put between "with :" and " maybe", so an empty name leaves "with : maybe".
    // The count is a substring search, and this text does not match the UIGhost line.
    EXPECT_EQ(CountLogs(engine::LogType::Error, "[UI] show page error with : maybe null instance."), 1);
    EXPECT_EQ(CountLogs(engine::LogType::Error, "[UI] show page error with :UIGhost maybe null instance."),
              1);
    EXPECT_TRUE(PageMgr::AllPages().empty());
    PageMgr::PopNode(nullptr);
    EXPECT_EQ(CountLogs(engine::LogType::Error, "[UI] page popup is null."), 1);
}

TEST_F(PageMgrTest, LookupsFindRegisteredPagesOnly) {
    EXPECT_EQ(PageMgr::GetPage<PanelPage>(), nullptr) << "before any show";
    EXPECT_EQ(PageMgr::GetPage<UIPage>(), nullptr);
    EXPECT_EQ(PageMgr::FindPage(PanelPage::kPageName), nullptr);
    ViewlessPage* viewless = Show<ViewlessPage>();
    PanelPage* panel = Show<PanelPage>();
    EXPECT_EQ(PageMgr::GetPage<PanelPage>(), panel);
    // The lookup by type also accepts derived classes, so a base class can match several pages and
    // registration order decides.
    EXPECT_EQ(PageMgr::GetPage<CountingPage>(), viewless) << "the first registered of the kind";
    EXPECT_EQ(PageMgr::GetPage<StackPageA>(), nullptr);
    EXPECT_EQ(PageMgr::FindPage(PanelPage::kPageName), panel);
}

TEST_F(PageMgrTest, TheActivePagesAreOneListRefilledOnEveryCall) {
    PanelPage* panel = Show<PanelPage>();
    ViewlessPage* viewless = Show<ViewlessPage>();
    // Held by reference on purpose: a caller that keeps this list sees it change at the next call
    // and has to copy it to keep the old content.
    std::vector<UIPage*>& first = PageMgr::GetActivePages();
    EXPECT_THAT(first, ElementsAre(panel, viewless));
    PageMgr::ClosePage(panel);
    std::vector<UIPage*>& second = PageMgr::GetActivePages();
    EXPECT_EQ(&first, &second);
    EXPECT_THAT(first, ElementsAre(viewless));
}

TEST_F(PageMgrTest, AWalkOverThePagesIsNotDisturbedByAPageRegisteredDuringIt) {
    PanelPage* panel = Show<PanelPage>();
    ViewlessPage* viewless = Show<ViewlessPage>();
    StackPageA* stacked = Show<StackPageA>();
    // Closing the panel opens more pages, which registers them while the walk goes on.
    panel->onClose.AddListener([](int) {
        PageMgr::ShowPage<StackPageB>();
        PageMgr::ShowPage<MissingPage>();
    });
    std::vector<UIPage*> hidden;
    for (UIPage* page : PageMgr::AllPages()) {
        // The stacked page is left alone so that one page from before the walk is still active at
        // the end.
        if (!page->isActive() || page == stacked) continue;
        page->Hide();
        hidden.push_back(page);
    }
    // StackPageB is active by the time the walk goes on, so it would be in this list too if the
    // walk reached pages registered meanwhile.
    EXPECT_THAT(hidden, ElementsAre(panel, viewless));
    // Three pages from before the walk plus the two opened by the listener. MissingPage is
    // registered although its template does not load, but it is not among the active pages below.
    EXPECT_EQ(PageMgr::AllPages().size(), 5u);
    EXPECT_THAT(PageMgr::GetActivePages(), ElementsAre(stacked, PageMgr::GetPage<StackPageB>()));
}

TEST_F(PageMgrTest, OnlyNormalAnimatedPagesAreStackedAndClosingTheTopRevealsTheOneBelow) {
    PanelPage* panel = Show<PanelPage>();
    EXPECT_TRUE(PageMgr::currentPageNodes().empty()) << "fixed pages are never stacked";
    EXPECT_FALSE(PageMgr::CheckIfNeedBack(panel));
    StackPageA* a = Show<StackPageA>();
    StackPageB* b = Show<StackPageB>();
    EXPECT_THAT(PageMgr::currentPageNodes(), ElementsAre(a, b));
    PageMgr::ShowPage<StackPageA>(7);  // active: refreshed, and not moved
    EXPECT_THAT(PageMgr::currentPageNodes(), ElementsAre(a, b));

    PageMgr::ClosePage(b);
    // The page leaves the stack at once, before its closing animation has run; the frames after
    // this are for the hiding.
    EXPECT_THAT(PageMgr::currentPageNodes(), ElementsAre(a));
    Frames(30);
    EXPECT_FALSE(b->isActive());
    EXPECT_TRUE(a->isActive());
    EXPECT_EQ(a->actives, 1) << "an active page below is not shown again";

    // Without arguments only a stack of two or more is popped.
    PageMgr::ClosePage();
    EXPECT_TRUE(a->isActive());
    PageMgr::ShowPage<StackPageB>();
    EXPECT_THAT(PageMgr::currentPageNodes(), ElementsAre(a, b));
    PageMgr::ClosePage();
    Frames(30);
    EXPECT_FALSE(b->isActive());
    EXPECT_THAT(PageMgr::currentPageNodes(), ElementsAre(a));

    // Shown again later, a page moves to the top.
    PageMgr::ShowPage<StackPageB>();
    PageMgr::ClosePage(a);  // not the top: taken out and hidden
    Frames(30);
    EXPECT_FALSE(a->isActive());
    EXPECT_THAT(PageMgr::currentPageNodes(), ElementsAre(b));
    PageMgr::ShowPage<StackPageA>();
    EXPECT_THAT(PageMgr::currentPageNodes(), ElementsAre(b, a));
}

TEST_F(PageMgrTest, ClosingAHiddenOrUnknownPageOnlyForgetsTheTapRoutersPage) {
    struct CountingRouter : TapRouter {
        int resets = 0;
        void OnTap(const engine::TapGesture&) override {}
        void ForgetOpenPage() override { ++resets; }
    } router;
    TapRouter::SetCurrent(&router);
    const int& routerResets = router.resets;
    StackPageA* a = Show<StackPageA>();
    StackPageB* b = Show<StackPageB>();
    int closes = 0;
    b->onClose.AddListener([&](int) { ++closes; });
    // Hide() called directly does not touch the stack, so b is still listed there until ClosePage
    // takes it out.
    b->Hide();  // hidden behind the stack's back
    Frames(30);
    ASSERT_EQ(closes, 1);
    PageMgr::ClosePage(b);
    EXPECT_EQ(closes, 1) << "not hidden a second time";
    EXPECT_THAT(PageMgr::currentPageNodes(), ElementsAre(a)) << "only taken out of the stack";
    EXPECT_EQ(routerResets, 1);

    PageMgr::ClosePage("UINeverShown");
    PageMgr::ClosePage<PanelPage>();
    EXPECT_EQ(routerResets, 1) << "an unregistered name does nothing at all";
    EXPECT_EQ(CountLogs(engine::LogType::Error), 0);
    PageMgr::ClosePage();  // one page stacked: nothing
    EXPECT_TRUE(a->isActive());
    EXPECT_EQ(routerResets, 1);
}

// An asynchronous loader the test answers by hand.
struct HeldLoader {
    std::string path;
    std::function<void(engine::GameObject*)> done;
    void Install() {
        // The lambda captures this, so the loader must stay in place and alive for as long as the
        // page manager may call it.
        PageMgr::delegateAsyncLoadUI = [this](const std::string& p,
                                              std::function<void(engine::GameObject*)> d) {
            path = p;
            done = std::move(d);
        };
    }
    // Valid only after the page manager has asked for a path: calling an empty std::function
    // throws.
    void Answer() { done(engine::Resources::LoadTemplate(path)); }
};

TEST_F(PageMgrTest, AnAsynchronousShowCompletesWhenTheLoaderAnswers) {
    HeldLoader loader;
    loader.Install();
    int shown = 0;
    PageMgr::ShowPage<PanelPage>(UIPage::ShowCallback([&] { ++shown; }), 3);
    // The page is registered as soon as the show is requested, before its view exists.
    PanelPage* page = PageMgr::GetPage<PanelPage>();
    Frames(3);
    EXPECT_EQ(loader.path, "uiprefab/UITestPanel");
    EXPECT_FALSE(page->isActive());
    EXPECT_EQ(shown, 0);
    loader.Answer();
    // No frame is stepped after the answer: the view is bound, the page refreshed and the callback
    // run inside Answer().
    EXPECT_TRUE(page->isActive());
    EXPECT_TRUE(page->isAsyncUI);
    EXPECT_EQ(page->binds, 1);
    EXPECT_EQ(std::any_cast<int>(page->refreshedWith), 3);
    EXPECT_EQ(shown, 1);

    // With the view there, a later asynchronous show needs no loader.
    PageMgr::ClosePage(page);
    // Cleared so that a second request to the loader would show up as a newly filled callback at
    // the end.
    loader.done = nullptr;
    PageMgr::ShowPage<PanelPage>(UIPage::ShowCallback([&] { ++shown; }));
    Frames(1);
    EXPECT_TRUE(page->isActive());
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(loader.done);
}

TEST_F(PageMgrTest, ASlowLoaderTimesOutInTheLogButStillCompletesTheShow) {
    HeldLoader loader;
    loader.Install();
    PageMgr::ShowPage<PanelPage>(UIPage::ShowCallback{});
    // 27 steps of 1/3 s make 9 s without a timeout; the 6 steps after it bring the total to 11 s,
    // so the limit lies between the two.
    Frames(9 * 3, 1.0 / 3.0);
    EXPECT_EQ(CountLogs(engine::LogType::Error, "[UI] WTF async load your ui prefab timeout!"), 0);
    Frames(6, 1.0 / 3.0);
    EXPECT_EQ(CountLogs(engine::LogType::Error, "[UI] WTF async load your ui prefab timeout!"), 1);
    // Ten more seconds add no second line: the timeout is logged once for a load, not repeated
    // while it waits.
    Frames(30, 1.0 / 3.0);
    EXPECT_EQ(CountLogs(engine::LogType::Error, "[UI] WTF async load your ui prefab timeout!"), 1);
    loader.Answer();
    EXPECT_TRUE(PageMgr::GetPage<PanelPage>()->isActive());
}

TEST_F(PageMgrTest, AnAsynchronousShowWithoutALoaderUsesTheEnginesLoadAndNothingFoundIsLogged) {
    int shown = 0;
    PageMgr::ShowPage<PanelPage>(UIPage::ShowCallback([&] { ++shown; }));
    PageMgr::ShowPage<MissingPage>(UIPage::ShowCallback([&] { ++shown; }));
    Frames(5);
    EXPECT_TRUE(PageMgr::GetPage<PanelPage>()->isActive());
    EXPECT_TRUE(PageMgr::GetPage<PanelPage>()->isAsyncUI);
    EXPECT_FALSE(PageMgr::GetPage<MissingPage>()->isActive());
    // Only the panel's callback ran; a show whose template is not found does not report itself as
    // shown.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(
        CountLogs(engine::LogType::Error, "[UI] Cant async load your ui prefab.uiPath = uiprefab/NoSuchPage"),
        1);
}

TEST_F(PageMgrTest, ClosingThePageAboveAnActiveAsynchronouslyLoadedPageHidesIt) {
    HeldLoader loader;
    loader.Install();
    PageMgr::ShowPage<StackPageA>(UIPage::ShowCallback{});
    // The show needs to have reached the loader before Answer() can be called, so a frame is run
    // first.
    Frames(1);
    loader.Answer();
    StackPageA* a = PageMgr::GetPage<StackPageA>();
    ASSERT_TRUE(a->isAsyncUI);
    StackPageB* b = Show<StackPageB>();
    PageMgr::ClosePage(b);
    Frames(30);
    EXPECT_FALSE(b->isActive());
    // The page below stays active and stacked after the close, just as one loaded synchronously
    // does.
    EXPECT_TRUE(a->isActive());
    EXPECT_THAT(PageMgr::currentPageNodes(), ElementsAre(a));
}

}  // namespace
