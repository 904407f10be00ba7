#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/localization/LocalizationEvent.h"

namespace engine {

// A reference to one entry of a string table collection (table name and key) that follows the
// selected locale. Each StringChanged listener gets the current text when it is added, on every
// RefreshString and after every change of the selected locale. A missing entry gives the empty text
// and a warning in the log.
class LocalizedString {
  public:
    using Listener = std::function<void(const std::string&)>;

    LocalizedString();
    LocalizedString(std::string tableReference, std::string entryReference);
    ~LocalizedString();
    // A copy names the same entry and has no listeners of its own.
    LocalizedString(const LocalizedString& other);
    LocalizedString& operator=(const LocalizedString& other);

    const std::string& TableReference() const { return table_; }
    const std::string& TableEntryReference() const { return entry_; }
    void SetTableReference(std::string table);
    void SetTableEntryReference(std::string entry);
    void SetReference(std::string table, std::string entry);
    bool IsEmpty() const { return table_.empty() || entry_.empty(); }

    // Loading is synchronous here; the flag is kept for callers that set it.
    bool WaitForCompletion = false;

    // The text in the selected locale; null when there is no table or no entry.
    std::optional<std::string> TryGetLocalizedString() const;
    // The same, with the empty text (and a warning) for a missing entry.
    std::string GetLocalizedString() const;

    int AddStringChanged(Listener listener);
    void RemoveStringChanged(int id) { stringChanged_.Remove(id); }
    bool HasChangeHandler() const { return !stringChanged_.Empty(); }
    // Hands the current text to the listeners (nothing without listeners or with an empty reference).
    void RefreshString();

  private:
    friend class LocalizationSettings;
    void OnSelectedLocaleChanged() { RefreshString(); }

    std::string table_;
    std::string entry_;
    LocalizationEvent<const std::string&> stringChanged_;
};

}  // namespace engine
