// The enclosure pages' templates on the 720 × 1280 reference screen: every part inside the
// screen, and every text of them fits its box in each of the fourteen languages, drawn with that
// language's fonts at the smallest size the text may shrink to.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "config/animalupConfig.h"
#include "config/buildupConfig.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/localization/CompositeFormat.h"
#include "engine/localization/StringTableCollection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/sdl/TextRasterizer.h"
#include "engine/ui/FontChain.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// The first path is also compared letter for letter, case included, in the text test below.
// Respelling it would silently drop the names and tips that the page writes itself.
const char* const kTemplates[] = {"uiprefab/UINewBuild", "uiprefab/UIBuildOpen", "UIPrefab/UIBuildShow",
                                  "uiprefab/UIReceive"};

// Loads the templates straight from the content folder and lays them out without running the
// pages. The text test therefore has to supply the strings that page code would write.
class EnclosurePagesLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Reset();
        // The content path must be set before Rescan(), which looks for resources under it, and
        // the components must be registered before a template that uses them is loaded.
        engine::Application::set_contentPath(std::string(ZOO_SOURCE_DIR) + "/content");
        engine::Resources::Rescan();
        RegisterGameComponents();
        ASSERT_EQ(SDL_Init(0), 0);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
        // Kept for the whole test, since the language loop walks its tables and looks up each text
        // in them.
        csv_ = std::make_unique<engine::StringTableCollection>(engine::StringTableCollection::LoadCsvFile(
            std::string(ZOO_SOURCE_DIR) + "/content/localization/LocalizationTable.csv"));
    }
    void TearDown() override {
        engine::Engine::Reset();
        // TearDown() runs even when an assertion in SetUp() failed, so either pointer may still be
        // null here. The renderer goes before the surface it draws into.
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    // The template's view laid out on the reference screen.
    static engine::GameObject* View(const char* path) {
        // A template that cannot be loaded gives null, which the tests assert on before using the
        // view.
        engine::GameObject* tmpl = engine::Resources::LoadTemplate(path);
        if (tmpl == nullptr) return nullptr;
        // Every call creates another screen object and leaves it in the engine; it goes with the
        // next Engine::Reset().
        engine::GameObject* screen = engine::GameObject::Create("Screen");
        // The parent needs its size before the view is laid out, because stretched and anchored
        // parts take theirs from it.
        screen->AddComponent<engine::RectTransform>()->set_sizeDelta({720, 1280});
        return engine::Engine::Get().Instantiate(tmpl, screen->transform(), false);
    }
    // x from the left, y from the bottom of the screen.
    static engine::Rect Bounds(const engine::Component* c) {
        // Corner 0 is the bottom left and corner 2 the top right. The screen is centred on the
        // origin, so half its size is added: a corner at (-360, 640) becomes (0, 1280).
        auto corners = dynamic_cast<engine::RectTransform*>(c->transform())->GetWorldCorners();
        return engine::Rect::MinMaxRect(corners[0].x + 360, corners[0].y + 640, corners[2].x + 360,
                                        corners[2].y + 640);
    }
    // Where the text does not fit its box in that language; empty when it fits.
    std::string Misfit(engine::TextRasterizer& raster, const engine::Text& text, const std::string& s) const {
        const engine::Rect box = dynamic_cast<engine::RectTransform*>(text.transform())->rect();
        engine::TextRasterizer::Request r;
        r.text = s;
        // The smallest permitted size is the fair one to test, as a best-fit text may shrink that
        // far before it counts as too big.
        r.pixelSize = text.resizeTextForBestFit() ? text.resizeTextMinSize() : text.fontSize();
        r.maxWidth =
            text.horizontalOverflow() == engine::HorizontalWrapMode::Wrap ? static_cast<int>(box.width) : 0;
        r.bold = text.fontStyle() == engine::FontStyle::Bold;
        int w = 0, h = 0;
        raster.Measure(r, w, h);
        // Half a unit of slack absorbs whole-pixel measuring: in a box 200.5 wide a text of 201
        // passes and one of 202 does not. Width is compared for wrapping texts too.
        if (static_cast<float>(w) <= box.width + 0.5f && static_cast<float>(h) <= box.height + 0.5f)
            return {};
        return "\"" + s + "\" is " + std::to_string(w) + "x" + std::to_string(h) + " in " +
               std::to_string(static_cast<int>(box.width)) + "x" +
               std::to_string(static_cast<int>(box.height));
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::StringTableCollection> csv_;
};

TEST_F(EnclosurePagesLayoutTest, EveryPartLiesWithinTheReferenceScreen) {
    for (const char* path : kTemplates) {
        SCOPED_TRACE(path);
        engine::GameObject* view = View(path);
        ASSERT_NE(view, nullptr);
        // The true includes inactive parts, as a page may switch them on later.
        for (engine::Graphic* g : view->GetComponentsInChildren<engine::Graphic>(true)) {
            // The animal list scrolls sideways under its mask: its cells may lie beyond the screen.
            if (g->transform()->parent() && g->gameObject()->name().rfind("Animal_", 0) == 0) continue;
            // The walk starts at the graphic itself, so the AnimalGroup object is left out along
            // with everything below it.
            bool inList = false;
            for (const engine::Transform* t = g->transform(); t; t = t->parent())
                inList = inList || t->gameObject()->name() == "AnimalGroup";
            if (inList) continue;
            const engine::Rect r = Bounds(g);
            const std::string name = g->gameObject()->name();
            // The same half unit of slack on all four sides keeps float rounding at the screen's
            // edge from failing.
            EXPECT_GE(r.xMin(), -0.5f) << name;
            EXPECT_LE(r.xMax(), 720.5f) << name;
            EXPECT_GE(r.yMin(), -0.5f) << name;
            EXPECT_LE(r.yMax(), 1280.5f) << name;
        }
    }
}

TEST_F(EnclosurePagesLayoutTest, EveryTextFitsItsBoxInEveryLanguage) {
    // Guards the loop below: a table file with a language column missing would otherwise just test
    // fewer languages.
    ASSERT_EQ(csv_->Tables().size(), 14u);
    const Config::buildupConfig& enclosures = Config::buildupConfig::getInstace();
    const Config::animalupConfig& animals = Config::animalupConfig::getInstace();
    for (const auto& table : csv_->Tables()) {
        const std::string code = table->Identifier().Code;
        SCOPED_TRACE(code);
        engine::TextRasterizer raster(renderer_, engine::FontChain::ForLocale(code));
        // A key without a translation is returned as it is, so the bare key gets measured instead
        // of the text being skipped.
        auto local = [&](const std::string& key) { return table->GetLocalizedString(key).value_or(key); };
        for (const char* path : kTemplates) {
            SCOPED_TRACE(path);
            engine::GameObject* view = View(path);
            ASSERT_NE(view, nullptr);
            for (engine::Text* text : view->GetComponentsInChildren<engine::Text>(true)) {
                const std::string name = text->gameObject()->name();
                // The strings this text object may have to show in the current language. It stays
                // empty for literal text without a key, and then nothing is checked.
                std::vector<std::string> shown;
                // A leading '#' marks a localization key: "#Some_Key" is looked up as "Some_Key".
                if (!text->text().empty() && text->text()[0] == '#')
                    shown.push_back(local(text->text().substr(1)));
                // Texts the pages write: the enclosure's name, the animals' names, the locked tip.
                const std::string page = path;
                if (page == "uiprefab/UINewBuild" && name == "TitleText")
                    for (int i = 0; i < enclosures.AllData.Count(); ++i)
                        shown.push_back(local(enclosures.AllData.RowAt(i).buildname));
                // One text object serves any animal, so each name in the table is tried in it.
                if (page == "uiprefab/UINewBuild" && name == "NameText")
                    for (int i = 0; i < animals.AllData.Count(); ++i)
                        shown.push_back(local(animals.AllData.RowAt(i).nametranslate));
                // Only tips under an "Animal_" cell get the formatted sentence. The number 350 and
                // each enclosure's name are filled into the translated pattern, so the longest
                // name is among those measured.
                if (page == "uiprefab/UINewBuild" && name == "TipsText" &&
                    text->transform()->parent()->gameObject()->name().rfind("Animal_", 0) == 0)
                    for (int i = 0; i < enclosures.AllData.Count(); ++i)
                        shown.push_back(engine::CompositeFormat::Format(
                            local("Ui_Text_62"), 350, local(enclosures.AllData.RowAt(i).buildname)));
                for (const std::string& s : shown) {
                    const std::string misfit = Misfit(raster, *text, s);
                    EXPECT_TRUE(misfit.empty()) << name << ": " << misfit;
                }
            }
            // Drops the view and its screen before the next template, so they do not pile up over
            // languages and templates. Pointers into the view are dead from here on; the
            // rasterizer and the tables are not part of the engine state and stay usable.
            engine::Engine::Reset();
            RegisterGameComponents();
        }
    }
}

}  // namespace
