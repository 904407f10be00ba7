// The page base class: loading, anchoring and binding the view once, showing and hiding it, the
// "#" texts, button binding and the small helpers.
#include <gmock/gmock.h>

#include <stdexcept>

#include "PageTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITestDriver.h"

using namespace pagetest;
using engine::GameObject;
using engine::Vector3;

namespace {

// Drives small pages through PageMgr and checks what the base class does to their views. The pages
// count their binds, activations, refreshes and language changes, so a test can tell a first show
// from a later one. Most tests show a page, act on it through its widgets or PageMgr, and step
// frames where an animation or a simulated click needs time. Others call a helper on a page that
// was never shown, since it needs no view.
class UIPageTest : public PageTest {};

// Follows one page through show, close and show again. The counters separate the work done once,
// loading and binding, from activation and refresh, which happen at both shows.
TEST_F(UIPageTest, TheFirstShowLoadsAndBindsTheViewLaterShowsOnlyActivateAndRefresh) {
    PanelPage* page = Show<PanelPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->sceneObject);
    GameObject* view = page->sceneObject.get();
    // The page is of type Fixed, so its view hangs under the fixed layer.
    EXPECT_EQ(view->transform()->parent(), UIRoot::Instance()->fixedRoot.get());
    EXPECT_EQ(page->sceneTransform.get(), view->transform());
    EXPECT_FALSE(page->isAsyncUI);
    ASSERT_TRUE(page->bgImg);
    EXPECT_EQ(page->bgImg->gameObject()->name(), "bg");
    ASSERT_TRUE(page->m_ContentTrans);
    EXPECT_EQ(page->m_ContentTrans->gameObject()->name(), "Content");
    // The template's own placement survives the move under the layer.
    auto* rt = dynamic_cast<engine::RectTransform*>(view->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchoredPosition(), engine::Vector2(0, 30));
    EXPECT_EQ(rt->sizeDelta(), engine::Vector2(-20, -40));
    EXPECT_EQ(page->binds, 1);
    EXPECT_EQ(page->actives, 1);
    EXPECT_EQ(page->refreshes, 1);
    EXPECT_TRUE(page->isActive());
    EXPECT_TRUE(page->isActived);

    std::vector<int> closed;
    page->onClose.AddListener([&](int detail) { closed.push_back(detail); });
    // Some data to hold, so that the check after the close can see it dropped.
    page->m_data = 5;
    PageMgr::ClosePage(page);
    EXPECT_FALSE(view->activeSelf());
    EXPECT_FALSE(page->isActive());
    EXPECT_FALSE(page->m_data.has_value());
    // A plain close through PageMgr reports -1 as its detail.
    EXPECT_EQ(closed, std::vector<int>{-1});
    EXPECT_EQ(page->onClose.listenerCount(), 0) << "the close event loses its listeners";

    // A second page drawn later in the same layer goes on top; showing the first again brings it up.
    GameObject* other = engine::Engine::Get().Instantiate(
        engine::Resources::LoadTemplate("uiprefab/UITestPanel"), UIRoot::Instance()->fixedRoot.get(), false);
    // The view is reused, so binds stays at 1 while the other two counters go to 2. The sibling
    // index has to rise above that of the panel just added, because later siblings are drawn over
    // earlier ones.
    PageMgr::ShowPage<PanelPage>();
    EXPECT_EQ(page->sceneObject.get(), view) << "the view is reused";
    EXPECT_EQ(page->binds, 1) << "bound once";
    EXPECT_EQ(page->actives, 2);
    EXPECT_EQ(page->refreshes, 2);
    EXPECT_TRUE(view->activeSelf());
    EXPECT_GT(view->transform()->GetSiblingIndex(), other->transform()->GetSiblingIndex());
    EXPECT_EQ(closed.size(), 1u) << "no close event for a show";
}

// Having no path is a valid setup and not a load failure: no error is logged, binding is skipped,
// and activation, refresh and the close event still happen.
TEST_F(UIPageTest, APageWithoutATemplatePathIsActivatedWithoutAView) {
    ViewlessPage* page = Show<ViewlessPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->sceneObject);
    EXPECT_EQ(page->binds, 0);
    EXPECT_EQ(page->actives, 1);
    EXPECT_EQ(page->refreshes, 1);
    EXPECT_TRUE(page->isActive()) << "active by its flag alone";
    EXPECT_EQ(CountLogs(engine::LogType::Error), 0);
    int closes = 0;
    page->onClose.AddListener([&](int) { ++closes; });
    PageMgr::ClosePage(page);
    EXPECT_FALSE(page->isActive());
    EXPECT_EQ(closes, 1);
}

// A path that leads nowhere is an error, unlike having no path. The page object exists afterwards,
// but it was neither activated nor refreshed and does not count as active.
TEST_F(UIPageTest, AMissingTemplateIsLoggedAndThePageIsNotShown) {
    MissingPage* page = Show<MissingPage>();
    ASSERT_NE(page, nullptr) << "registered all the same";
    EXPECT_FALSE(page->sceneObject);
    EXPECT_EQ(page->actives, 0);
    EXPECT_EQ(page->refreshes, 0);
    EXPECT_FALSE(page->isActive());
    EXPECT_EQ(
        CountLogs(engine::LogType::Error, "[UI] Cant sync load your ui prefab.uiPath = uiprefab/NoSuchPage"),
        1);
}

// One page class per layer.
template <UIType T>
class LayerPage : public CountingPage {
  public:
    // Chosen at compile time, so each instantiation is a page with a name of its own:
    // LayerPage<UIType::PopUp> is called UILayerPopUp. A type not listed falls through to
    // UILayerNone.
    static constexpr const char* kPageName = T == UIType::Normal  ? "UILayerNormal"
                                             : T == UIType::Fixed ? "UILayerFixed"
                                             : T == UIType::PopUp ? "UILayerPopUp"
                                             : T == UIType::Mask  ? "UILayerMask"
                                                                  : "UILayerNone";
    LayerPage() : CountingPage(kPageName, T, UIMode::DoNothing) {}
};

// Type None has no layer, so its view keeps a null parent.
TEST_F(UIPageTest, EachTypeOfPageGoesUnderItsLayer) {
    UIRoot* ui = UIRoot::Instance();
    EXPECT_EQ(Show<LayerPage<UIType::Normal>>()->sceneTransform->parent(), ui->normalRoot.get());
    EXPECT_EQ(Show<LayerPage<UIType::Fixed>>()->sceneTransform->parent(), ui->fixedRoot.get());
    EXPECT_EQ(Show<LayerPage<UIType::PopUp>>()->sceneTransform->parent(), ui->popupRoot.get());
    EXPECT_EQ(Show<LayerPage<UIType::Mask>>()->sceneTransform->parent(), ui->maskRoot.get());
    EXPECT_EQ(Show<LayerPage<UIType::None>>()->sceneTransform->parent(), nullptr) << "left where it was made";
}

TEST_F(UIPageTest, TheTextFormNamesTheSettings) {
    // Built on the spot and never shown: the text is made from the settings alone and needs no
    // view.
    EXPECT_EQ(PanelPage().ToString(), ">Name:UITestPanel,ID:-1,Type:Fixed,ShowMode:DoNothing,Collider:None");
    EXPECT_EQ(StackPageA().ToString(), ">Name:UIStackA,ID:-1,Type:Normal,ShowMode:DoScale,Collider:None");
}

// The page is shown and closed once beforehand, so the animation is watched on a view that is
// already loaded, with the alpha background switched on in between.
TEST_F(UIPageTest, ScaledPagesPopInAndOutAndTheHideCompletesAfterTheAnimation) {
    StackPageA* page = Show<StackPageA>();
    page->alphaBackground = UIAlphaBackground::DoAlpha;
    PageMgr::ClosePage(page);
    Frames(30);
    ASSERT_FALSE(page->isActive());

    PageMgr::ShowPage<StackPageA>();
    engine::Transform* content = page->m_ContentTrans.get();
    // Read before any frame has passed: the show itself sets the starting values, so the page
    // never appears at full size for a moment.
    EXPECT_EQ(content->localScale(), Vector3(0, 0, 0));
    EXPECT_EQ(page->bgImg->color().a, 0.0f);
    float peak = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // Keeps the largest scale seen, since the overshoot lies between two resting values and
        // cannot be read at the end.
        peak = std::max(peak, content->localScale().x);
    }
    // The tolerance is needed because the scale is sampled only once per frame and may miss the
    // exact top of 1.15.
    EXPECT_NEAR(peak, 1.15f, 0.02f);
    EXPECT_EQ(content->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(page->bgImg->color().a, 1.0f);

    int closes = 0;
    page->onClose.AddListener([&](int) { ++closes; });
    PageMgr::ClosePage(page);
    Frames(1);
    EXPECT_TRUE(page->sceneObject->activeSelf()) << "still animating out";
    // The close event waits for the end of the animation and does not fire when ClosePage is
    // called.
    EXPECT_EQ(closes, 0);
    Frames(20);
    EXPECT_FALSE(page->sceneObject->activeSelf());
    // Only x and y shrink on the way out; z stays at 1, unlike the start of the show, where all
    // three are 0.
    EXPECT_EQ(content->localScale(), Vector3(0, 0, 1));
    EXPECT_EQ(closes, 1);
}

TEST_F(UIPageTest, HashTextsAreBoundAndFollowTheLanguagePlainTextsAreLeftAlone) {
    PanelPage* page = Show<PanelPage>();
    engine::Text* title = page->TextAt("Content/Title");
    engine::Text* hidden = page->TextAt("Content/Hidden");
    EXPECT_EQ(title->text(), "Zoo");
    EXPECT_EQ(page->TextAt("Content/Plain")->text(), "Hello");
    EXPECT_EQ(page->cachedTextTrans.size(), 2u) << "the two '#' texts, inactive ones included";
    ASSERT_NE(page->cachedTextTrans.Find(hidden), nullptr);
    // The cache keeps the key and not the translation, which is what allows the text to be looked
    // up again in another language.
    EXPECT_EQ(page->cachedTextTrans.Find(title)->text, "#Title");

    SelectLocale("de");
    EXPECT_EQ(title->text(), "Tierpark");
    EXPECT_EQ(page->TextAt("Content/Plain")->text(), "Hello");
    EXPECT_EQ(page->localeChanges, 1);
    // Activated only after the switch to German, so it must not show an English text fixed at bind
    // time.
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(hidden->text(), "Beenden") << "an inactive text shows the language of the moment it appears";

    // Hidden pages hear of the change too, and show the new language when shown again.
    PageMgr::ClosePage(page);
    SelectLocale("en");
    // The page was closed during this switch and was notified all the same.
    EXPECT_EQ(page->localeChanges, 2);
    PageMgr::ShowPage<PanelPage>();
    EXPECT_EQ(title->text(), "Zoo");
}

// Given a root with no texts below it and a page name, the helper falls back on the widgets cached
// under that name, restores their keys and translates them again.
TEST_F(UIPageTest, ARootWithoutTextsRebindsTheWidgetsCachedForThePage) {
    PanelPage* page = Show<PanelPage>();
    engine::Text* title = page->TextAt("Content/Title");
    title->set_text("scribbled over");
    // Stands outside the page's view, so a change to the title can only come from the cache.
    GameObject* empty = GameObject::Create("Empty");

    // Without a page name nothing is remembered, so nothing comes back.
    UIPage::GetTransTemplateAllTextShow(empty->transform(), true, "");
    EXPECT_EQ(title->text(), "scribbled over");

    UIPage::GetTransTemplateAllTextShow(empty->transform(), true, PanelPage::kPageName);
    EXPECT_EQ(title->text(), "Zoo") << "its template text was put back and bound again";
    // Binding again reuses the two entries instead of adding more.
    EXPECT_EQ(page->cachedTextTrans.size(), 2u);

    // A fresh cache per call without a name: a widget showing "#key" is bound, the page's cache stays.
    engine::Text* loose = GameObject::Create("Loose")->AddComponent<engine::Text>();
    loose->set_text("#Quit");
    EXPECT_EQ(UIPage::GetTransTemplateText(loose), "Quit");
    EXPECT_EQ(loose->text(), "Quit");
    EXPECT_EQ(page->cachedTextTrans.size(), 2u);
}

// Binding by path replaces the earlier listener, so repeating it is harmless. Binding by node adds
// one each time, so a button bound twice calls its handler twice for one press.
TEST_F(UIPageTest, ButtonsBoundByPathKeepOneListenerByNodeTheyAddUp) {
    PanelPage* page = Show<PanelPage>();
    std::vector<std::string> clicked;
    auto onClick = [&](const std::string& who) { clicked.push_back(who); };

    engine::Button* ok = page->RegistBtnAndClick("Content/OkButton", onClick, false, false);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(page->RegistBtnAndClick("Content/OkButton", onClick, false, false), ok);
    EXPECT_EQ(ok->onClick().listenerCount(), 1);
    ASSERT_TRUE(engine::UITestDriver::Click(page->sceneObject.get(), "Content/OkButton"));
    Frames(2);
    // The handler receives the name of the button's node, not the path it was bound by.
    EXPECT_EQ(clicked, std::vector<std::string>{"OkButton"});

    GameObject* hold = page->Child("Content/HoldButton");
    engine::Button* holdButton = page->RegistBtnAndClick(hold, onClick, false);
    page->RegistBtnAndClick(hold, onClick, false);
    EXPECT_EQ(holdButton->onClick().listenerCount(), 2);
    clicked.clear();
    // Press calls the listeners at once, so no frames are stepped here, unlike after a simulated
    // click.
    holdButton->Press();
    EXPECT_EQ(clicked, (std::vector<std::string>{"HoldButton", "HoldButton"}));

    // Missing children are named in a warning; a child without a button gives none quietly.
    EXPECT_EQ(page->RegistBtnAndClick("Content/NoButton", onClick), nullptr);
    EXPECT_EQ(CountLogs(engine::LogType::Warning, "Content/NoButton"), 1);
    EXPECT_EQ(page->RegistBtnAndClick("Content/Title", onClick), nullptr);
    // The count is still 1 from the missing child, so the title, which exists but has no button,
    // added no warning.
    EXPECT_EQ(CountLogs(engine::LogType::Warning), 1);
    EXPECT_EQ(PanelPage().RegistBtnAndClick("Content/OkButton", onClick), nullptr) << "no view yet";
}

// The template gives this button a scale of 2, which the animation does not restore: it starts at
// 1, rises to about 1.1, dips to about 0.95 and settles at 1.
TEST_F(UIPageTest, ThePressAnimationEndsAtScaleOneWhateverTheButtonsScaleWas) {
    PanelPage* page = Show<PanelPage>();
    GameObject* ok = page->Child("Content/OkButton");
    ASSERT_EQ(ok->transform()->localScale(), Vector3(2, 2, 1));
    // A null handler is accepted; the press animation works without one.
    page->RegistBtnAndClick("Content/OkButton", nullptr, true, false);
    ok->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(ok->transform()->localScale(), Vector3(1, 1, 1)) << "starts from 1";
    float peak = 0.0f;
    // Starts above any scale expected here, so the first sample replaces it.
    float low = 2.0f;
    // Fine frames, to see the low point just before the end.
    for (int i = 0; i < 110; ++i) {
        Frames(1, 0.002);
        peak = std::max(peak, ok->transform()->localScale().x);
        low = std::min(low, ok->transform()->localScale().x);
    }
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    EXPECT_NEAR(low, 0.95f, 0.01f);
    EXPECT_EQ(ok->transform()->localScale(), Vector3(1, 1, 1));
}

TEST_F(UIPageTest, ClicksAskForTheButtonSoundOnlyWhenBoundWithIt) {
    auto* sound = GameObject::Create("Sound")->AddComponent<RecordingSound>();
    PanelPage* page = Show<PanelPage>();
    page->RegistBtnAndClick("Content/OkButton", nullptr, false, false);
    page->RegistBtnAndClick("Content/HoldButton", nullptr, false, true);
    // Binding by node takes no sound argument here, yet this button asks for the sound as well.
    page->RegistBtnAndClick(page->Child("Content/OnceButton"), nullptr, false);
    auto press = [&](const char* path) { page->Child(path)->GetComponent<engine::Button>()->Press(); };

    press("Content/HoldButton");
    EXPECT_TRUE(sound->played.empty()) << "silent while no click sound is set";
    // Set after the buttons were bound and still effective, so the path is read at the click and
    // not at binding.
    PageMgr::btnSoundPath = "music/button";
    press("Content/OkButton");
    EXPECT_TRUE(sound->played.empty());
    press("Content/HoldButton");
    press("Content/OnceButton");
    EXPECT_EQ(sound->played, (std::vector<std::string>{"music/button", "music/button"}));
}

// The two lookups differ on failure. RegistCompent warns about a missing child but is quiet about
// a missing component; AddCompentInChildren adds the missing component and gives null without a
// warning when the child is missing.
TEST_F(UIPageTest, ComponentLookupsByPath) {
    PanelPage* page = Show<PanelPage>();
    EXPECT_EQ(page->RegistCompent<engine::Text>("Content/Title"), page->TextAt("Content/Title"));
    EXPECT_EQ(page->RegistCompent<engine::Button>("Content/Title"), nullptr);
    EXPECT_EQ(CountLogs(engine::LogType::Warning), 0);
    EXPECT_EQ(page->RegistCompent<engine::Text>("Content/Nope"), nullptr);
    EXPECT_EQ(CountLogs(engine::LogType::Warning, "Content/Nope"), 1);

    engine::Button* added = page->AddCompentInChildren<engine::Button>("Content/Plain");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(page->AddCompentInChildren<engine::Button>("Content/Plain"), added) << "added once";
    EXPECT_EQ(page->AddCompentInChildren<engine::Button>("Content/Nope"), nullptr);
    EXPECT_EQ(CountLogs(engine::LogType::Warning), 1) << "no warning from the adding lookup";
}

TEST_F(UIPageTest, SwitchingAButtonUnclickableSwapsItsBackgroundsAndStopsClicks) {
    PanelPage* page = Show<PanelPage>();
    int clicks = 0;
    engine::Button* ok = page->RegistBtnAndClick(
        "Content/OkButton", [&](const std::string&) { ++clicks; }, false, false);
    // Goes to unclickable first and then back, so the second round also shows that the switch can
    // be undone.
    for (bool clickable : {false, true}) {
        SCOPED_TRACE(clickable);
        UIPage::SwitchButtonUnclickable(ok, clickable);
        EXPECT_EQ(page->Child("Content/OkButton/ButtonBg_1")->activeSelf(), clickable);
        EXPECT_EQ(page->Child("Content/OkButton/ButtonBg_2")->activeSelf(), !clickable);
        EXPECT_EQ(ok->enabled(), clickable);
        clicks = 0;
        // The simulated click succeeds even on the disabled button, so it is the counter that
        // tells whether the handler ran.
        ASSERT_TRUE(engine::UITestDriver::Click(page->sceneObject.get(), "Content/OkButton"));
        Frames(2);
        EXPECT_EQ(clicks, clickable ? 1 : 0);
    }
}

// Compares floats exactly, so each result has to be the float nearest to the rounded decimal. 1/16
// is 0.0625, a half at the third decimal, and goes to 0.063; -1/16 goes to -0.063. 1/2000 is
// 0.0005 and rounds up to 0.001, while 1/2001 lies just below the half and gives 0. The largest
// int is included because scaling it by 1000 does not fit in 32 bits.
TEST_F(UIPageTest, PercentagesAreExactToThreeDecimalsWithHalvesAwayFromZero) {
    struct Case {
        int a, b;
        float expected;
    };
    PanelPage page;
    for (const Case& c : {Case{1, 3, 0.333f}, Case{2, 3, 0.667f}, Case{1, 2, 0.5f}, Case{1, 16, 0.063f},
                          Case{-1, 16, -0.063f}, Case{1, -16, -0.063f}, Case{5, 1, 5.0f}, Case{0, 7, 0.0f},
                          Case{2147483647, 3, 715827882.333f}, Case{1, 2000, 0.001f}, Case{1, 2001, 0.0f}}) {
        SCOPED_TRACE(std::to_string(c.a) + "/" + std::to_string(c.b));
        EXPECT_EQ(page.AddPercentage(c.a, c.b), c.expected);
    }
    // A zero divisor throws instead of giving infinity.
    EXPECT_THROW(page.AddPercentage(1, 0), std::domain_error);
}

// With restrictTime at 2 the calls give false, false, true while the counter goes from 2 to 1 to
// 0. At 0 it stays there and does not turn negative, so every later call gives true until the
// field is set again.
TEST_F(UIPageTest, TheLongPressThrottleCountsDownToAlwaysTrue) {
    PanelPage page;
    EXPECT_TRUE(page.RestrictLongPressTime());
    EXPECT_TRUE(page.RestrictLongPressTime());
    page.restrictTime = 2;
    EXPECT_FALSE(page.RestrictLongPressTime());
    EXPECT_FALSE(page.RestrictLongPressTime());
    EXPECT_TRUE(page.RestrictLongPressTime());
    EXPECT_EQ(page.restrictTime, 0);
}

}  // namespace
