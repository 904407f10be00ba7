// Every text of the tutorial dialog fits its box in each of the game's languages, measured with the
// fonts the renderer draws them in: the speaker's name and each step's text in full.
#include <SDL.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "config/guideConfig.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/sdl/TextRasterizer.h"
#include "engine/ui/FontChain.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/PageTestSupport.h"
#include "ui/UIGuidePage.h"

using namespace pagetest;

namespace {

// Pairs the game's page world from GamePageTest with a small software renderer, which the text
// rasterizer needs in order to measure with real fonts.
class GuidePageTextFitTest : public GamePageTest {
  protected:
    void SetUp() override {
        GamePageTest::SetUp();
        // The page's reference size: a unit of the layout is a pixel.
        engine::Screen::SetSize(720, 1280);
        // No SDL subsystem is asked for, so no display is needed. The 64 by 64 surface is there
        // only as the renderer's target; the texts may be far larger, as they are measured and not
        // drawn here.
        ASSERT_EQ(SDL_Init(0), 0);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        // The renderer draws into the surface, so it has to go first.
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        GamePageTest::TearDown();
    }

    // Why the text does not fit its widget's box; empty when it does.
    static std::string Overflow(engine::TextRasterizer& fonts, const engine::Text* widget,
                                const std::string& text) {
        const engine::Rect box = dynamic_cast<engine::RectTransform*>(widget->transform())->rect();
        engine::TextRasterizer::Request r;
        r.text = text;
        // Best fit may shrink a text down to its minimum size, so fitting at that size is enough.
        // A text without best fit has only its own size.
        r.pixelSize = widget->resizeTextForBestFit() ? widget->resizeTextMinSize() : widget->fontSize();
        r.bold = widget->fontStyle() == engine::FontStyle::Bold;
        const bool wraps = widget->horizontalOverflow() == engine::HorizontalWrapMode::Wrap;
        // Only a wrapping text is given the box's width here; the width of one that does not wrap
        // is compared with the box afterwards.
        r.maxWidth = wraps ? static_cast<int>(box.width) : 0;
        int w = 0, h = 0;
        fonts.Measure(r, w, h);
        // For a wrapping text the height decides, since extra words become extra lines. A single
        // line measured 420x40 fails a 400x60 box by its width, and a text wrapped to 380x80 fails
        // it by its height.
        if ((wraps || w <= box.width) && h <= box.height) return {};
        return "\"" + text + "\": " + std::to_string(w) + "x" + std::to_string(h) + " in " +
               std::to_string(static_cast<int>(box.width)) + "x" +
               std::to_string(static_cast<int>(box.height));
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(GuidePageTextFitTest, TheNameAndEveryStepsTextFitInEveryLanguage) {
    const auto& locales = engine::LocalizationSettings::AvailableLocales().Locales();
    ASSERT_EQ(locales.size(), 14u);
    // The page is opened once and lends its boxes to all the languages. The texts come from
    // AcquireData, not from what the widgets show at the moment.
    PageMgr::ShowPage<UIGuidePage>();
    UIGuidePage* page = PageMgr::GetPage<UIGuidePage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->dialogText && page->npcNameText);
    std::vector<std::string> overflows;
    int measured = 0;
    for (const engine::Locale* locale : locales) {
        const std::string code = locale->Code();
        // AcquireData takes only the step, so the language has to be selected before it is called.
        SelectLocale(code);
        engine::TextRasterizer fonts(renderer_, engine::FontChain::ForLocale(code));
        for (int step = 0; step <= UIGuidePage::kEndStep; ++step) {
            const std::optional<std::string> text = UIGuidePage::AcquireData(step);
            if (!text || text->empty()) continue;
            ++measured;
            // Step 0 holds the speaker's name, and the later steps hold what is said.
            const engine::Text* widget = step == 0 ? page->npcNameText.get() : page->dialogText.get();
            if (std::string why = Overflow(fonts, widget, *text); !why.empty())
                overflows.push_back(code + " step " + std::to_string(step) + " " + why);
        }
    }
    // Misfits are gathered over all languages, so one run lists them all. The count below, at
    // least 168, keeps skipped empty steps from making this pass with nothing measured.
    EXPECT_THAT(overflows, ::testing::IsEmpty());
    EXPECT_GE(measured, 14 * 12) << "the texts are there to measure";
}

}  // namespace
