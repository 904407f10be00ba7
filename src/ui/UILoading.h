/*
 * Declares a page that binds its widgets by path, starts the loader as soon as its view is bound
 * and keeps the bar's fill in sliderValue. Progress arrives through the static AddProgress, which
 * hands the amount to SliderValueLoading.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/UIPage.h"
#include "ui/UIViewBinding.h"

// The start-up screen: a progress bar and the version. While it is up, its ticks drive the
// start-up machine.
class UILoading : public UIPage {
  public:
    static constexpr const char* kPageName = "UILoading";

    // These paths serve both ViewBindings and RegistCompent, so a renamed node in the view is
    // changed here once.
    static constexpr const char* kSlider = "Slider";
    static constexpr const char* kAlertText = "AlertText";
    static constexpr const char* kValueText = "Slider/FillArea/ValueText";
    static constexpr const char* kTitle = "title";
    static constexpr const char* kVersionText = "VersionText";

    UILoading();

    // The component type given for a path must match the one RegistCompent asks for at the same
    // path.
    static std::vector<UIViewBinding> ViewBindings() {
        return {UIViewBinding::Of<engine::Slider>(kSlider), UIViewBinding::Of<engine::Text>(kAlertText),
                UIViewBinding::Of<engine::Text>(kValueText), UIViewBinding::Of<engine::Image>(kTitle),
                UIViewBinding::Of<engine::Text>(kVersionText)};
    }

    engine::Ref<engine::Slider> m_Slider;
    engine::Ref<engine::Text> m_AlertText;
    engine::Ref<engine::Text> m_ValueText;
    engine::Ref<engine::Image> m_TitleImage;
    int32_t m_CurCount = 0;
    int32_t m_MaxCount = 0;
    int32_t TableCount = 0;
    int32_t SoundCount = 0;
    int32_t EffectCount = 0;
    int32_t TextureCount = 0;
    engine::Ref<engine::Text> m_VersionText;
    // Fill of the bar as a fraction: starts at 0 and is capped at 1 by SliderValueLoading.
    float sliderValue = 0.0f;

    // Also starts the loading, so binding the view has an effect beyond the widgets.
    void BindView(engine::GameObject* view) override;
    void Refresh() override;
    void Tick(int deltaTimeMS) override;

    void RegistCompent();
    void LoadScene();
    void EditorLoadSceneCallBack();
    void SliderValueLoading(float delta);

    // Adds to the bar of the registered loading page; nothing when there is none.
    static void AddProgress(float delta);
};
