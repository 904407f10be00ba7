// The localisation facade over the engine's string tables: lookups, table changes and switching
// the locale through a routine that waits for the localisation system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/I18N.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/localization/StringTable.h"
#include "engine/scene/GameObject.h"

namespace {

using engine::LocalizationSettings;

// Adds nothing of its own; the tests need some live component on which the locale switch can run
// its routine.
struct Host : engine::ScriptBehaviour {};

class I18NTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Drops the singletons left by an earlier test, so that each test starts without string
        // tables or a selected locale.
        engine::SingletonRegistry::DestroyAll();
        host = engine::GameObject::Create("LoadingMgr")->AddComponent<Host>();
        // The host is a static function shared by all facades and this one captures the fixture,
        // which is why TearDown has to clear it.
        I18N::routineHost = [this] { return host; };
        hook_ =
            engine::Debug::AddLogHook([this](const std::string& c, const std::string&, engine::LogType t) {
                logs.push_back({c, t});
            });
        // Some tests provoke errors on purpose. They are kept off the console here, while the hook
        // above still records them.
        engine::Debug::SetStderrFilter([](engine::LogType) { return false; });
    }
    void TearDown() override {
        I18N::routineHost = nullptr;
        engine::SingletonRegistry::DestroyAll();
        engine::Debug::RemoveLogHook(hook_);
        engine::Debug::SetStderrFilter(nullptr);
    }
    static void LoadTexts() { LocalizationSettings::Initialize(std::string(ZOO_SOURCE_DIR) + "/content"); }
    // Selects by the exact code and directly in the settings, past the fallback rules and the
    // routine of SwitchLocale. Tests use it to set a known starting point.
    static void Select(const std::string& code) {
        LocalizationSettings::SetSelectedLocale(LocalizationSettings::AvailableLocales().FindExact(code));
    }
    static std::string Selected() {
        auto* l = LocalizationSettings::SelectedLocale();
        // Before the tables are loaded there is no selected locale, so a marker stands in for the
        // null pointer.
        return l ? l->Code() : "<none>";
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Engine::Get().Step(1.0 / 60.0);
    }

    struct LogLine {
        std::string text;
        engine::LogType type;
    };
    Host* host = nullptr;
    std::vector<LogLine> logs;

  private:
    int hook_ = 0;
};

// No text and an empty text are different answers: a missing key gives nullopt, while a key stored
// with an empty text gives that text. Keys are case-sensitive, so ui_text_2 is not found although
// Ui_Text_2 is.
TEST_F(I18NTest, AKeyMissingFromTheCurrentTableYieldsNoText) {
    I18N beforeTables;  // nothing is loaded yet: no table, no text
    EXPECT_EQ(beforeTables.currentTable, nullptr);
    EXPECT_EQ(beforeTables.GetL10N("Ui_Text_2"), std::nullopt);
    LoadTexts();
    Select("en");
    I18N i18n;
    EXPECT_EQ(i18n.GetL10N("Ui_Text_2"), "Lv.{0}");
    EXPECT_EQ(i18n.GetL10N("Ui_Text_47"), "");  // an empty text is still a text
    EXPECT_EQ(i18n.GetL10N("Ui_Text_38"), std::nullopt);
    EXPECT_EQ(i18n.GetL10N("ui_text_2"), std::nullopt);
    // The other facade, made before the tables came, follows them too.
    EXPECT_EQ(beforeTables.GetL10N("Ui_Text_2"), "Lv.{0}");
}

TEST_F(I18NTest, ATableChangeWithoutSubscriberOnlyReplacesTheCurrentTable) {
    LoadTexts();
    Select("en");
    I18N i18n;
    // No callback is set yet, so this change must work with OnLocaleChanged empty.
    Select("de");
    ASSERT_NE(i18n.currentTable, nullptr);
    EXPECT_EQ(i18n.currentTable->name(), "LocalizationTable_de");
    EXPECT_EQ(i18n.GetL10N("Ui_Text_2"), "Stufe {0}");
    std::vector<std::string> names;
    i18n.OnLocaleChanged = [&](const std::string& name) { names.push_back(name); };
    Select("zh-CN");
    // The callback receives the table's name, not the locale code, and only for the change made
    // after it was set.
    EXPECT_EQ(names, (std::vector<std::string>{"LocalizationTable_zh-CN"}));
}

TEST_F(I18NTest, TheFacadeHasTheNewTableBeforeAnyoneHearsOfTheNewLocale) {
    LoadTexts();
    Select("en");
    I18N i18n;
    std::string seen;
    LocalizationSettings::AddSelectedLocaleChanged(
        [&](const engine::Locale*) { seen = i18n.GetL10N("Ui_Text_2").value_or("<none>"); });
    Select("ja");
    EXPECT_EQ(seen, "Lv.{0}");
    Select("ru");
    // The Russian text differs from the one before it, so a facade still on the old table would
    // show here.
    EXPECT_EQ(seen, "Ур. {0}");
}

// Both switches are started before the system is ready and wait as routines. Once the texts are
// loaded, one frame lets them finish in the order they were started: pt-BR is selected first and
// pt replaces it.
TEST_F(I18NTest, SwitchingWaitsForTheLocalisationSystemAndTheLastSwitchWins) {
    I18N i18n;
    i18n.SwitchLocale("pt-BR");
    i18n.SwitchLocale("pt");
    Frames(2);
    EXPECT_EQ(Selected(), "<none>");  // both routines still wait
    LoadTexts();
    Frames(1);
    EXPECT_EQ(Selected(), "pt");
    ASSERT_NE(i18n.currentTable, nullptr);
    EXPECT_EQ(i18n.currentTable->name(), "LocalizationTable_pt");
    // A routine that finished must also be gone, or it could switch the locale again later.
    EXPECT_EQ(engine::Engine::Get().runningRoutineCount(), 0u);
    // Once the system is ready the switch happens at once, in the same call.
    i18n.SwitchLocale("pt-BR");
    i18n.SwitchLocale("pt");
    EXPECT_EQ(Selected(), "pt");
    i18n.SwitchLocale("pt-BR");
    EXPECT_EQ(Selected(), "pt-BR");
}

TEST_F(I18NTest, ACodeWithoutItsOwnTableFallsBackToTheLanguageThenEnglish) {
    LoadTexts();
    I18N i18n;
    struct Case {
        std::string code, selected;
    };
    // The code is tried first without regard to case, so zh-cn finds zh-CN. Next comes the
    // language alone, as with pt-PT to pt, and English when that has no table either, as with sv.
    for (const Case& c : {Case{"en-US", "en"}, Case{"en-GB", "en"}, Case{"pt-PT", "pt"},
                          Case{"zh-cn", "zh-CN"}, Case{"fr-CA", "fr"}, Case{"sv", "en"}, Case{"", "en"}}) {
        // Going back to German before each case proves that the result comes from this switch and
        // not from the one before.
        Select("de");
        i18n.SwitchLocale(c.code);
        EXPECT_EQ(Selected(), c.selected) << "'" << c.code << "'";
    }
}

TEST_F(I18NTest, AnInvalidCodeIsLoggedAndLeavesTheSelection) {
    LoadTexts();
    Select("ko");
    I18N i18n;
    // Messages from loading and selecting are dropped, so the count below covers the switch alone.
    logs.clear();
    i18n.SwitchLocale("xx-invalid");
    EXPECT_EQ(Selected(), "ko");
    EXPECT_EQ(i18n.currentTable->name(), "LocalizationTable_ko");
    ASSERT_EQ(logs.size(), 1u);
    // A code that is malformed, unlike one that merely has no table, is logged as an exception and
    // does not fall back to English.
    EXPECT_EQ(logs[0].type, engine::LogType::Exception);
    EXPECT_NE(logs[0].text.find("xx-invalid is an invalid culture identifier"), std::string::npos)
        << logs[0].text;
}

TEST_F(I18NTest, WithoutARoutineHostNothingSwitchesAndTheErrorIsLogged) {
    LoadTexts();
    Select("it");
    // Takes away the host that SetUp installed; without it there is nothing to run the switching
    // routine on, even though the tables are ready.
    I18N::routineHost = nullptr;
    I18N i18n;
    logs.clear();
    i18n.SwitchLocale("fr");
    EXPECT_EQ(Selected(), "it");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].type, engine::LogType::Error);
}

// Plain Chinese is the value that gets replaced; Korean shows that another language is kept as
// given. No string tables are needed, because this just stores the language.
TEST_F(I18NTest, TheLoadingManagersChineseIsTakenAsSimplifiedChinese) {
    I18N i18n;
    i18n.TakeLanguage(engine::SystemLanguage::Chinese);
    EXPECT_EQ(i18n.currLanguage, engine::SystemLanguage::ChineseSimplified);
    i18n.TakeLanguage(engine::SystemLanguage::Korean);
    EXPECT_EQ(i18n.currLanguage, engine::SystemLanguage::Korean);
}

}  // namespace
