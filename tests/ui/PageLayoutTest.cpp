// Page layouts: every page class the game shows names a template that loads, and every child it
// binds is there with the component the page takes from it. Pages are found through the page
// catalogue (a page class is listed by the code that shows it), so a new page is checked as soon
// as the game shows it; its bindings come from its ViewBindings().
#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "PageTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/RepeatButton.h"
#include "ui/UIPageCatalog.h"

using namespace pagetest;
using engine::GameObject;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Fixture pages of the checker, on the fixture panel template. Never shown, so never listed.
class WellBoundPage : public CountingPage {
  public:
    static constexpr const char* kPageName = "UIWellBound";
    WellBoundPage() : CountingPage(kPageName, UIType::Fixed, UIMode::DoNothing) {}
    static std::vector<UIViewBinding> ViewBindings() {
        return {UIViewBinding::Of<engine::Image>("bg"),
                UIViewBinding::Of<engine::RectTransform>("Content"),
                UIViewBinding::Of<engine::Text>("Content/Title"),
                UIViewBinding::Of<engine::Button>("Content/OkButton"),
                UIViewBinding::Child("Content/OkButton/ButtonBg_2"),
                UIViewBinding::Of<RepeatButton>("Content/HoldButton"),
                UIViewBinding::Of<engine::Text>("Content/Hidden")};
    }
};

class BadlyBoundPage : public CountingPage {
  public:
    static constexpr const char* kPageName = "UIBadlyBound";
    BadlyBoundPage() : CountingPage(kPageName, UIType::Fixed, UIMode::DoNothing) {}
    static std::vector<UIViewBinding> ViewBindings() {
        return {UIViewBinding::Of<engine::Text>("Content/Title"),
                UIViewBinding::Of<engine::Button>("Content/Plain"), UIViewBinding::Child("Content/Gone"),
                UIViewBinding::Of<engine::Text>("content/title")};
    }
};

class NoTemplatePage : public CountingPage {
  public:
    static constexpr const char* kPageName = "UINoTemplate";
    NoTemplatePage() : CountingPage(kPageName, UIType::Fixed, UIMode::DoNothing, "uiprefab/NoSuchPage") {}
    static std::vector<UIViewBinding> ViewBindings() { return {UIViewBinding::Child("Content")}; }
};

class ViewlessBoundPage : public CountingPage {
  public:
    static constexpr const char* kPageName = "UIViewlessBound";
    ViewlessBoundPage() : CountingPage(kPageName, UIType::Fixed, UIMode::DoNothing, "") {}
    static std::vector<UIViewBinding> ViewBindings() { return {UIViewBinding::Child("Content")}; }
};

// A page with the currency bar on top of its view.
class TopBarPage : public CountingPage {
  public:
    static constexpr const char* kPageName = "UITopBar";
    TopBarPage() : CountingPage(kPageName, UIType::Fixed, UIMode::DoNothing) { topmode = UITopMode::AddTop; }
};

class PageLayoutTest : public PageTest {
  protected:
    // The game's own content.
    static void UseGameContent() {
        engine::Application::set_contentPath(ZOO_DEFAULT_CONTENT_DIR);
        engine::Resources::Rescan();
    }
    // Game pages are in the global namespace; the tests' own pages are in namespaces of their own.
    static bool IsGamePage(const UIPageCatalog::Entry& e) {
        return e.className.find("::") == std::string::npos;
    }
};

TEST_F(PageLayoutTest, TheCheckerNamesEveryMissingTemplateChildAndComponent) {
    struct Case {
        UIPageCatalog::Entry entry;
        std::vector<std::string> faults;
    };
    const std::vector<Case> cases = {
        {UIPageCatalog::EntryOf<WellBoundPage>(), {}},
        {UIPageCatalog::EntryOf<BadlyBoundPage>(),
         {"UIBadlyBound (BadlyBoundPage): child \"Content/Plain\" of \"uiprefab/UITestPanel\" has no "
          "engine::Button",
          "UIBadlyBound (BadlyBoundPage): \"uiprefab/UITestPanel\" has no child \"Content/Gone\"",
          "UIBadlyBound (BadlyBoundPage): \"uiprefab/UITestPanel\" has no child \"content/title\""}},
        {UIPageCatalog::EntryOf<NoTemplatePage>(),
         {"UINoTemplate (NoTemplatePage): template \"uiprefab/NoSuchPage\" not found"}},
        {UIPageCatalog::EntryOf<ViewlessBoundPage>(),
         {"UIViewlessBound (ViewlessBoundPage): binds children but names no template"}},
        // The fixture content has no currency bar.
        {UIPageCatalog::EntryOf<TopBarPage>(),
         {"UITopBar (TopBarPage): adds the currency bar, but \"UIPrefab/UICurrency\" is not found"}},
        // Without declared bindings only the template is checked.
        {UIPageCatalog::EntryOf<PanelPage>(), {}},
        {UIPageCatalog::EntryOf<ViewlessPage>(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.pageName);
        // The class names here are in an anonymous namespace; compare without it.
        std::vector<std::string> faults = UIPageCatalog::CheckLayout(c.entry);
        for (std::string& f : faults)
            for (const std::string ns : {"(anonymous namespace)::", "pagetest::"})
                for (size_t at; (at = f.find(ns)) != std::string::npos;)
                    f.erase(at, ns.size());
        EXPECT_EQ(faults, c.faults);
    }
}

TEST_F(PageLayoutTest, ShowingAPageClassListsItOnceWithItsBindings) {
    // Other tests of this program show the panel page; the checker's fixture pages are never shown.
    PageMgr::ShowPage<PanelPage>();
    std::map<std::string, int> classes;
    const UIPageCatalog::Entry* panel = nullptr;
    for (const UIPageCatalog::Entry& e : UIPageCatalog::Pages()) {
        ++classes[e.className];
        if (e.className == "pagetest::PanelPage") panel = &e;
    }
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->pageName, "UITestPanel");
    EXPECT_EQ(panel->bindings, nullptr);
    EXPECT_EQ(panel->make()->uiPath, "uiprefab/UITestPanel");
    for (const auto& [name, count] : classes)
        EXPECT_EQ(count, 1) << name;
    EXPECT_EQ(classes.count("(anonymous namespace)::WellBoundPage"), 0u);
    EXPECT_NE(UIPageCatalog::EntryOf<WellBoundPage>().bindings, nullptr);
    EXPECT_EQ(UIPageCatalog::EntryOf<WellBoundPage>().bindings().size(), 7u);
}

// Game pages that came before their bindings or their template. Each entry fails the test once it
// is no longer true, so these lists only shrink: take a page out when it declares its
// ViewBindings() or when its template is built.
const std::set<std::string> kBindingsNotDeclaredYet = {};
const std::set<std::string> kTemplateNotBuiltYet = {};

TEST_F(PageLayoutTest, EveryGamePageDeclaresItsBindingsAndItsTemplateHasThem) {
    UseGameContent();
    std::map<std::string, std::string> classOfName;
    for (const UIPageCatalog::Entry& e : UIPageCatalog::Pages()) {
        if (!IsGamePage(e)) continue;
        SCOPED_TRACE(e.className);
        // The registry keeps one page per name.
        auto [it, fresh] = classOfName.emplace(e.pageName, e.className);
        EXPECT_TRUE(fresh) << "the page name " << e.pageName << " is taken by " << it->second;
        if (kBindingsNotDeclaredYet.count(e.pageName)) {
            EXPECT_EQ(e.bindings, nullptr)
                << e.pageName << " declares its bindings now: take it off the list";
        } else {
            EXPECT_NE(e.bindings, nullptr) << e.className
                                           << " declares no ViewBindings(): list the children it binds (see "
                                              "ui/UIPageCatalog.h), or an empty list when it binds none";
        }
        const std::string path = e.make()->uiPath;
        if (kTemplateNotBuiltYet.count(e.pageName)) {
            EXPECT_EQ(engine::Resources::LoadTemplate(path), nullptr)
                << "\"" << path << "\" is built now: take " << e.pageName << " off the list";
            continue;
        }
        EXPECT_THAT(UIPageCatalog::CheckLayout(e), IsEmpty());
    }
    for (const std::set<std::string>* list : {&kBindingsNotDeclaredYet, &kTemplateNotBuiltYet})
        for (const std::string& name : *list)
            EXPECT_TRUE(classOfName.count(name))
                << name << " is no page of the game now: take it off the list";
}

// The currency bar as laid out in the 720 × 1280 reference screen.
TEST_F(PageLayoutTest, TheCurrencyBarShowsGoldStarsAndDiamondsAcrossTheTopOfTheView) {
    UseGameContent();
    GameObject* tmpl = engine::Resources::LoadTemplate("UIPrefab/UICurrency");
    ASSERT_NE(tmpl, nullptr);
    GameObject* screen = GameObject::Create("Screen");
    auto* srt = screen->AddComponent<engine::RectTransform>();
    srt->set_sizeDelta({720, 1280});
    GameObject* bar = engine::Engine::Get().Instantiate(tmpl, screen->transform(), false);
    auto* brt = dynamic_cast<engine::RectTransform*>(bar->transform());
    ASSERT_NE(brt, nullptr);
    EXPECT_EQ(brt->anchorMin(), engine::Vector2(0, 1)) << "across the top";
    EXPECT_EQ(brt->anchorMax(), engine::Vector2(1, 1));
    EXPECT_EQ(brt->rect().width, 720);

    // In screen space: x from the left, y from the bottom.
    auto bounds = [](GameObject* go) {
        auto c = dynamic_cast<engine::RectTransform*>(go->transform())->GetWorldCorners();
        return engine::Rect::MinMaxRect(c[0].x + 360, c[0].y + 640, c[2].x + 360, c[2].y + 640);
    };
    const engine::Rect barRect = bounds(bar);
    EXPECT_FLOAT_EQ(barRect.yMax(), 1280);
    float lastRight = 0;
    for (const char* item : {"Gold", "Star", "Diamond"}) {
        SCOPED_TRACE(item);
        engine::Transform* t = bar->transform()->Find(item);
        ASSERT_NE(t, nullptr);
        engine::Transform* icon = t->Find("Icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_FALSE(icon->gameObject()->GetComponentsInChildren<engine::Image>().empty()) << "drawn";
        engine::Transform* count = t->Find("Text");
        ASSERT_NE(count, nullptr);
        ASSERT_NE(count->gameObject()->GetComponent<engine::Text>(), nullptr);
        for (GameObject* part : {t->gameObject(), icon->gameObject(), count->gameObject()}) {
            const engine::Rect r = bounds(part);
            EXPECT_GE(r.xMin(), 0) << part->name();
            EXPECT_LE(r.xMax(), 720) << part->name();
            EXPECT_GE(r.yMin(), barRect.yMin()) << part->name() << " inside the bar";
            EXPECT_LE(r.yMax(), barRect.yMax()) << part->name() << " inside the bar";
        }
        const engine::Rect r = bounds(t->gameObject());
        EXPECT_GT(r.xMin(), lastRight) << "side by side, left to right";
        lastRight = r.xMax();
    }
    // It only shows: taps go through to what is under it.
    for (engine::Graphic* g : bar->GetComponentsInChildren<engine::Graphic>(true))
        EXPECT_FALSE(g->raycastTarget()) << g->gameObject()->name();
}

TEST_F(PageLayoutTest, APageWithATopBarGetsTheCurrencyBarInItsViewOnce) {
    UseGameContent();
    std::unique_ptr<GameObject> viewTemplate = engine::Engine::Get().BuildDetached(
        nlohmann::json{{"name", "UITopBar"},
                       {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                       {"children", {{{"name", "Content"}, {"rect", {{"sizeDelta", {600, 800}}}}}}}},
        "test");
    auto page = std::make_shared<TopBarPage>();
    PageMgr::delegateSyncLoadUI = [&](const std::string&) { return viewTemplate.get(); };
    PageMgr::ShowPage(TopBarPage::kPageName, page);
    ASSERT_TRUE(page->sceneObject);
    engine::Transform* bar = page->sceneTransform->Find("UICurrency(Clone)");
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->Find("Gold/Text"), nullptr);
    EXPECT_EQ(page->m_ContentTrans->gameObject()->name(), "Content")
        << "the bar is not taken for the content";
    PageMgr::ClosePage(page.get());
    PageMgr::ShowPage(TopBarPage::kPageName, page);
    int bars = 0;
    for (int i = 0; i < page->sceneTransform->childCount(); ++i)
        bars += page->sceneTransform->GetChild(i)->gameObject()->name() == "UICurrency(Clone)";
    EXPECT_EQ(bars, 1) << "the view is bound once";
    EXPECT_EQ(CountLogs(engine::LogType::Error), 0);
}

}  // namespace
