#pragma once
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The parts of one toast: its rectangle, its text and the tweens that move and fade it.
class PromptTextItem {
  public:
    PromptTextItem(engine::RectTransform* rectTransform, engine::Tween tw, engine::Text* text,
                   engine::Tween twColor)
        : rectTransform(rectTransform), tw(std::move(tw)), text(text), twColor(std::move(twColor)) {}

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Tween tw;
    engine::Ref<engine::Text> text;
    engine::Tween twColor;
};

// Floating toasts on the prompt layer of the canvas root: the text fades in, rises, waits, rises
// again, fades out and the toast is destroyed (about 2.7 s). Several run on top of each other.
class PromptText {
  public:
    static constexpr const char* kTemplatePath = "uiprefab/TitleText";

    // The toast text's colour as the template has it.
    engine::Color textColor;
    float ColorTime = 0.1f;

    static PromptText* Instance();
    // A toast with the localised text of the key.
    static void CreatePromptText(const std::string& key);
    // A toast showing the text as it is.
    static void CreatePromptTextPure(const std::string& text);

  private:
    void CreateText(const std::string& text);
    static inline std::unique_ptr<PromptText> instance;
};
