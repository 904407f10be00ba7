/*
 * Displays an error message handed over as page data.
 */
#include "ui/UIShowException.h"

#include <string>

UIShowException::UIShowException()
    : UIPage(kPageName, UIType::Fixed, UIMode::DoNothing, UICollider::None, UITickedMode::None) {
    uiPath = "uiprefab/UIShowException";
}

void UIShowException::BindView(engine::GameObject* view) {
    UIPage::BindView(view);
    txt_ExceptionInfo = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kExceptionInfo));
    GetTransTemplateAllTextShow(sceneTransform.get(), true, std::string());
    if (!txt_ExceptionInfo) return;
    // Set after the template pass, so that pass cannot overwrite the message. Data that is not a
    // std::string leaves the text as it is.
    if (const auto* text = std::any_cast<std::string>(&m_data)) txt_ExceptionInfo->set_text(*text);
}
