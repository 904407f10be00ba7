// The shared JSON reader and the limits every reader of the engine applies through it: the remote
// configuration, templates, scenes and (for size) the string tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonReader.h"
#include "engine/localization/StringTableCollection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AnalyticsService.h"

namespace fs = std::filesystem;
using engine::JsonLimits;
using engine::JsonReader;

namespace {

struct TempDir : testsupport::TempDir {
    TempDir() : testsupport::TempDir("zoo-json") {}
};

// Gives balanced arrays, so the depth is exact and the text is valid JSON: Nested(3) is "[[[]]]".
std::string Nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// A file of that many bytes without writing them (the readers refuse it by its size).
void SparseFile(const fs::path& p, uintmax_t bytes) {
    // The temporary stream closes at the end of this statement, so the byte is on disk before the
    // file is resized. The bytes added by the resize read as zeros.
    std::ofstream(p).put('{');
    fs::resize_file(p, bytes);
}

struct LimitCase {
    // Becomes the suffix of the generated test name, so it must be unique and made of letters,
    // digits or underscores.
    const char* kind;
    JsonLimits limits;
};

class JsonLimitsTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(JsonLimitsTest, NestingUpToTheLimitIsReadAndOneMoreIsRefusedWhereItHappens) {
    const JsonLimits limits = GetParam().limits;
    nlohmann::json doc;
    std::string error;
    EXPECT_TRUE(JsonReader::Parse(Nested(limits.maxDepth), limits, doc, error)) << error;
    // The error points at the bracket that crosses the limit. The text is one line of opening
    // brackets, so with a limit of 32 the 33rd bracket is refused at column 33.
    EXPECT_FALSE(JsonReader::Parse(Nested(limits.maxDepth + 1), limits, doc, error));
    EXPECT_EQ(error, "nested deeper than " + std::to_string(limits.maxDepth) + " levels at line 1, column " +
                         std::to_string(limits.maxDepth + 1));
    // Far deeper, as a hostile file would be: refused the same way, without a crash.
    EXPECT_FALSE(JsonReader::Parse(std::string(1000000, '{'), limits, doc, error));
    // A second '{' straight after the first is already invalid JSON, yet the error speaks of
    // nesting, so depth is judged ahead of the grammar.
    EXPECT_NE(error.find("nested deeper"), std::string::npos);
}

TEST_P(JsonLimitsTest, TextUpToTheSizeIsReadAndOneByteMoreIsRefused) {
    const JsonLimits limits = GetParam().limits;
    // The two quotes take the 2 bytes subtracted, which makes the text exactly maxBytes long.
    std::string text = "\"" + std::string(limits.maxBytes - 2, 'x') + "\"";
    nlohmann::json doc;
    std::string error;
    EXPECT_TRUE(JsonReader::CheckLimits(text, limits, error)) << error;
    // The extra character goes inside the quotes. The text stays valid JSON, so size is the one
    // reason left for refusing it.
    text.insert(1, "x");
    EXPECT_FALSE(JsonReader::Parse(text, limits, doc, error));
    EXPECT_NE(error.find(std::to_string(limits.maxBytes + 1) + " bytes, more than the " +
                         std::to_string(limits.maxBytes)),
              std::string::npos)
        << error;

    TempDir d;
    // A '{' followed by zero bytes would also fail as JSON. Getting the size message shows that
    // the size is checked first when reading from a file too.
    SparseFile(d.path / "big.json", limits.maxBytes + 1);
    EXPECT_FALSE(JsonReader::ParseFile((d.path / "big.json").string(), limits, doc, error));
    EXPECT_NE(error.find("bytes, more than"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, JsonLimitsTest,
                         ::testing::Values(LimitCase{"Record", JsonLimits::Record()},
                                           LimitCase{"RemoteConfig", JsonLimits::RemoteConfig()},
                                           LimitCase{"Script", JsonLimits::Script()},
                                           LimitCase{"Content", JsonLimits::Content()}),
                         [](const ::testing::TestParamInfo<LimitCase>& info) { return info.param.kind; });

TEST(JsonReaderTest, BracketsInsideTextsAreNotNesting) {
    // A depth of 2 is just enough for the object and the array inside it, so a single bracket
    // counted from within the string would fail the parse. The escaped quote and the final escaped
    // backslash check that the scan finds the true end of the string.
    const JsonLimits limits{1024, 2};
    nlohmann::json doc;
    std::string error;
    ASSERT_TRUE(JsonReader::Parse(R"({"a": ["[[[[{{{{ \"[[[ \\"]})", limits, doc, error)) << error;
    EXPECT_EQ(doc["a"][0], "[[[[{{{{ \"[[[ \\");
}

TEST(JsonReaderTest, SyntaxErrorsGiveLineAndColumn) {
    struct Case {
        std::string text, says;
    };
    const std::vector<Case> cases = {
        {"{\n  \"a\": 1,\n  \"b\": }", "syntax error at line 3, column 8: "},
        {"{\"a\": [1, 2,\n", "syntax error at line 2, column 1: "},
        {"", "syntax error at line 1, column 1: "},
        {"{\"a\": tru}", "syntax error at line 1, column 10: "},
        {"{} x", "syntax error at line 1, column 4: "},
    };
    for (const Case& c : cases) {
        nlohmann::json doc;
        std::string error;
        EXPECT_FALSE(JsonReader::Parse(c.text, JsonLimits::Content(), doc, error)) << c.text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(error.rfind(c.says, 0), 0u) << c.text << " -> " << error;
        EXPECT_GT(error.size(), c.says.size()) << "the parser's reason follows";
        // A failed parse leaves the document null, with no partial content in it.
        EXPECT_TRUE(doc.is_null());
    }
}

TEST(JsonReaderTest, KeyOrderIsKeptForOrderedDocuments) {
    // The default nlohmann::json sorts its keys and would give "amz"; Parse must fill the ordered
    // type directly to keep the text's order.
    nlohmann::ordered_json doc;
    std::string error;
    ASSERT_TRUE(JsonReader::Parse(R"({"z": 1, "a": 2, "m": 3})", JsonLimits::Content(), doc, error)) << error;
    std::string keys;
    for (const auto& [k, v] : doc.items())
        keys += k;
    EXPECT_EQ(keys, "zam");
}

TEST(JsonReaderTest, FilesThatAreNotThereOrNotFilesAreNamedSo) {
    TempDir d;
    std::string text, error;
    EXPECT_FALSE(JsonReader::ReadFile((d.path / "none.json").string(), 100, text, error));
    EXPECT_EQ(error, "no such file");
    EXPECT_FALSE(JsonReader::ReadFile(d.path.string(), 100, text, error));
    EXPECT_EQ(error, "not a regular file");
    std::ofstream(d.path / "ok.json") << "{}";
    // The file holds 2 bytes, so a limit of 2 accepts it and a limit of 1 refuses it: the limit
    // itself is allowed.
    EXPECT_TRUE(JsonReader::ReadFile((d.path / "ok.json").string(), 2, text, error)) << error;
    EXPECT_EQ(text, "{}");
    EXPECT_FALSE(JsonReader::ReadFile((d.path / "ok.json").string(), 1, text, error));
}

// ---- The engine's readers ---------------------------------------------------------------------

class EngineReadersTest : public ::testing::Test {
  protected:
    // Points the engine at a content folder inside a temporary directory and starts collecting its
    // warnings and errors. The old content path must be read before it is replaced, since TearDown
    // puts it back.
    void SetUp() override {
        engine::Engine::Reset();
        previous_ = engine::Application::contentPath();
        fs::create_directories(dir_.path / "content/scenes");
        fs::create_directories(dir_.path / "content/prefabs");
        engine::Application::set_contentPath((dir_.path / "content").string());
        // The hook captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        hook_ =
            engine::Debug::AddLogHook([this](const std::string& c, const std::string&, engine::LogType t) {
                if (t != engine::LogType::Log) problems.push_back(c);
            });
        engine::Debug::SetStderrFilter([](engine::LogType) { return false; });
    }
    // Undoes the global changes of SetUp so that later tests in the same process are unaffected.
    // The content path is restored before Rescan, otherwise the resources would be indexed from
    // the temporary folder again.
    void TearDown() override {
        engine::Engine::Reset();
        engine::Debug::RemoveLogHook(hook_);
        engine::Debug::SetStderrFilter(nullptr);
        engine::AnalyticsService::Reset();
        engine::Application::set_contentPath(previous_);
        engine::Resources::Rescan();
    }
    fs::path Content(const std::string& rel) const { return dir_.path / "content" / rel; }
    // Looks for the part anywhere inside a collected message, so callers can leave out the text
    // around it.
    bool Logged(const std::string& part) const {
        for (const std::string& p : problems)
            if (p.find(part) != std::string::npos) return true;
        return false;
    }
    std::string Problems() const {
        std::string out;
        for (const std::string& p : problems)
            out += p + "\n";
        return out;
    }

    TempDir dir_;
    // Messages of any type other than Log, in the order they arrive. They pile up over a test
    // unless it clears them.
    std::vector<std::string> problems;

  private:
    std::string previous_;
    int hook_ = 0;
};

TEST_F(EngineReadersTest, RemoteConfigurationOverTheLimitsIsIgnoredWithItsReason) {
    const fs::path file = dir_.path / "remote.json";
    struct Case {
        std::string name;
        std::function<void()> write;
        std::string says;
    };
    // The second case is well-formed JSON, so depth alone can be the reason for refusing it, while
    // the first is cut off as well. The last case parses, but its top level is an array. In the
    // syntax case the second line has a space, "x" in columns 2 to 4, a colon and a space, which
    // puts the bracket in column 7.
    const std::vector<Case> cases = {
        {"too deep", [&] { std::ofstream(file) << "{\"a\": " + std::string(100000, '{'); },
         "nested deeper than 32 levels at line 1, column"},
        {"deep but closed",
         [&] {
             std::string s;
             for (int i = 0; i < 5000; ++i)
                 s += "{\"a\":";
             std::ofstream(file) << s + "1" + std::string(5000, '}');
         },
         "nested deeper than 32"},
        {"too big", [&] { SparseFile(file, JsonLimits::RemoteConfig().maxBytes + 1); }, "bytes, more than"},
        {"syntax",
         [&] { std::ofstream(file, std::ios::trunc) << "{\"actual_version\": \"1.0\",\n \"x\": ]}"; },
         "syntax error at line 2, column 7"},
        {"not an object", [&] { std::ofstream(file, std::ios::trunc) << "[\"1.0.0\"]"; },
         "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case without the file, so nothing of the previous one, such as the oversized
        // file, can remain.
        fs::remove(file);
        c.write();
        std::string error;
        EXPECT_FALSE(engine::AnalyticsService::LoadRemoteConfig(file.string(), &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_FALSE(engine::AnalyticsService::remoteConfigReady());
        // The reason handed back to the caller is also logged, with the file's path in front.
        EXPECT_TRUE(Logged(file.string() + ": " + error)) << Problems();
    }
    // Within the limits it is read, nested values as their JSON text.
    std::ofstream(file, std::ios::trunc) << "{\"actual_version\": \"1.2.3\", \"n\": " + Nested(31) + "}";
    std::string error;
    // The object itself is one level and Nested(31) adds 31, which lands exactly on the limit of
    // 32.
    ASSERT_TRUE(engine::AnalyticsService::LoadRemoteConfig(file.string(), &error)) << error;
    EXPECT_EQ(engine::AnalyticsService::GetRemoteValue("actual_version", ""), "1.2.3");
    // A value that is not a string comes back as compact JSON text, whereas the string value above
    // comes back without its quotes.
    EXPECT_EQ(engine::AnalyticsService::GetRemoteValue("n", ""), Nested(31));
}

TEST_F(EngineReadersTest, TemplatesOverTheLimitsOrBrokenDoNotLoadAndNameTheirFile) {
    std::ofstream(Content("prefabs/Deep.prefab.json")) << "{\"children\": [" + Nested(200) + "]}";
    SparseFile(Content("prefabs/Big.prefab.json"), JsonLimits::Content().maxBytes + 1);
    // The text stops right after the bracket in column 14 of the second line, so the error is
    // placed at column 15.
    std::ofstream(Content("prefabs/Cut.prefab.json")) << "{\"name\": \"Cut\",\n \"children\": [";
    std::ofstream(Content("prefabs/Fine.prefab.json")) << "{\"name\": \"Fine\"}";
    // The files are written first and indexed here; a template added after the scan might not be
    // found.
    engine::Resources::Rescan();
    struct Case {
        const char* path;
        const char* file;
        std::string says;
    };
    for (const Case& c :
         {Case{"prefabs/Deep", "prefabs/Deep.prefab.json", "nested deeper than 64 levels"},
          Case{"prefabs/Big", "prefabs/Big.prefab.json",
               std::to_string(JsonLimits::Content().maxBytes + 1) + " bytes, more than"},
          Case{"prefabs/Cut", "prefabs/Cut.prefab.json", "syntax error at line 2, column 15"}}) {
        // Without this a message left by an earlier case could satisfy the check below.
        problems.clear();
        EXPECT_EQ(engine::Resources::LoadTemplate(c.path), nullptr) << c.path;
        EXPECT_TRUE(Logged(Content(c.file).string() + ": " + c.says)) << Problems();
    }
    // The broken files beside it do not stop a good template from loading.
    EXPECT_NE(engine::Resources::LoadTemplate("prefabs/Fine"), nullptr);
}

TEST_F(EngineReadersTest, ATextAssetOverTheContentSizeIsNotLoaded) {
    // SetUp creates only the scenes and prefabs folders.
    fs::create_directories(Content("configs"));
    SparseFile(Content("configs/big.json"), JsonLimits::Content().maxBytes + 1);
    std::ofstream(Content("configs/small.json")) << "{}";
    engine::Resources::Rescan();
    EXPECT_EQ(engine::Resources::LoadText("configs/big"), nullptr);
    EXPECT_TRUE(Logged(Content("configs/big.json").string() + ": ")) << Problems();
    // Must stop the test on null, because the next line dereferences the result.
    ASSERT_NE(engine::Resources::LoadText("configs/small"), nullptr);
    EXPECT_EQ(engine::Resources::LoadText("configs/small")->text(), "{}");
}

TEST_F(EngineReadersTest, AScenePastTheLimitsIsNotLoadedAndTheOldOneStays) {
    std::ofstream(Content("scenes/Here.scene.json")) << R"({"name": "Here", "roots": [{"name": "A"}]})";
    std::ofstream(Content("scenes/Deep.scene.json")) << "{\"roots\": " + Nested(100000) + "}";
    engine::Resources::Rescan();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Here"));
    // The objects of the requested scene are looked up only after a step has run.
    engine::Engine::Get().Step(1.0 / 60.0);
    ASSERT_NE(engine::GameObject::Find("A"), nullptr);
    // The request is accepted even though the file cannot be loaded, so a true result does not
    // mean that the scene will appear. The failure shows in the log, and the objects of the
    // current scene remain.
    ASSERT_TRUE(engine::SceneManager::LoadScene("Deep"));
    engine::Engine::Get().Step(1.0 / 60.0);
    EXPECT_TRUE(Logged(Content("scenes/Deep.scene.json").string() + ": nested deeper than 64 levels"))
        << Problems();
    EXPECT_NE(engine::GameObject::Find("A"), nullptr);
}

TEST_F(EngineReadersTest, AStringTableFileOverItsSizeIsRefusedUnread) {
    const fs::path file = dir_.path / "LocalizationTable.csv";
    SparseFile(file, engine::StringTableCollection::kMaxFileBytes + 1);
    // The table loader reports failure by throwing, unlike the readers above, which return false
    // or null. If nothing is thrown, the line after the call fails the test.
    try {
        engine::StringTableCollection::LoadCsvFile(file.string());
        ADD_FAILURE() << "a file over the size was read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string() + ": "), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("bytes, more than"), std::string::npos) << e.what();
    }
    fs::resize_file(file, 0);
    std::ofstream(file) << "key,en\nHello,Hello\n";
    // The header has a key column and one language column, which yields one table.
    EXPECT_EQ(engine::StringTableCollection::LoadCsvFile(file.string()).Tables().size(), 1u);
}

}  // namespace
