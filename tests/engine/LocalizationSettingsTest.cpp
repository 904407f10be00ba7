// String tables from CSV, the available locales, the selected locale and what a change tells whom.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Debug.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/localization/LocalizedString.h"
#include "engine/localization/LocalizedStringTable.h"
#include "engine/localization/StringTableCollection.h"

namespace {

using engine::LocaleIdentifier;
using engine::LocalizationSettings;
using engine::LocalizedString;
using engine::LocalizedStringTable;
using engine::StringTable;
using engine::StringTableCollection;

// The category column must not become a locale. pt-BR differs from pt in its texts, so a lookup
// that falls back by mistake is noticed. The Blank row holds an empty English cell and a quoted
// Portuguese cell of two spaces, which are different texts.
constexpr const char* kCsv =
    "key,category,en,pt,pt-BR,de,zh-CN\n"
    "Title,ui,Zoo,Zoológico,Zoológico!,Zoo,动物园\n"
    "Level,ui,Lv.{0},Nv.{0},Nív.{0},Stufe {0},等级：{0}\n"
    "Blank,ui,,\"  \",x,y,z\n";

// Gives each test fresh singletons and records the log lines written while it runs.
class LocalizationSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Singletons are destroyed before the hook is added, so that messages from that teardown
        // do not enter this test's record.
        engine::SingletonRegistry::DestroyAll();
        // The hook captures this, so it must be removed before the fixture is destroyed; the id
        // returned here is kept for that purpose.
        hook_ =
            engine::Debug::AddLogHook([this](const std::string& c, const std::string&, engine::LogType t) {
                logs.push_back({c, t});
            });
        // This filter keeps expected warnings and errors off the console. The hook still receives
        // them, as the tests that read logs require.
        engine::Debug::SetStderrFilter([](engine::LogType) { return false; });
    }
    void TearDown() override {
        engine::SingletonRegistry::DestroyAll();
        engine::Debug::RemoveLogHook(hook_);
        engine::Debug::SetStderrFilter(nullptr);
    }
    static void Load() {
        std::vector<StringTableCollection> collections;
        collections.push_back(StringTableCollection::FromCsv("LocalizationTable", kCsv));
        LocalizationSettings::Initialize(std::move(collections));
    }
    // Takes the exact locale without the fallback of GetLocale, so a test gets the column it
    // names.
    static void Select(const std::string& code) {
        LocalizationSettings::SetSelectedLocale(LocalizationSettings::AvailableLocales().FindExact(code));
    }
    // Having no selected locale is a valid state and is given a text of its own, so that a
    // comparison can show it.
    static std::string SelectedCode() {
        auto* l = LocalizationSettings::SelectedLocale();
        return l ? l->Code() : "<none>";
    }

    struct LogLine {
        std::string text;
        engine::LogType type;
    };
    std::vector<LogLine> logs;

  private:
    int hook_ = 0;
};

// The text combines a byte order mark, CRLF line ends, commas and a line break inside quotes,
// doubled quotes and an empty line. None of these may leak into a key or a value: the first header
// cell must still read as "key", and the empty line adds no entry.
TEST(StringTableCsvTest, ParsesQuotedCellsAndSkipsColumnsThatAreNoLocale) {
    std::string csv =
        "\xEF\xBB\xBFkey,notes,en,ja\r\n"
        "A,\"note, with comma\",\"He said \"\"hi\"\"\",\"二行\n目\"\r\n"
        "\n"
        "B,,,\n";
    StringTableCollection c = StringTableCollection::FromCsv("T", csv);
    ASSERT_EQ(c.Tables().size(), 2u);  // "notes" names no culture
    const StringTable* en = c.GetTable("en");
    // Tables are found without regard to letter case, so "JA" reaches the ja column.
    const StringTable* ja = c.GetTable("JA");
    ASSERT_TRUE(en && ja);
    EXPECT_EQ(en->GetLocalizedString("A"), "He said \"hi\"");
    EXPECT_EQ(ja->GetLocalizedString("A"), "二行\n目");
    // An empty cell is an empty text, a key absent from the table is no text.
    EXPECT_EQ(en->GetLocalizedString("B"), "");
    EXPECT_EQ(en->GetEntry("C"), nullptr);
    // A table is named after its collection and its locale, joined by an underscore.
    EXPECT_EQ(en->name(), "T_en");
    EXPECT_EQ(en->Keys(), (std::vector<std::string>{"A", "B"}));
}

TEST(StringTableCsvTest, RejectsTextOfTheWrongShape) {
    // In turn: a first column not called key, a row with more cells than the header, an empty key,
    // and a quote that is never closed.
    for (const char* bad : {"id,en\nA,a\n", "key,en\nA,a,b\n", "key,en\n,a\n", "key,en\nA,\"open\n"})
        EXPECT_THROW(StringTableCollection::FromCsv("T", bad), std::runtime_error) << bad;
}

TEST_F(LocalizationSettingsTest, InitialisationCompletesTheOperationAndOffersEveryColumnLocale) {
    // The operation can be fetched before initialisation starts, which lets early code register
    // for the moment when the texts are ready.
    auto op = LocalizationSettings::InitializationOperation();
    std::vector<std::string> order;
    op->OnCompleted([&](engine::AsyncOperation&) { order.push_back("first"); });
    op->OnCompleted([&](engine::AsyncOperation&) { order.push_back("second"); });
    EXPECT_FALSE(op->isDone());
    Load();
    EXPECT_TRUE(op->isDone());
    // The callbacks run during Load, in the order in which they were added.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    std::vector<std::string> codes;
    for (auto* l : LocalizationSettings::AvailableLocales().Locales())
        codes.push_back(l->Code());
    // The locales keep the order of the columns in the file.
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "pt", "pt-BR", "de", "zh-CN"}));
}

TEST_F(LocalizationSettingsTest, LocaleLookupFallsBackToTheLanguageThenEnglish) {
    Load();
    struct Case {
        std::string code, expected;
    };
    // The search goes from the requested name to its parent and then to English: pt-PT finds pt,
    // and fr finds nothing of its own and ends at en. A sibling region is not considered, so zh-TW
    // goes to en although zh-CN exists.
    for (const Case& c : {Case{"pt-BR", "pt-BR"}, Case{"pt-PT", "pt"}, Case{"en-GB", "en"},
                          Case{"en-US", "en"}, Case{"de-AT", "de"}, Case{"ZH-cn", "zh-CN"},
                          Case{"zh-TW", "en"}, Case{"fr", "en"}, Case{"", "en"}}) {
        const engine::Locale* l =
            LocalizationSettings::AvailableLocales().GetLocale(LocaleIdentifier(c.code));
        ASSERT_NE(l, nullptr) << c.code;
        EXPECT_EQ(l->Code(), c.expected) << c.code;
    }
    // The last step of the search depends on the project locale. With a code that matches no
    // column, fr has nowhere left to go and the result is null, which callers must expect.
    LocalizationSettings::MutableAvailableLocales().SetProjectLocaleCode("xx");
    EXPECT_EQ(LocalizationSettings::AvailableLocales().GetLocale(LocaleIdentifier("fr")), nullptr);
}

TEST_F(LocalizationSettingsTest, StartsInTheDeviceLanguage) {
    const char* saved = std::getenv("LANG");
    std::string savedLang = saved ? saved : "";
    // Both variables outrank LANG, so they have to be absent for the value set below to count.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "pt_PT.UTF-8", 1);
    // The environment must be ready before this call, because initialisation picks the locale.
    // pt_PT has no column of its own and falls back to pt.
    Load();
    EXPECT_EQ(SelectedCode(), "pt");
    if (saved)
        setenv("LANG", savedLang.c_str(), 1);
    else
        unsetenv("LANG");
}

TEST_F(LocalizationSettingsTest, TablesSwitchBeforeStringsAndStringsBeforeTheSelectionEvent) {
    Load();
    Select("en");
    std::vector<std::string> order;
    LocalizedStringTable table("LocalizationTable");
    LocalizedString title("LocalizationTable", "Title");
    table.AddTableChanged([&](const StringTable* t) { order.push_back("table " + t->name()); });
    title.AddStringChanged([&](const std::string& s) { order.push_back("string " + s); });
    // This listener reads the table from inside the event, which proves that the table reference
    // has already been switched by then.
    LocalizationSettings::AddSelectedLocaleChanged([&](const engine::Locale* l) {
        // Whoever hears of the new locale already reads the new language everywhere.
        order.push_back("selected " + l->Code() + " " + table.GetTable()->name());
    });
    // Adding a string listener calls it at once, so the record is emptied to leave just the events
    // of the change.
    order.clear();
    Select("de");
    // The German title equals the English one, yet the string listener is called: the change of
    // locale triggers it, not a comparison of texts.
    EXPECT_EQ(order, (std::vector<std::string>{"table LocalizationTable_de", "string Zoo",
                                               "selected de LocalizationTable_de"}));
    order.clear();
    Select("de");  // the same locale again: nothing happens
    EXPECT_TRUE(order.empty());
}

// The reference has no listener to bring it up to date, so GetTable itself must give the table of
// the current selection.
TEST_F(LocalizationSettingsTest, ATableReferenceWithoutListenersStillFollowsTheSelection) {
    Load();
    Select("en");
    LocalizedStringTable table("LocalizationTable");
    ASSERT_NE(table.GetTable(), nullptr);
    EXPECT_EQ(table.GetTable()->name(), "LocalizationTable_en");
    Select("zh-CN");
    EXPECT_EQ(table.GetTable()->GetLocalizedString("Level"), "等级：{0}");
    // Clearing the selection leaves no language to read from, so the table is null, as it is for
    // an unknown collection.
    LocalizationSettings::SetSelectedLocale(nullptr);
    EXPECT_EQ(table.GetTable(), nullptr);
    LocalizedStringTable unknown("NoSuchCollection");
    EXPECT_EQ(unknown.GetTable(), nullptr);
}

TEST_F(LocalizationSettingsTest, StringReferencesHandTheirTextToEachListener) {
    Load();
    Select("pt-BR");
    LocalizedString level("LocalizationTable", "Level");
    std::vector<std::string> seen;
    int id = level.AddStringChanged([&](const std::string& s) { seen.push_back(s); });
    EXPECT_EQ(seen, (std::vector<std::string>{"Nív.{0}"}));  // at once, when added
    Select("pt");
    // A refresh calls the listeners even though the text is unchanged, so "Nv.{0}" is recorded
    // twice: once for the selection and once for this call.
    level.RefreshString();
    EXPECT_EQ(seen, (std::vector<std::string>{"Nív.{0}", "Nv.{0}", "Nv.{0}"}));
    LocalizedString copy = level;  // a copy names the same entry, without the listeners
    EXPECT_FALSE(copy.HasChangeHandler());
    EXPECT_EQ(copy.GetLocalizedString(), "Nv.{0}");
    level.RemoveStringChanged(id);
    // The listener has been removed, so the count stays at three.
    Select("en");
    EXPECT_EQ(seen.size(), 3u);
    {
        LocalizedString gone("LocalizationTable", "Title");
        // The call made on adding brings the count to four. The later change to de must leave it
        // there, since the reference and its listener end with this block.
        gone.AddStringChanged([&](const std::string& s) { seen.push_back("gone " + s); });
    }
    Select("de");  // a destroyed reference is not called
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(LocalizationSettingsTest, AMissingEntryIsNoTextAndTheBindingShowsItEmpty) {
    Load();
    Select("en");
    LocalizedString missing("LocalizationTable", "NoSuchKey");
    // The two getters treat a missing entry differently: nullopt keeps it apart from an empty
    // text, while the plain getter gives an empty string that can be shown directly.
    EXPECT_EQ(missing.TryGetLocalizedString(), std::nullopt);
    EXPECT_EQ(missing.GetLocalizedString(), "");
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back().type, engine::LogType::Warning);
    // The warning names the key, so that the missing entry can be traced from the log.
    EXPECT_NE(logs.back().text.find("NoSuchKey"), std::string::npos);
    // An empty English cell is a text, and a different one from the blanks in Portuguese.
    EXPECT_EQ(LocalizedString("LocalizationTable", "Blank").TryGetLocalizedString(), "");
    Select("pt");
    EXPECT_EQ(LocalizedString("LocalizationTable", "Blank").TryGetLocalizedString(), "  ");
}

TEST_F(LocalizationSettingsTest, LoadsTheCollectionsOfAContentFolder) {
    const testsupport::TempDir dir("zoo-l10n-settings");
    const std::filesystem::path& root = dir.path;
    std::filesystem::create_directories(root / "localization");
    // The unnamed stream is closed at the end of the statement, so the file is complete on disk
    // before Initialize reads it.
    std::ofstream(root / "localization" / "LocalizationTable.csv") << kCsv;
    std::ofstream(root / "localization" / "Broken.csv") << "id,en\n";
    LocalizationSettings::Initialize(root.string());
    EXPECT_NE(LocalizationSettings::GetStringTableCollection("LocalizationTable"), nullptr);
    // A file that cannot be parsed is logged as an error and left out. It does not stop the other
    // collections from loading, and the operation still completes.
    EXPECT_EQ(LocalizationSettings::GetStringTableCollection("Broken"), nullptr);
    bool loggedBroken = false;
    for (const auto& l : logs)
        loggedBroken |= l.type == engine::LogType::Error && l.text.find("Broken") != std::string::npos;
    EXPECT_TRUE(loggedBroken);
    EXPECT_TRUE(LocalizationSettings::InitializationOperation()->isDone());
}

}  // namespace
