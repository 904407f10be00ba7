// Every text of the building pages fits its box in each of the game's languages, measured with
// the fonts the renderer draws them in: the texts of a new zoo and of one far advanced (long
// numbers, all gates open).
#include <SDL.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/localization/LocalizationSettings.h"
#include "engine/sdl/TextRasterizer.h"
#include "engine/ui/FontChain.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/economy/EconomyTables.h"
#include "ui/PageTestSupport.h"
#include "ui/UIEntryPage.h"
#include "ui/UIParkPage.h"

using namespace pagetest;

namespace {

// Opens the real pages and measures their texts with a TextRasterizer. The 64 × 64 software
// surface exists only because the rasterizer needs a renderer; the pages are not drawn on it.
class BuildingPagesTextFitTest : public GamePageTest {
  protected:
    void SetUp() override {
        GamePageTest::SetUp();
        // The pages' own reference size: a unit of the layout is a pixel.
        engine::Screen::SetSize(720, 1280);
        // Zero starts no SDL subsystem: surfaces and the software renderer work without a video
        // device, so no display is needed.
        ASSERT_EQ(SDL_Init(0), 0);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        // The renderer draws into the surface, so it goes first.
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        GamePageTest::TearDown();
    }
    static PlayerZoo& Zoo() { return GlobalDataManager::GetInstance()->playerData->playerZoo; }

    // The texts under the view that do not fit their boxes, named by page, path and content.
    static void CollectOverflows(engine::TextRasterizer& fonts, const UIPage* page, const std::string& locale,
                                 std::vector<std::string>& out) {
        // The false leaves out inactive texts, so only what the page currently shows is measured.
        for (engine::Text* t : page->sceneObject->GetComponentsInChildren<engine::Text>(false)) {
            if (t->text().empty()) continue;
            auto* rt = dynamic_cast<engine::RectTransform*>(t->transform());
            if (rt == nullptr) continue;
            const engine::Rect box = rt->rect();
            engine::TextRasterizer::Request r;
            r.text = t->text();
            // A best-fit text is measured at the smallest size it may shrink to: one of size 40
            // with a minimum of 20 overflows only if it is too big at 20.
            r.pixelSize = t->resizeTextForBestFit() ? t->resizeTextMinSize() : t->fontSize();
            r.bold = t->fontStyle() == engine::FontStyle::Bold;
            const bool wraps = t->horizontalOverflow() == engine::HorizontalWrapMode::Wrap;
            // A wrapping text gets its box as the line limit; 0 stands for no limit, so the full
            // line width comes back.
            r.maxWidth = wraps ? static_cast<int>(box.width) : 0;
            int w = 0, h = 0;
            fonts.Measure(r, w, h);
            // Text that wraps is judged by height alone, as too many words show up as extra lines;
            // text that does not wrap must fit both ways.
            if ((!wraps && w > box.width) || h > box.height) {
                std::string path = t->gameObject()->name();
                // Parents are put in front until the page's own transform is reached, giving a
                // path such as "Panel/Row/Label".
                for (engine::Transform* p = t->transform()->parent(); p && p != page->sceneTransform.get();
                     p = p->parent())
                    path = p->gameObject()->name() + "/" + path;
                out.push_back(page->name + " [" + locale + "] " + path + " \"" + t->text() +
                              "\": " + std::to_string(w) + "x" + std::to_string(h) + " in " +
                              std::to_string(static_cast<int>(box.width)) + "x" +
                              std::to_string(static_cast<int>(box.height)));
            }
        }
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(BuildingPagesTextFitTest, EveryTextFitsItsBoxInEveryLanguage) {
    const auto& locales = engine::LocalizationSettings::AvailableLocales().Locales();
    ASSERT_EQ(locales.size(), 14u);
    std::vector<std::string> overflows;
    // The new zoo must come first: the advanced values are written into the shared player data and
    // not taken back between passes.
    for (bool advanced : {false, true}) {
        if (advanced) {
            // Sixty-one nines, to get the longest form the pages make of a large amount.
            Zoo().coin = "9" + std::string(60, '9');
            // Levels are set to one below their maximum here and in the gates and parking below,
            // which gives high numbers while an upgrade is still left to show.
            Zoo().entryTicketsLevel = EconomyTables::Ticket(0).lvmax - 1;
            // Cleared before filling, so the list holds exactly the eight gates that numEntryGate
            // states.
            Zoo().entryGateList.clear();
            for (int g = 0; g < 8; ++g)
                Zoo().entryGateList.push_back({g, EconomyTables::Ticket(g).speedmaxlv - 1});
            Zoo().numEntryGate = 8;
            const auto& park = EconomyTables::Parking();
            Zoo().parkingCenterData = {park.lvmax - 1, park.spacemaxlv - 1, park.touristmaxlv - 1};
        }
        for (const engine::Locale* locale : locales) {
            const std::string code = locale->Code();
            SCOPED_TRACE(code);
            SelectLocale(code);
            // Made anew for each language, because the font chain and so the glyph widths depend
            // on it.
            engine::TextRasterizer fonts(renderer_, engine::FontChain::ForLocale(code));
            PageMgr::ShowPage<UIEntryPage>();
            PageMgr::ShowPage<UIParkPage>();
            Frames(1);
            for (UIUpgradePage* page : std::vector<UIUpgradePage*>{PageMgr::GetPage<UIEntryPage>(),
                                                                   PageMgr::GetPage<UIParkPage>()}) {
                ASSERT_NE(page, nullptr);
                // Redrawn so that the texts come from the current zoo and language even if the
                // page was already open from the pass before.
                page->Redraw();
                CollectOverflows(fonts, page, code, overflows);
            }
        }
    }
    // Overflows are gathered over both zoo states and the languages first, so one failing run
    // lists them together.
    EXPECT_THAT(overflows, ::testing::IsEmpty());
}

}  // namespace
