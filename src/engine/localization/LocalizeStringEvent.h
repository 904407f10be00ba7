#pragma once
#include <functional>
#include <string>

#include "engine/core/ScriptBehaviour.h"
#include "engine/localization/LocalizationEvent.h"
#include "engine/localization/LocalizedString.h"

namespace engine {

// Binds one text to an entry of a string table collection: while the behaviour is enabled on an
// active object, every text its string reference produces (when it is enabled, on RefreshString, when
// the reference or the selected locale changes) goes to the string-updated listeners, which write it
// into the widget. Content places it as "LocalizeStringEvent" with the fields "table" and "entry".
class LocalizeStringEvent : public ScriptBehaviour {
  public:
    using Listener = std::function<void(const std::string&)>;

    LocalizeStringEvent() = default;
    // A copy binds the same entry; the listeners belong to the original's widget and stay there.
    LocalizeStringEvent(const LocalizeStringEvent& other);

    LocalizedString& StringReference() { return stringReference_; }
    const LocalizedString& StringReference() const { return stringReference_; }
    void SetTable(const std::string& table) { stringReference_.SetTableReference(table); }
    void SetEntry(const std::string& key) { stringReference_.SetTableEntryReference(key); }
    void RefreshString() { stringReference_.RefreshString(); }

    // The string-updated event.
    int AddUpdateStringListener(Listener listener) { return onUpdateString_.Add(std::move(listener)); }
    void RemoveUpdateStringListener(int id) { onUpdateString_.Remove(id); }
    void RemoveAllUpdateStringListeners() { onUpdateString_.Clear(); }
    size_t UpdateStringListenerCount() const { return onUpdateString_.Count(); }

    void OnEnable() override;
    void OnDisable() override;
    void LoadFields(const nlohmann::json& fields) override;

  private:
    void UpdateString(const std::string& text) { onUpdateString_.Invoke(text); }

    LocalizedString stringReference_;
    LocalizationEvent<const std::string&> onUpdateString_;
    int subscription_ = 0;
};

}  // namespace engine
