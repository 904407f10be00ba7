/*
 * Puts up toasts: each call clones the template under the canvas root's prompt layer and plays its
 * stages as a chain of callbacks. Each tween or timer starts the next stage when it completes, so
 * nothing here runs per frame. The lambdas are written last stage first because each captures the
 * one that follows it. They outlive the call, so they hold references and test them again before
 * use.
 */
#include "ui/PromptText.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Timer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Debugger.h"
#include "game/core/data/GlobalDataManager.h"
#include "ui/UIRoot.h"

PromptText* PromptText::Instance() {
    if (!instance) instance = std::make_unique<PromptText>();
    return instance.get();
}

void PromptText::CreatePromptText(const std::string& key) {
    I18N* i18n = GlobalDataManager::GetInstance()->i18n.get();
    // Without a localisation object or a text for the key the toast still plays, with an empty
    // message.
    Instance()->CreateText(i18n ? i18n->GetL10N(key).value_or("") : "");
}

void PromptText::CreatePromptTextPure(const std::string& text) {
    Instance()->CreateText(text);
}

void PromptText::CreateText(const std::string& message) {
    using namespace engine;
    GameObject* tmpl = Resources::LoadTemplate(kTemplatePath);
    if (!tmpl) {
        Debugger::LogError(std::string("[UI] missing toast template ") + kTemplatePath);
        return;
    }
    GameObject* toast = Engine::Get().Instantiate(tmpl, UIRoot::Instance()->promptRoot.get(), false);
    Transform* t = toast->transform();
    t->set_localScale({1.0f, 1.0f, 1.0f});
    if (auto* rt = dynamic_cast<RectTransform*>(t)) rt->set_anchoredPosition({0.0f, 0.0f});

    Ref<GameObject> toastRef(toast);
    Ref<Text> text(toast->GetComponentInChildren<Text>(true));
    // The text starts in its own colour at alpha 0, which gives the first fade its starting point.
    if (text) {
        text->set_text(message);
        textColor = text->color();
        Color clear = textColor;
        clear.a = 0.0f;
        text->set_color(clear);
    }
    const float fade = ColorTime;
    // Fade in, rise, wait, rise again, fade out, gone.
    auto fadeOut = [toastRef, text, fade] {
        auto destroy = [toastRef] {
            if (toastRef) Object::Destroy(toastRef.get());
        };
        // With no text there is nothing to fade, so the toast is destroyed at once.
        if (!text) return destroy();
        Tween::Fade(text.get(), 0.0f, fade).SetEase(Ease::Linear).OnComplete(destroy);
    };
    auto secondRise = [toastRef, fadeOut] {
        if (!toastRef) return;
        Tween::LocalMove(toastRef->transform(), {0.0f, 100.0f, 0.0f}, 0.5f)
            .SetRelative()
            .SetEase(Ease::InSine)
            .OnComplete(fadeOut);
    };
    // Both moves are relative: 150 units in the first second, then 100 more after the one-second
    // wait, so the toast ends 250 above its start.
    auto firstRise = [toastRef, secondRise] {
        if (!toastRef) return;
        Tween::LocalMove(toastRef->transform(), {0.0f, 150.0f, 0.0f}, 1.0f)
            .SetRelative()
            .SetEase(Ease::OutSine)
            .OnComplete([secondRise] { Timer::Once(1.0f, secondRise); });
    };
    // A toast without a text skips the fade but still rises, so it reaches the stage that destroys
    // it.
    if (text) {
        Tween::Fade(text.get(), 1.0f, fade).SetEase(Ease::Linear).OnComplete(firstRise);
    } else {
        firstRise();
    }
}
