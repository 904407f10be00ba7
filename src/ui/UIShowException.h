#pragma once
#include <vector>
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

#include "ui/UIPage.h"
#include "ui/UIViewBinding.h"

// Shows the text of an unhandled error; it has no close button. The text is the data of its
// first show.
class UIShowException : public UIPage {
  public:
    static constexpr const char* kPageName = "UIShowException";

    static constexpr const char* kExceptionInfo = "ExceptionInfo";

    UIShowException();

    static std::vector<UIViewBinding> ViewBindings() {
        return {UIViewBinding::Of<engine::Text>(kExceptionInfo)};
    }

    engine::Ref<engine::Text> txt_ExceptionInfo;

    void BindView(engine::GameObject* view) override;
};
