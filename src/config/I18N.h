#pragma once
// The game's face of the engine's string tables: the current locale's table of "LocalizationTable",
// the text of a key, and switching the interface language.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/localization/SystemLanguage.h"

namespace engine {
class LocalizedStringTable;
class ScriptBehaviour;
class StringTable;
}  // namespace engine

class I18N {
  public:
    static constexpr const char* kTableCollection = "LocalizationTable";

    I18N();
    ~I18N();
    I18N(const I18N&) = delete;
    I18N& operator=(const I18N&) = delete;

    // Follows the collection's current table from now on.
    void Init();
    void OnTableChanged(const engine::StringTable* table);
    // The key's text in the current table; no text when the table (or the key in it) is missing.
    std::optional<std::string> GetL10N(const std::string& key) const;

    // Starts SetLocale on the routine host and returns at once; the last routine to finish decides.
    void SwitchLocale(const std::string& localeId);
    // Waits for the localisation system, then selects the locale of the culture named by localeId.
    engine::Routine SetLocale(std::string localeId);
    // The selection step alone. A name that is no culture throws engine::CultureNotFoundException
    // and leaves the selection as it was; a culture without a table falls back to its language,
    // then to English.
    static void SelectLocale(const std::string& localeId);

    // The language the loading manager fixed at start, with Chinese taken as Simplified Chinese.
    void TakeLanguage(engine::SystemLanguage language);

    // Where SwitchLocale runs its routine: the loading manager's persistent object.
    static inline std::function<engine::ScriptBehaviour*()> routineHost;
    // The language the loading manager fixes for the run, when it uses one.
    static inline std::function<std::optional<engine::SystemLanguage>()> fixedLanguage;

    std::function<void(const std::string&)> OnLocaleChanged;
    engine::SystemLanguage currLanguage = engine::SystemLanguage::Unknown;
    const engine::StringTable* currentTable = nullptr;

  private:
    std::unique_ptr<engine::LocalizedStringTable> table_;
};
