// Every page template, the main screen and the mini-game's pages included, laid out in each of the
// game's languages with the fonts the renderer draws in: no text runs out of its box or its parent
// or over another text or a picture beside it, and every text reads against what is behind it.
// Pages the game shows are shown as the game shows them (their texts filled in); the templates no
// page shows on its own are laid out bare over the screen.
#include <SDL.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TextLayoutCheck.h"
#include "engine/core/Engine.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontChain.h"
#include "ui/PageTestSupport.h"
#include "ui/UIPageCatalog.h"

using namespace pagetest;
using layoutcheck::Layout;

namespace {

// The cast to unsigned char matters: tolower is undefined for negative values, which plain char
// can hold. Template names and the pages' paths both go through here, so they compare equal
// whatever their case.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// What the page is drawn over: the zoo's grass and its paths, the lightest and darkest ground.
const std::vector<engine::Color> kGrounds = {{0.36f, 0.6f, 0.25f, 1.0f}, {0.82f, 0.78f, 0.68f, 1.0f}};
// On the scale of ContrastRatio, two equal colours give 1 and black on white gives 21, as the
// contrast test below pins down.
constexpr double kMinimumContrast = 4.5;

// Holds what both kinds of test share: the page world with a renderer to measure text, and helpers
// that build small trees by hand, so the checks can be proved on known layouts before they judge
// the real templates.
class PageTemplatesLayoutTest : public GamePageTest {
  protected:
    void SetUp() override {
        GamePageTest::SetUp();
        // The pages' reference size: a unit of the layout is a pixel.
        engine::Screen::SetSize(720, 1280);
        // Nothing is shown on a display; the renderer exists so that the rasterizer can be made,
        // and its surface can stay tiny.
        ASSERT_EQ(SDL_Init(0), 0);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        // Renderer before surface, as it still refers to the surface it was made for.
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        GamePageTest::TearDown();
    }
    // A fresh world in a language.
    void Restart(const std::string& locale) {
        // Calls the base class's versions by name, so the SDL renderer outlives the restart and
        // only the game world is rebuilt. The screen size is set again after the base SetUp, just
        // as in this class's SetUp. The world is left set up, so the final TearDown still has its
        // match.
        GamePageTest::TearDown();
        GamePageTest::SetUp();
        engine::Screen::SetSize(720, 1280);
        SelectLocale(locale);
    }
    // A bare tree over a 720 × 1280 screen.
    static engine::GameObject* Screen() {
        // The caller destroys the tree. The root carries no picture, so a text with nothing else
        // under it is judged against the grounds alone.
        engine::GameObject* screen = engine::GameObject::Create("Screen");
        screen->AddComponent<engine::RectTransform>()->set_sizeDelta({720, 1280});
        return screen;
    }
    static engine::RectTransform* Rect(engine::GameObject* parent, const std::string& name,
                                       engine::Vector2 pos, engine::Vector2 size) {
        engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        // Both anchors sit at the parent's centre, so the position is an offset from there and
        // sizeDelta is the plain size. A 64 wide picture at x = -250 spans -282 to -218.
        rt->set_anchorMin({0.5f, 0.5f});
        rt->set_anchorMax({0.5f, 0.5f});
        rt->set_anchoredPosition(pos);
        rt->set_sizeDelta(size);
        return rt;
    }
    static engine::Text* Label(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                               engine::Vector2 size, const std::string& text, int fontSize = 30) {
        auto* t = Rect(parent, name, pos, size)->gameObject()->AddComponent<engine::Text>();
        t->set_text(text);
        t->set_fontSize(fontSize);
        t->set_alignment(engine::TextAnchor::MiddleCenter);
        // The text stays on one line, so one that is too long shows up as width beyond the box
        // instead of as more lines.
        t->set_horizontalOverflow(engine::HorizontalWrapMode::Overflow);
        t->set_color(engine::Color::black());
        return t;
    }
    static engine::Image* Picture(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                                  engine::Vector2 size, engine::Color color, const std::string& sprite = "") {
        auto* img = Rect(parent, name, pos, size)->gameObject()->AddComponent<engine::Image>();
        img->set_color(color);
        // Without a sprite name the image stays a plain coloured panel; the cases use sprites for
        // the icons that a text must not touch.
        if (!sprite.empty()) img->set_sprite(engine::Sprite::Named(sprite));
        return img;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// The checks on small trees: each fault they must find, and what they must let be.
TEST_F(PageTemplatesLayoutTest, TheChecksFindEachKindOfFaultAndPassALabelOnItsButton) {
    // The build function fills a fresh screen. An empty fault list means that the tree has to
    // pass.
    struct Case {
        const char* name;
        std::function<void(engine::GameObject* screen)> build;
        std::vector<std::string> faultsContaining;  // one substring per expected fault, in order
    };
    const engine::Color panel{1, 1, 1, 1};
    const std::vector<Case> cases = {
        {"a label on its button",
         [&](engine::GameObject* s) {
             // The label lies wholly over its button, which is also its parent. That overlap is
             // the normal case and must not be reported.
             engine::GameObject* button = Picture(s, "Button", {0, 0}, {300, 100}, panel)->gameObject();
             Label(button, "Text", {0, 0}, {300, 100}, "Settings");
         },
         {}},
        {"a text over the panel it sits on, beside a picture clear of it",
         [&](engine::GameObject* s) {
             // The icon spans -282 to -218 and the text's box -160 to 240, so they stay apart,
             // while the panel under both is no fault.
             engine::GameObject* box = Picture(s, "Panel", {0, 0}, {600, 300}, panel)->gameObject();
             Picture(box, "Icon", {-250, 0}, {64, 64}, panel, "builtin/coin");
             Label(box, "Text", {40, 0}, {400, 60}, "1.00K");
         },
         {}},
        {"a name tag on its badge over a picture",
         [&](engine::GameObject* s) {
             // The tag comes after the icon, so it is drawn over it. Vertically the icon reaches
             // from -42 to 42 and the tag from 25 to 55; they do overlap, but the opaque tag lies
             // between the icon and the text.
             Picture(s, "Icon", {0, 0}, {84, 84}, panel, "builtin/ticket");
             engine::GameObject* tag =
                 Picture(s, "Tag", {0, 40}, {112, 30}, {0.2f, 0.4f, 0.7f, 1})->gameObject();
             Label(tag, "Text", {0, 0}, {112, 30}, "Gate 1", 18);
         },
         {}},
        {"a picture drawn over the tag's text",
         [&](engine::GameObject* s) {
             // The same shapes as in the case before with the icon made last. It is now drawn over
             // the tag's text, so the order alone turns a pass into a fault.
             engine::GameObject* tag =
                 Picture(s, "Tag", {0, 40}, {112, 30}, {0.2f, 0.4f, 0.7f, 1})->gameObject();
             Label(tag, "Text", {0, 0}, {112, 30}, "Gate 1", 18);
             Picture(s, "Icon", {0, 0}, {84, 84}, panel, "builtin/ticket");
         },
         {"overlaps Screen/Icon"}},
        {"a word wider than its box",
         [&](engine::GameObject* s) {
             // The box is 60 wide but its parent is the 720 wide screen, so the word leaves the
             // box without leaving the parent, and one fault is expected.
             Label(s, "Text", {0, 0}, {60, 60}, "Einstellungen");
         },
         {"overflows its box"}},
        {"a label running out of its button",
         [&](engine::GameObject* s) {
             engine::GameObject* button = Picture(s, "Button", {0, 0}, {120, 60}, panel)->gameObject();
             // The label's box is as large as the button, so leaving one means leaving the other,
             // and both faults are expected in this order. Best fit is on but may only go from 30
             // down to 28, which is not enough for this word.
             engine::Text* t = Label(button, "Text", {0, 0}, {120, 60}, "Impostazioni");
             t->set_resizeTextForBestFit(true);
             t->set_resizeTextMinSize(28);
             t->set_resizeTextMaxSize(30);
         },
         {"overflows its box", "runs out of its parent"}},
        {"a text on a panel past the screen's edge",
         [&](engine::GameObject* s) {
             // The panel spans 250 to 450 while the screen ends at 360. The text is centred at
             // 350, within its box and its panel, so the screen's edge is the only thing it
             // crosses.
             engine::GameObject* box = Picture(s, "Panel", {350, 0}, {200, 100}, panel)->gameObject();
             Label(box, "Text", {0, 0}, {200, 60}, "Zoo");
         },
         {"runs off the screen"}},
        {"two texts over each other",
         [&](engine::GameObject* s) {
             // The boxes are shifted by only 20 and 10, so the lines cross. The pair gives one
             // fault, not one for each text.
             Label(s, "A", {0, 0}, {300, 60}, "one hundred");
             Label(s, "B", {20, 10}, {300, 60}, "two hundred");
         },
         {"overlaps the text"}},
        {"a text over the icon beside it",
         [&](engine::GameObject* s) {
             engine::GameObject* box = Picture(s, "Panel", {0, 0}, {600, 300}, panel)->gameObject();
             // The icon spans -112 to -48. The text is centred at 0, so it reaches the icon once
             // it is more than 96 wide, though its own 400 wide box still holds it.
             Picture(box, "Icon", {-80, 0}, {64, 64}, panel, "builtin/coin");
             Label(box, "Text", {0, 0}, {400, 60}, "270/phút 270/phút");
         },
         {"overlaps Screen/Panel/Icon"}},
        {"best fit shrinks a long label into its button",
         [&](engine::GameObject* s) {
             // The same word as in the case that runs out of its button, but here it may shrink to
             // 12, which lets it fit the 170 wide box. The checks therefore have to measure the
             // shrunken size, not the nominal 30.
             engine::GameObject* button = Picture(s, "Button", {0, 0}, {190, 64}, panel)->gameObject();
             engine::Text* t = Label(button, "Text", {0, 0}, {170, 64}, "Impostazioni", 30);
             t->set_resizeTextForBestFit(true);
             t->set_resizeTextMinSize(12);
             t->set_resizeTextMaxSize(30);
         },
         {}},
    };
    engine::TextRasterizer fonts(renderer_, engine::FontChain::ForLocale("en"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* screen = Screen();
        c.build(screen);
        const std::vector<std::string> faults =
            layoutcheck::CheckTexts(Layout(fonts, screen->transform()), "");
        // The counts must agree before the loop, which uses the same index for both lists. An
        // unexpected extra fault fails here too.
        ASSERT_EQ(faults.size(), c.faultsContaining.size()) << ::testing::PrintToString(faults);
        for (size_t i = 0; i < faults.size(); ++i)
            EXPECT_THAT(faults[i], ::testing::HasSubstr(c.faultsContaining[i]));
        // Each case gets its own tree, so nothing left over from one can overlap the next.
        engine::Object::Destroy(screen);
    }
}

TEST_F(PageTemplatesLayoutTest, TheContrastCheckMeasuresTheTextAgainstWhatIsDrawnBehindIt) {
    struct Case {
        const char* name;
        engine::Color text;
        engine::Color behind;  // a panel under the text; alpha 0 for none
        bool readable;
    };
    // Transparency is what the later rows test. Black at 0.2 over the path turns its red of 0.82
    // into about 0.66, still too light for white text. Black text at alpha 0.3 over white comes
    // out as a 0.7 grey, so the text's own alpha has to count as well.
    const std::vector<Case> cases = {
        {"black on white", {0, 0, 0, 1}, {1, 1, 1, 1}, true},
        {"white on dark blue", {1, 1, 1, 1}, {0.1f, 0.15f, 0.2f, 1}, true},
        // Light grey on white is about 2:1, the loading percentage as it was.
        {"light grey on white", {0.6f, 0.6f, 0.6f, 1}, {1, 1, 1, 1}, false},
        {"white on a faint veil over the path", {1, 1, 1, 1}, {0, 0, 0, 0.2f}, false},
        {"white straight on the grass", {1, 1, 1, 1}, {0, 0, 0, 0}, false},
        {"a text faded to half over white", {0, 0, 0, 0.3f}, {1, 1, 1, 1}, false},
    };
    // The two ends of the scale. The small tolerance allows for floating point rounding.
    EXPECT_NEAR(layoutcheck::ContrastRatio({0, 0, 0, 1}, {1, 1, 1, 1}), 21.0, 1e-6);
    EXPECT_NEAR(layoutcheck::ContrastRatio({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}), 1.0, 1e-6);
    engine::TextRasterizer fonts(renderer_, engine::FontChain::ForLocale("en"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* screen = Screen();
        // The panel is the label's parent and larger than it, so it lies behind the whole text.
        // With alpha 0 it adds nothing, and the grounds are what the text is measured against.
        engine::GameObject* holder = Picture(screen, "Panel", {0, 0}, {600, 200}, c.behind)->gameObject();
        Label(holder, "Text", {0, 0}, {500, 80}, "Loading 50%")->set_color(c.text);
        const auto faults =
            layoutcheck::CheckContrast(Layout(fonts, screen->transform()), "", kGrounds, kMinimumContrast);
        EXPECT_EQ(faults.empty(), c.readable) << ::testing::PrintToString(faults);
        engine::Object::Destroy(screen);
    }
}

// The page data each page is shown with; a page shown with several is laid out once for each.
std::vector<std::any> DataFor(const std::string& page) {
    // The values are real std::string objects, since the label made from them later asks the
    // std::any for exactly that type; a bare literal would be stored as a const char*.
    static const std::map<std::string, std::vector<std::any>> data = {
        {"UIAdvertTouristPage",
         {std::string("TouristButton"), std::string("VisitButton"), std::string("TicketButton"),
          std::string("FreeItemButton")}},
        {"UIAdvertActivityPage", {std::string("AdvertButton")}},
        {"UISettingsPage", {std::string("SettingsButton")}},
        {"UIZooPage", {std::string("1001")}},
        {"UIBuildOpenPage", {std::string("1002")}},
        {"UIShowException", {std::string("std::runtime_error: the saved game could not be written")}},
    };
    auto it = data.find(page);
    // A page not listed gets one empty value rather than an empty list, so the loop over the data
    // still lays it out once.
    return it == data.end() ? std::vector<std::any>{std::any{}} : it->second;
}

// What a page shows at times besides what it shows when it opens: the main screen's timed boost
// offers and the badges of running boosts.
void ShowEverything(UIPage* page) {
    // Call it after the page has opened and before it is measured. Other pages are left as they
    // are.
    if (page->name != "UIMainPage") return;
    for (const char* path :
         {"SetMainShow/TipsButtonGroup/TouristButton", "SetMainShow/TipsButtonGroup/VisitButton",
          "SetMainShow/TipsButtonGroup/TicketButton", "SetMainShow/LowerButtonGroup/BuffTimeTips_1",
          "SetMainShow/LowerButtonGroup/BuffTimeTips_2", "SetMainShow/LowerButtonGroup/X2TimeTips"})
        if (engine::Transform* t = page->sceneTransform->Find(path)) t->gameObject()->SetActive(true);
}

// In each language the pages are shown first and note which templates they used; the remaining
// templates are then laid out bare. Faults and counts are gathered over the whole run and judged
// at the end.
TEST_F(PageTemplatesLayoutTest, EveryTemplateFitsItsTextsAndReadsInEveryLanguage) {
    const auto& locales = engine::LocalizationSettings::AvailableLocales().Locales();
    ASSERT_EQ(locales.size(), 14u);
    // The codes are copied out because each language restarts the world, and the loop must not
    // hold on to locale objects across that.
    std::vector<std::string> codes;
    for (const engine::Locale* l : locales)
        codes.push_back(l->Code());

    // Every template of the pages' folder, by its resource path in lower case.
    std::set<std::string> templates;
    for (const auto& f :
         std::filesystem::directory_iterator(std::string(ZOO_DEFAULT_CONTENT_DIR) + "/uiprefab")) {
        // The 12 characters cut off are ".prefab.json", so UIZooPage.prefab.json becomes
        // "uiprefab/uizoopage". Files with another ending are passed over.
        const std::string name = f.path().filename().string();
        if (name.ends_with(".prefab.json"))
            templates.insert("uiprefab/" + Lower(name.substr(0, name.size() - 12)));
    }
    // A wrong or nearly empty folder would otherwise let the test pass with little checked.
    ASSERT_GE(templates.size(), 20u);

    std::vector<std::string> faults;
    std::map<std::string, int> laidOut;  // template -> languages it was laid out in
    int texts = 0;
    auto check = [&](engine::TextRasterizer& fonts, engine::Transform* root, const std::string& label,
                     const std::string& templ) {
        // The tree is laid out once and both checks read that result, so they judge the same
        // positions and sizes. Of the things drawn, only those with a text are counted.
        const Layout layout(fonts, root);
        for (const auto& d : layout.drawn())
            texts += d.text != nullptr;
        for (std::string& f : layoutcheck::CheckTexts(layout, label))
            faults.push_back(std::move(f));
        for (std::string& f : layoutcheck::CheckContrast(layout, label, kGrounds, kMinimumContrast))
            faults.push_back(std::move(f));
        ++laidOut[templ];
    };

    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        // The restart comes first in each round, so pages and settings left from the previous
        // language cannot affect this one. The rasterizer then gets that language's own fonts.
        Restart(code);
        engine::TextRasterizer fonts(renderer_, engine::FontChain::ForLocale(code));
        // Kept per language, so the bare templates are laid out again in each one.
        std::set<std::string> shown;
        // The game's pages, as the game shows them.
        for (const UIPageCatalog::Entry& e : UIPageCatalog::Pages()) {
            if (e.className.find("::") != std::string::npos) continue;  // the tests' own pages
            // The path is read from a page instance and lowered to match the keys in the set. A
            // page whose template is not in the folder is skipped.
            const std::string templ = Lower(e.make()->uiPath);
            if (!templates.count(templ)) continue;
            for (const std::any& data : DataFor(e.pageName)) {
                // Each data value gets a newly made page, so what is measured was set up for that
                // value.
                PageMgr::ShowPage(e.pageName, std::shared_ptr<UIPage>(e.make()), data);
                // Past the pages' opening animations.
                Frames(40);
                UIPage* page = PageMgr::FindPage(e.pageName);
                ASSERT_NE(page, nullptr) << e.pageName;
                ASSERT_TRUE(page->sceneTransform) << e.pageName;
                ShowEverything(page);
                std::string label = e.pageName + " [" + code + "]";
                // The pointer form of any_cast gives null for an empty value instead of throwing,
                // so pages without data keep the plain label.
                if (const std::string* s = std::any_cast<std::string>(&data)) label += " (" + *s + ")";
                check(fonts, page->sceneTransform.get(), label, templ);
                // Shown again while open, a page keeps what it set up for the first data.
                PageMgr::ClosePage(page);
                // Gives the closing page time to finish before the next one is shown.
                Frames(30);
            }
            shown.insert(templ);
            engine::Debug::Log("laid out " + e.pageName);
        }
        // Templates no page shows by itself, bare over the screen with their keys looked up.
        for (const std::string& templ : templates) {
            if (shown.count(templ)) continue;
            engine::GameObject* tmpl = engine::Resources::LoadTemplate(templ);
            ASSERT_NE(tmpl, nullptr) << templ;
            engine::GameObject* screen = Screen();
            // A copy is placed under the screen and filled in, so the loaded template is not the
            // object being changed. It is switched on explicitly, whatever state it came in.
            engine::GameObject* view = engine::Engine::Get().Instantiate(tmpl, screen->transform(), false);
            view->SetActive(true);
            UIPage::GetTransTemplateAllTextShow(view->transform(), false, "");
            // No page is opened here, so there is no opening animation to wait out and one frame
            // is enough.
            Frames(1);
            check(fonts, screen->transform(), templ + " [" + code + "]", templ);
            engine::Object::Destroy(screen);
        }
    }
    // All faults go into one message, so a single run shows the problems of every language
    // together.
    std::string listed;
    for (const std::string& f : faults)
        listed += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << listed;
    // At least 14 rather than exactly 14, because a page shown with several data values adds one
    // for each. A template that was never laid out reads as 0 here and fails.
    for (const std::string& templ : templates)
        EXPECT_GE(laidOut[templ], 14) << templ << " laid out in every language";
    // The floor is 2100 texts over the 14 languages. It catches pages that open without their
    // texts, which the fault list alone would let pass.
    EXPECT_GE(texts, 14 * 150) << "the pages' texts are there to measure";
}

}  // namespace
