/*
 * Builds a full-screen overlay for the ad being played and keeps it in step with AdsService, which
 * holds the playing state. Sync polls that service, builds the object tree on the first ad, then
 * toggles the root and refreshes the caption. Control goes back through the close button, whose
 * listener calls AdsService::Close; the overlay itself hides at the next Sync. The root and the
 * caption text sit in function-local statics that Build and Sync share.
 */
#include "engine/services/AdsOverlay.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/services/AdsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

Ref<GameObject>& Root() {
    static Ref<GameObject> root;
    return root;
}

Ref<Text>& CaptionText() {
    static Ref<Text> text;
    return text;
}

// Adds the RectTransform itself, so it runs once for each new object. Anchors from {0, 0} to {1,
// 1} stretch with the parent and make the size a difference from it: the caption's -40 in the 520
// by 300 panel leaves 480 by 260.
RectTransform* Place(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size) {
    auto* rt = go->AddComponent<RectTransform>();
    rt->set_anchorMin(anchorMin);
    rt->set_anchorMax(anchorMax);
    rt->set_anchoredPosition(position);
    rt->set_sizeDelta(size);
    return rt;
}

Text* AddText(GameObject* go, const std::string& value, int size) {
    auto* text = go->AddComponent<Text>();
    text->set_text(value);
    text->set_fontSize(size);
    text->set_fontStyle(FontStyle::Bold);
    text->set_alignment(TextAnchor::MiddleCenter);
    text->set_color(Color::white());
    // Labels let pointers through, so the cross does not take the press meant for its button.
    text->set_raycastTarget(false);
    return text;
}

GameObject* Build() {
    GameObject* root = GameObject::Create("AdsOverlay");
    Place(root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* canvas = root->AddComponent<Canvas>();
    canvas->set_renderMode(RenderMode::ScreenSpaceOverlay);
    canvas->set_sortingOrder(AdsOverlay::kSortingOrder);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->set_referenceResolution({720.0f, 1280.0f});
    scaler->set_screenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    root->AddComponent<GraphicRaycaster>();

    // Children draw in creation order, so the shade comes first and the panel and close button lie
    // over it.
    GameObject* shade = GameObject::Create("Shade", root->transform());
    Place(shade, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    shade->AddComponent<Image>()->set_color({0.05f, 0.06f, 0.09f, 0.92f});

    GameObject* panel = GameObject::Create("Panel", root->transform());
    Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {520, 300});
    auto* panelImage = panel->AddComponent<Image>();
    panelImage->set_color({0.16f, 0.19f, 0.26f, 1.0f});
    panelImage->set_raycastTarget(false);

    GameObject* caption = GameObject::Create("Caption", panel->transform());
    Place(caption, {0, 0}, {1, 1}, {0, 0}, {-40, -40});
    CaptionText() = Ref<Text>(AddText(caption, "", 56));

    GameObject* close = GameObject::Create("Close", root->transform());
    Place(close, {1, 1}, {1, 1}, {-70, -70}, {96, 96});
    close->AddComponent<Image>()->set_color({0.3f, 0.33f, 0.4f, 1.0f});
    close->AddComponent<Button>()->onClick().AddListener([] { AdsService::Close(); });
    GameObject* cross = GameObject::Create("Text", close->transform());
    Place(cross, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    AddText(cross, "×", 64);

    Object::DontDestroyOnLoad(root);
    return root;
}

}  // namespace

std::string AdsOverlay::Caption() {
    if (!AdsService::isShowing()) return std::string();
    // Rounded up: 4.2 seconds left reads 5, and 0 appears only once the time has run out.
    const int left = static_cast<int>(std::ceil(AdsService::secondsLeft()));
    return std::string(AdsService::showingRewarded() ? "▶ VIDEO AD" : "AD") + "\n" + std::to_string(left);
}

void AdsOverlay::Sync() {
    const bool showing = AdsService::isShowing();
    // Before the first ad there is nothing to hide, so nothing is built.
    if (!showing && !Root()) return;
    if (!Root()) Root() = Ref<GameObject>(Build());
    GameObject* root = Root().get();
    if (root->activeSelf() != showing) root->SetActive(showing);
    if (!showing || !CaptionText()) return;
    const std::string caption = Caption();
    // The number changes about once a second, so the text is left alone on the frames between.
    if (CaptionText()->text() != caption) CaptionText()->set_text(caption);
}

GameObject* AdsOverlay::current() {
    return Root().get();
}

}  // namespace engine
