#include "engine/localization/LocalizeStringEvent.h"

#include "engine/core/JsonFields.h"

namespace engine {

LocalizeStringEvent::LocalizeStringEvent(const LocalizeStringEvent& other)
    : ScriptBehaviour(other), stringReference_(other.stringReference_) {}

void LocalizeStringEvent::OnEnable() {
    if (subscription_) return;
    // The listener gets the current text at once, so a text shown again is up to date.
    subscription_ =
        stringReference_.AddStringChanged([this](const std::string& text) { UpdateString(text); });
}

void LocalizeStringEvent::OnDisable() {
    if (!subscription_) return;
    stringReference_.RemoveStringChanged(subscription_);
    subscription_ = 0;
}

void LocalizeStringEvent::LoadFields(const nlohmann::json& fields) {
    stringReference_.SetReference(
        fields::Read<std::string>(fields, "table", stringReference_.TableReference()),
        fields::Read<std::string>(fields, "entry", stringReference_.TableEntryReference()));
}

}  // namespace engine
