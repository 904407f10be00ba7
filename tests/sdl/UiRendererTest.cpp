#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include "TempDir.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

#include "engine/core/PngWriter.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/localization/StringTableCollection.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/TextRasterizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class UiRendererTest : public ::testing::Test {
  protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
    const testsupport::TempDir shots_{"zoo-ui-render"};

    std::vector<uint8_t> Shoot(SdlPlatform& p, const std::string& name) {
        p.RenderFrame();
        std::string file = shots_.File(name);
        EXPECT_TRUE(p.SaveScreenshot(file));
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), {});
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(PngWriter::Decode(png, w, h, rgba));
        return rgba;
    }
    static std::array<int, 3> At(const std::vector<uint8_t>& rgba, int width, int x, int y) {
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    // A node with a rect transform under `parent`, anchored in the parent's middle.
    GameObject* Node(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
        nlohmann::json node = {{"name", name},
                               {"rect",
                                {{"anchorMin", {0.5, 0.5}},
                                 {"anchorMax", {0.5, 0.5}},
                                 {"anchoredPosition", {pos.x, pos.y}},
                                 {"sizeDelta", {size.x, size.y}}}}};
        return Engine::Get().Place(Engine::Get().BuildDetached(node, "test"),
                                   parent ? parent->transform() : nullptr);
    }
    GameObject* CanvasRoot(int order) {
        GameObject* go = Node("Canvas" + std::to_string(order), nullptr, {0, 0}, {0, 0});
        go->AddComponent<Canvas>()->set_sortingOrder(order);
        go->AddComponent<CanvasScaler>();
        return go;
    }
};

TEST_F(UiRendererTest, ImagesDrawInSortingThenHierarchyOrderAndFillsCut) {
    std::string err;
    auto p = SdlPlatform::CreateHeadless(540, 960, err);
    ASSERT_NE(p, nullptr) << err;
    GameObject* top = CanvasRoot(10);
    GameObject* bottom = CanvasRoot(0);
    Node("Red", bottom, {0, 0}, {400, 400})->AddComponent<Image>()->set_color({1, 0, 0, 1});
    Node("Green", top, {0, 0}, {100, 100})->AddComponent<Image>()->set_color({0, 1, 0, 1});
    auto* bar = Node("Bar", bottom, {0, -400}, {400, 50})->AddComponent<Image>();
    bar->set_color({0, 0, 1, 1});
    bar->set_type(Image::Type::Filled);
    bar->set_fillMethod(Image::FillMethod::Horizontal);
    bar->set_fillAmount(0.5f);
    Canvas::ForceUpdateCanvases();
    auto rgba = Shoot(*p, "ui.png");
    auto centre = At(rgba, 540, 270, 480);
    EXPECT_GT(centre[1], 200) << "the higher canvas is drawn last";
    auto red = At(rgba, 540, 270 + 100, 480);
    EXPECT_GT(red[0], 200);
    // The bar spans 400 reference units (300 px at this scale) around the centre; half is filled.
    int barY = 480 + static_cast<int>(400 * 0.75f);
    EXPECT_GT(At(rgba, 540, 270 - 100, barY)[2], 200);
    EXPECT_LT(At(rgba, 540, 270 + 100, barY)[2], 100) << "the unfilled half shows the background";
}

// Shapes wholly off the screen are passed over; those reaching across any edge still draw their
// part, radial fills too.
TEST_F(UiRendererTest, ImagesAcrossTheScreensEdgesDrawTheirPart) {
    std::string err;
    auto p = SdlPlatform::CreateHeadless(540, 960, err);
    ASSERT_NE(p, nullptr) << err;
    GameObject* canvas = CanvasRoot(0);
    // The screen is 720 × 1280 units around the middle, 0.75 px each.
    struct Case {
        const char* name;
        Vector2 position;
        bool radial;
        int x, y;  // a pixel the image covers
    };
    const std::vector<Case> cases = {
        {"across the left edge", {-360, 0}, false, 3, 480},
        {"across the right edge", {360, 0}, false, 536, 480},
        {"across the top edge", {0, 640}, false, 270, 3},
        {"across the bottom edge", {0, -640}, false, 270, 956},
        {"radial across the left edge", {-380, 300}, true, 3, 480 - 225},
        {"wholly off the screen", {-600, -300}, false, -1, -1},
    };
    for (const Case& c : cases) {
        auto* image = Node(c.name, canvas, c.position, {100, 100})->AddComponent<Image>();
        image->set_color({1, 0, 0, 1});
        if (c.radial) {
            image->set_type(Image::Type::Filled);
            image->set_fillMethod(Image::FillMethod::Radial360);
            image->set_fillAmount(1.0f);
        }
    }
    Canvas::ForceUpdateCanvases();
    const auto rgba = Shoot(*p, "edges.png");
    int red = 0;
    for (size_t i = 0; i < rgba.size(); i += 4)
        red += rgba[i] > 200 && rgba[i + 1] < 60 ? 1 : 0;
    for (const Case& c : cases) {
        if (c.x >= 0) {
            EXPECT_GT(At(rgba, 540, c.x, c.y)[0], 200) << c.name;
        }
    }
    // Four half squares of 75 px and the part of a disc that reaches in.
    EXPECT_GT(red, 4 * 37 * 75 + 500);
}

// Texts reaching across an edge of the screen still draw the part that is on it.
TEST_F(UiRendererTest, TextsAcrossTheScreensEdgesDrawTheirPart) {
    std::string err;
    auto p = SdlPlatform::CreateHeadless(540, 960, err);
    ASSERT_NE(p, nullptr) << err;
    GameObject* canvas = CanvasRoot(0);
    struct Case {
        const char* name;
        Vector2 position;
        SDL_Rect strip;  // pixels along the edge
    };
    const std::vector<Case> cases = {
        {"left", {-360, 0}, {0, 400, 12, 160}},
        {"right", {360, 0}, {528, 400, 12, 160}},
        {"top", {0, 640}, {150, 0, 240, 12}},
        {"bottom", {0, -640}, {150, 948, 240, 12}},
    };
    for (const Case& c : cases) {
        auto* text = Node(c.name, canvas, c.position, {300, 120})->AddComponent<Text>();
        text->set_text("WWWW");
        text->set_fontSize(80);
        text->set_alignment(TextAnchor::MiddleCenter);
        text->set_color({1, 1, 1, 1});
    }
    Canvas::ForceUpdateCanvases();
    const auto rgba = Shoot(*p, "text-edges.png");
    for (const Case& c : cases) {
        int lit = 0;
        for (int y = c.strip.y; y < c.strip.y + c.strip.h; ++y)
            for (int x = c.strip.x; x < c.strip.x + c.strip.w; ++x)
                lit += At(rgba, 540, x, y)[1] > 200 ? 1 : 0;
        EXPECT_GT(lit, 20) << c.name;
    }
}

// A button's colour transition tints its picture as it is drawn: untouched when it can be worked,
// the disabled grey (darker and see-through) when it cannot, by itself or by a canvas group above.
TEST_F(UiRendererTest, ButtonsThatCannotBeWorkedAreDrawnGreyedOut) {
    std::string err;
    auto p = SdlPlatform::CreateHeadless(540, 960, err);
    ASSERT_NE(p, nullptr) << err;
    GameObject* root = CanvasRoot(0);
    Node("Backdrop", root, {0, 0}, {720, 1280})->AddComponent<Image>()->set_color({0, 0, 0, 1});
    auto button = [&](const std::string& name, float x) {
        GameObject* go = Node(name, root, {x, 0}, {160, 160});
        go->AddComponent<Image>()->set_color({0.2f, 0.8f, 0.2f, 1});
        return go->AddComponent<Button>();
    };
    button("On", -240);
    Button* off = button("Off", 0);
    off->set_interactable(false);
    Button* grouped = button("Grouped", 240);
    grouped->gameObject()->AddComponent<CanvasGroup>()->set_interactable(false);
    Engine::Get().Step(1.0 / 60.0);
    Canvas::ForceUpdateCanvases();
    auto rgba = Shoot(*p, "tint.png");
    const auto normal = At(rgba, 540, 270 - 180, 480);
    EXPECT_GT(normal[1], 190) << "a button that works keeps its colour";
    for (int x : {270, 270 + 180}) {
        SCOPED_TRACE(x);
        const auto grey = At(rgba, 540, x, 480);
        // 0.8 green × 0.78 disabled grey at half alpha over black: about 80.
        EXPECT_LT(grey[1], 110);
        EXPECT_GT(grey[1], 50);
    }
    off->set_interactable(true);
    auto again = Shoot(*p, "tint-again.png");
    EXPECT_GT(At(again, 540, 270, 480)[1], 190) << "enabled again, it is drawn in its colour again";
}

// A sprite without a file that names a picture draws the picture's shapes, not a flat square: a
// star leaves its box's corners empty and fills its middle.
TEST_F(UiRendererTest, PictureSpritesDrawTheirShapes) {
    std::string err;
    auto p = SdlPlatform::CreateHeadless(540, 960, err);
    ASSERT_NE(p, nullptr) << err;
    GameObject* root = CanvasRoot(0);
    Node("Backdrop", root, {0, 0}, {720, 1280})->AddComponent<Image>()->set_color({0, 0, 0, 1});
    auto* star = Node("Star", root, {-160, 0}, {200, 200})->AddComponent<Image>();
    star->set_sprite(Sprite::Named("builtin/star"));
    auto* plain = Node("Plain", root, {160, 0}, {200, 200})->AddComponent<Image>();
    plain->set_sprite(Sprite::Named("UIAtlas/NoSuchPicture"));
    plain->set_color({0, 0, 1, 1});
    Canvas::ForceUpdateCanvases();
    auto rgba = Shoot(*p, "pictures.png");
    // The star's box spans 150 px around (150, 480); the plain one around (390, 480).
    const auto middle = At(rgba, 540, 150, 475);
    EXPECT_GT(middle[0], 200);
    EXPECT_GT(middle[1], 150) << "the star's yellow face";
    for (auto [x, y] : {std::pair{80, 410}, std::pair{220, 410}, std::pair{80, 550}, std::pair{220, 550}})
        EXPECT_LT(At(rgba, 540, x, y)[0], 40) << "the corners of the star's box stay empty";
    EXPECT_GT(At(rgba, 540, 330, 415)[2], 200) << "a sprite with no picture draws as its flat colour";
}

// A canvas made during a frame (a page root built this frame) has its scaler set up after it was
// first laid out; it is drawn at the scaler's size, not a frame later.
TEST_F(UiRendererTest, ACanvasMadeThisFrameIsDrawnLaidOut) {
    std::string err;
    auto p = SdlPlatform::CreateHeadless(540, 960, err);
    ASSERT_NE(p, nullptr) << err;
    GameObject* root = CanvasRoot(0);
    auto* scaler = root->GetComponent<CanvasScaler>();
    scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->set_scaleFactor(0.5f);
    Node("Red", root, {0, 0}, {400, 400})->AddComponent<Image>()->set_color({1, 0, 0, 1});
    auto rgba = Shoot(*p, "fresh.png");
    // 400 units are 200 px at half scale: 120 px from the centre is outside the square.
    EXPECT_GT(At(rgba, 540, 270 + 90, 480)[0], 200);
    EXPECT_LT(At(rgba, 540, 270 + 120, 480)[0], 100);
}

TEST_F(UiRendererTest, TextsAreDrawnInEveryScript) {
    std::string err;
    auto p = SdlPlatform::CreateHeadless(540, 960, err);
    ASSERT_NE(p, nullptr) << err;
    GameObject* canvas = CanvasRoot(0);
    auto* t = Node("Label", canvas, {0, 0}, {600, 200})->AddComponent<Text>();
    t->set_text("Zoo Зоопарк 动物园 동물원");
    t->set_fontSize(40);
    t->set_color({1, 1, 1, 1});
    t->set_alignment(TextAnchor::MiddleCenter);
    Canvas::ForceUpdateCanvases();
    auto rgba = Shoot(*p, "text.png");
    int lit = 0;
    for (int y = 380; y < 580; ++y)
        for (int x = 0; x < 540; ++x)
            lit += At(rgba, 540, x, y)[0] > 128;
    EXPECT_GT(lit, 1500) << "glyphs were drawn";
    int outside = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 540; ++x)
            outside += At(rgba, 540, x, y)[0] > 128;
    EXPECT_EQ(outside, 0);
}

// The texts' faces follow the selected language; after a change of language texts still draw (the
// rasteriser of the old language, destroyed after the new one was made, used to close the font
// library under it).
TEST_F(UiRendererTest, TextsStillDrawAfterTheLanguageChanges) {
    std::string err;
    auto p = SdlPlatform::CreateHeadless(540, 960, err);
    ASSERT_NE(p, nullptr) << err;
    std::vector<StringTableCollection> collections;
    collections.push_back(StringTableCollection::FromCsv("LocalizationTable", "key,en,de,ja\nA,a,b,c\n"));
    LocalizationSettings::Initialize(std::move(collections));
    auto* t = Node("Label", CanvasRoot(0), {0, 0}, {600, 200})->AddComponent<Text>();
    t->set_fontSize(40);
    t->set_color({1, 1, 1, 1});
    t->set_alignment(TextAnchor::MiddleCenter);
    for (const char* code : {"en", "de", "ja", "en"}) {
        SCOPED_TRACE(code);
        LocalizationSettings::SetSelectedLocale(LocalizationSettings::AvailableLocales().FindExact(code));
        t->set_text(std::string("Zoo ") + code + " 動物園");
        auto rgba = Shoot(*p, std::string("locale-") + code + ".png");
        int lit = 0;
        for (int y = 380; y < 580; ++y)
            for (int x = 0; x < 540; ++x)
                lit += At(rgba, 540, x, y)[0] > 128;
        EXPECT_GT(lit, 800) << "glyphs were drawn";
    }
    LocalizationSettings::Reset();
}

}  // namespace

namespace {

TEST_F(UiRendererTest, CanvasesOfEqualOrderDrawInTheOrderTheyWereMade) {
    std::string err;
    auto p = SdlPlatform::CreateHeadless(540, 960, err);
    ASSERT_NE(p, nullptr) << err;
    struct Layer {
        int order;
        float size;
        Color color;
    };
    // Made in this order; drawn by order, equal orders as made: blue, then red, then green.
    const std::vector<Layer> layers = {
        {5, 400, {1, 0, 0, 1}}, {5, 100, {0, 1, 0, 1}}, {0, 1200, {0, 0, 1, 1}}};
    for (size_t i = 0; i < layers.size(); ++i) {
        GameObject* canvas = CanvasRoot(layers[i].order);
        canvas->set_name("Layer" + std::to_string(i));
        Node("Fill", canvas, {0, 0}, {layers[i].size, layers[i].size})
            ->AddComponent<Image>()
            ->set_color(layers[i].color);
    }
    Canvas::ForceUpdateCanvases();
    auto rgba = Shoot(*p, "orders.png");
    EXPECT_GT(At(rgba, 540, 270, 480)[1], 200) << "green, made after red at the same order, on top";
    EXPECT_GT(At(rgba, 540, 270 + 100, 480)[0], 200) << "red over the lower blue";
    EXPECT_GT(At(rgba, 540, 20, 480)[2], 200) << "blue, the lowest order, under both";
    EXPECT_EQ(p->uiRenderer().lastGraphicCount(), 3u);
}

// What each component is decides how it draws: a mask clips what lies below it (not a graphic
// beside it), a nested canvas that sorts itself draws in its own turn, a disabled graphic not at
// all, and a graphic added to a node already drawn draws from the next frame.
TEST_F(UiRendererTest, MasksNestedCanvasesAndDisabledGraphicsDrawAsTheirKindAsks) {
    std::string err;
    auto p = SdlPlatform::CreateHeadless(540, 960, err);
    ASSERT_NE(p, nullptr) << err;
    GameObject* canvas = CanvasRoot(0);
    GameObject* frame = Node("Frame", canvas, {0, 0}, {200, 200});
    frame->AddComponent<RectMask2D>();
    frame->AddComponent<Image>()->set_color({0, 0, 1, 1});
    Node("Wide", frame, {0, 0}, {600, 100})->AddComponent<Image>()->set_color({1, 0, 0, 1});
    GameObject* popup = Node("Popup", canvas, {0, 300}, {100, 100});
    auto* own = popup->AddComponent<Canvas>();
    own->set_overrideSorting(true);
    own->set_sortingOrder(5);
    popup->AddComponent<Image>()->set_color({0, 1, 0, 1});
    Node("Cover", canvas, {0, 300}, {100, 100})->AddComponent<Image>()->set_color({1, 1, 0, 1});
    GameObject* off = Node("Off", canvas, {0, -300}, {100, 100});
    off->AddComponent<Image>()->set_enabled(false);
    Canvas::ForceUpdateCanvases();
    auto rgba = Shoot(*p, "kinds.png");
    // 0.75 px a unit: the frame is 150 px wide around x 270.
    EXPECT_GT(At(rgba, 540, 270 + 50, 480)[0], 200) << "the wide image inside the mask";
    EXPECT_LT(At(rgba, 540, 270 + 150, 480)[0], 50) << "the wide image is cut at the mask";
    EXPECT_GT(At(rgba, 540, 270 + 50, 480 + 60)[2], 200) << "the mask's own image is drawn";
    const auto top = At(rgba, 540, 270, 480 - 225);
    EXPECT_GT(top[1], 200);
    EXPECT_LT(top[0], 50) << "the nested canvas sorts over the later sibling";
    EXPECT_LT(At(rgba, 540, 270, 480 + 225)[0], 50) << "a disabled image draws nothing";

    off->AddComponent<Image>()->set_color({1, 0, 1, 1});
    rgba = Shoot(*p, "kinds-added.png");
    const auto added = At(rgba, 540, 270, 480 + 225);
    EXPECT_GT(added[0], 200);
    EXPECT_GT(added[2], 200) << "an image added to a drawn node";
}

// Texture and size caches are keyed by everything that shapes a text: a text that changes, or
// fits itself to its box anew, draws like it does on a fresh renderer.
TEST_F(UiRendererTest, ChangedTextsDrawLikeOnAFreshRenderer) {
    std::string err;
    auto kept = SdlPlatform::CreateHeadless(540, 960, err);
    ASSERT_NE(kept, nullptr) << err;
    GameObject* canvas = CanvasRoot(0);
    auto* fitted = Node("Fitted", canvas, {0, 200}, {300, 60})->AddComponent<Text>();
    fitted->set_resizeTextForBestFit(true);
    fitted->set_resizeTextMinSize(10);
    fitted->set_resizeTextMaxSize(60);
    fitted->set_color({1, 1, 1, 1});
    auto* wrapped = Node("Wrapped", canvas, {0, -200}, {300, 300})->AddComponent<Text>();
    wrapped->set_horizontalOverflow(HorizontalWrapMode::Wrap);
    wrapped->set_fontSize(30);
    wrapped->set_color({1, 1, 1, 1});
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"Zoo", "A short line"},
        {"Quorvane Zoo opens its gates", "A longer line that has to wrap over more than one row"},
        {"Zoo", "Зоопарк 动物园 동물원 and more words to wrap"},
    };
    for (const auto& [fit, wrap] : texts) {
        SCOPED_TRACE(fit);
        fitted->set_text(fit);
        wrapped->set_text(wrap);
        Canvas::ForceUpdateCanvases();
        auto again = Shoot(*kept, "kept-text.png");
        auto fresh = SdlPlatform::CreateHeadless(540, 960, err);
        ASSERT_NE(fresh, nullptr) << err;
        EXPECT_TRUE(again == Shoot(*fresh, "fresh-text.png")) << "the kept renderer's picture differs";
    }
}

}  // namespace

namespace {

// Wrapped text breaks before the word that would cross the width, so no line is wider than the
// box when every word fits on its own.
TEST(TextRasterizerTest, WrappedLinesStayWithinTheWidth) {
    ASSERT_EQ(SDL_Init(0), 0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        engine::TextRasterizer text(renderer, engine::FontChain::ForLocale("de"));
        const struct {
            const char* words;
            int lines;
        } cases[] = {
            {"Datenschutzeinstellungen und Werbung", 2},
            {"one two three four five six seven eight nine ten", 0},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.words);
            int longest = 0, lineHeight = 0, w = 0;
            std::string all = c.words;
            for (size_t at = 0; at <= all.size();) {
                size_t end = all.find(' ', at);
                if (end == std::string::npos) end = all.size();
                engine::TextRasterizer::Request word;
                const std::string piece = all.substr(at, end - at);
                word.text = piece;
                word.pixelSize = 30;
                text.Measure(word, w, lineHeight);
                longest = std::max(longest, w);
                at = end + 1;
            }
            engine::TextRasterizer::Request r;
            r.text = all;
            r.pixelSize = 30;
            r.maxWidth = longest + 10;
            int width = 0, height = 0;
            text.Measure(r, width, height);
            EXPECT_LE(width, r.maxWidth);
            EXPECT_GT(height, lineHeight) << "it wrapped";
            if (c.lines > 0) {
                EXPECT_EQ(height, lineHeight * c.lines);
            }
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace

namespace {

// Best fit sets a text at the largest size between its limits whose lines fit the box: a long
// word shrinks even where the text wraps, a text that fits keeps its largest size, one that cannot
// fit comes out at the smallest; without best fit the text keeps its own size.
TEST(TextRasterizerTest, BestFitTakesTheLargestSizeThatFitsTheBox) {
    ASSERT_EQ(SDL_Init(0), 0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        engine::TextRasterizer fonts(renderer, engine::FontChain::ForLocale("de"));
        struct Case {
            const char* text;
            bool bestFit;
            engine::HorizontalWrapMode wrap;
            float boxWidth, boxHeight;
            int expectedSize;  // 0: between the limits and fitting, below the largest
        };
        const std::vector<Case> cases = {
            {"Zoo", true, engine::HorizontalWrapMode::Overflow, 300, 80, 40},
            {"Einstellungen", true, engine::HorizontalWrapMode::Overflow, 150, 64, 0},
            {"Datenschutzeinstellungen", true, engine::HorizontalWrapMode::Wrap, 200, 200, 0},
            {"Datenschutzeinstellungen", true, engine::HorizontalWrapMode::Overflow, 20, 64, 10},
            {"Einstellungen", false, engine::HorizontalWrapMode::Overflow, 50, 64, 26},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            engine::Text text;
            text.set_text(c.text);
            text.set_fontSize(26);
            text.set_resizeTextForBestFit(c.bestFit);
            text.set_resizeTextMinSize(10);
            text.set_resizeTextMaxSize(40);
            text.set_horizontalOverflow(c.wrap);
            const auto f = fonts.Fit(text, c.boxWidth, c.boxHeight, 1.0f, 960);
            if (c.expectedSize != 0) {
                EXPECT_EQ(f.request.pixelSize, c.expectedSize);
                continue;
            }
            EXPECT_LT(f.request.pixelSize, 40);
            EXPECT_GT(f.request.pixelSize, 10);
            EXPECT_LE(f.width, c.boxWidth);
            EXPECT_LE(f.height, c.boxHeight);
            // One size up no longer fits.
            engine::TextRasterizer::Request bigger = f.request;
            ++bigger.pixelSize;
            int w = 0, h = 0;
            fonts.Measure(bigger, w, h);
            EXPECT_TRUE(w > c.boxWidth || h > c.boxHeight) << w << "x" << h;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
