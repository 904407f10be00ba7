// The real executable on a copy of the content with one thing broken: every case stops before the
// first scene with the broken file named on stderr and exit code 1, and none crashes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TempDir.h"
#include "app/ContentCheck.h"
#include "app/GameComponents.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/scene/Resources.h"

namespace fs = std::filesystem;

namespace {

// Fixes the folder prefix, so ContentCopy can hold one as a member without passing arguments.
struct TempDir : testsupport::TempDir {
    TempDir() : testsupport::TempDir("zoo-content") {}
};

// A file that cannot be opened reads as an empty string, so searching a log that was never created
// simply finds nothing.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Replaces the whole file. The temporary stream closes at the end of the statement, so the text is
// on disk before a program is started to read it.
void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// The code stays -1 until the process has been waited for; values above 128 mean it was ended by a
// signal.
struct RunResult {
    int code = -1;
    std::string err;
};

// Runs `binary` with the arguments; stderr is kept in `errFile`.
RunResult RunProgram(const std::string& binary, const std::vector<std::string>& args,
                     const fs::path& errFile) {
    pid_t pid = fork();
    if (pid == 0) {
        // execv takes pointers to writable characters, so the constant arguments are copied first.
        // The copies must stay alive and unchanged while argv points into them.
        std::vector<std::string> copy = args;
        std::string bin = binary;
        std::vector<char*> argv{bin.data()};
        for (auto& a : copy)
            argv.push_back(a.data());
        // execv finds the end of the list by this null pointer.
        argv.push_back(nullptr);
        // Truncated on each run, so a second run from the same ContentCopy does not see the first
        // one's messages.
        int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int devnull = ::open("/dev/null", O_WRONLY);
        // Descriptors 1 and 2 survive execv, so the new program inherits the redirection without
        // knowing of it.
        dup2(err, 2);
        dup2(devnull, 1);
        execv(bin.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream flushing that
        // the child inherited from the test process, which would otherwise run twice.
        _exit(127);
    }
    int status = 0;
    // Waiting comes before reading the error file, so the text is complete.
    waitpid(pid, &status, 0);
    RunResult r;
    // A normal exit keeps its own code; a signal is moved above 128, so a segmentation fault
    // (signal 11) gives 139 and cannot pass for the expected 1.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.err = ReadText(errFile);
    return r;
}

// A fresh copy of the shipped content, with its own data folder beside it.
struct ContentCopy {
    // Must stay the first member: content and data are initialised from dir.path, and members are
    // built in the order they are declared.
    TempDir dir;
    fs::path content = dir.path / "content";
    fs::path data = dir.path / "data";
    ContentCopy() { fs::copy(fs::path(ZOO_SOURCE_DIR) / "content", content, fs::copy_options::recursive); }

    // Leaves out --content-dir, so the program looks for its content by itself unless extra names
    // a folder; PlayHere names the copy. The data folder is shared by successive calls on one
    // ContentCopy, so later runs see what earlier ones left there.
    RunResult Play(const std::vector<std::string>& extra = {}, const std::string& binary = ZOO_BINARY,
                   int frames = 30) {
        std::vector<std::string> args = {"--headless", "--frames", std::to_string(frames), "--data-dir",
                                         data.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunProgram(binary, args, dir.path / "stderr.txt");
    }
    RunResult PlayHere() { return Play({"--content-dir", content.string()}); }
};

// The result is still valid JSON with only its meaning changed, unlike the truncated cases. Object
// keys come back sorted, because nlohmann::json does not keep their order.
void EditJson(const fs::path& file, const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json doc = nlohmann::json::parse(ReadText(file));
    edit(doc);
    WriteText(file, doc.dump(1));
}

struct BrokenCase {
    std::string name;
    std::string file;  // relative to the content folder: the file the message must name
    std::function<void(const fs::path& file)> breakIt;
    std::string says;  // part of the message about it
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

// Each breakIt gets a path inside a fresh copy, so it may delete or overwrite the file without
// touching the shipped content or another case.
std::vector<BrokenCase> Cases() {
    return {
        {"missing_file", "configs/free_item_ad_config.json", [](const fs::path& f) { fs::remove(f); },
         "missing"},
        {"truncated_page", "uiprefab/UIMain.prefab.json",
         [](const fs::path& f) {
             // Read in full before WriteText truncates the same file.
             const std::string t = ReadText(f);
             WriteText(f, t.substr(0, t.size() / 2));
         },
         "syntax error at line"},
        {"truncated_settings", "configs/free_item_ad_config.json",
         [](const fs::path& f) { WriteText(f, ReadText(f).substr(0, 40)); }, "syntax error at line"},
        {"wrong_type_in_settings", "configs/free_item_ad_config.json",
         [](const fs::path& f) { EditJson(f, [](nlohmann::json& j) { j["balloonShowDuration"] = "long"; }); },
         "balloonShowDuration is not a number"},
        {"wrong_type_in_template", "prefabs/HotAirBalloon.prefab.json",
         [](const fs::path& f) { EditJson(f, [](nlohmann::json& j) {
                                     // nlohmann::json turns a braced list of string and value
                                     // pairs into an object, so this is {"a": 1} and not a nested
                                     // list, which is why the message speaks of an object.
                                     j["children"] = {{"a", 1}};
                                 }); },
         "children: expected a list, found an object"},
        {"unknown_component", "prefabs/VisitSeatGB.prefab.json",
         [](const fs::path& f) {
             EditJson(f, [](nlohmann::json& j) { j["components"].push_back({{"type", "NoSuchComponent"}}); });
         },
         "unknown component type 'NoSuchComponent'"},
        {"missing_template", "prefabs/Animal/animal_001a.prefab.json",
         [](const fs::path& f) { fs::remove(f); }, "no template 'prefabs/Animal/animal_001a'"},
        {"template_top_is_a_list", "uiprefab/UILoading.prefab.json",
         [](const fs::path& f) { WriteText(f, "[1, 2]"); }, "a node is a JSON object, found a list"},
        {"too_deep_template", "prefabs/SceneFlutterText.prefab.json",
         [](const fs::path& f) { WriteText(f, std::string(5000, '[') + std::string(5000, ']')); },
         "nested deeper than"},
        {"missing_localisation_table", "localization/LocalizationTable.csv",
         [](const fs::path& f) { fs::remove(f); }, "missing"},
        {"broken_localisation_table", "localization/LocalizationTable.csv",
         [](const fs::path& f) { WriteText(f, ReadText(f) + "Extra_Key,ui,only two cells\n"); }, "cells"},
        {"missing_zoo_scene", "scenes/dwy_9.scene.json", [](const fs::path& f) { fs::remove(f); },
         "no scene 'dwy_9'"},
        {"truncated_first_scene", "scenes/Start.scene.json",
         [](const fs::path& f) { WriteText(f, ReadText(f).substr(0, 200)); }, "syntax error at line"},
        {"zoo_scene_roots_wrong_type", "scenes/dwy_9.scene.json",
         [](const fs::path& f) { EditJson(f, [](nlohmann::json& j) { j["roots"] = "LittleZoo"; }); },
         "\"roots\" list"},
        {"missing_sound", "music/button.wav", [](const fs::path& f) { fs::remove(f); },
         "no sound 'music/button'"},
        {"unreadable_sound", "music/UIMoneyMusic.wav", [](const fs::path& f) { WriteText(f, "not a wave"); },
         "not a sound"},
    };
}

class BrokenContent : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContent, StopsNamingTheFileWithExitCodeOne) {
    const BrokenCase& c = GetParam();
    ContentCopy copy;
    const fs::path file = copy.content / c.file;
    c.breakIt(file);
    const RunResult r = copy.PlayHere();
    EXPECT_EQ(r.code, 1) << r.err;
    // The full path followed by a colon and a space is required, so mentioning the file's bare
    // name is not enough.
    EXPECT_NE(r.err.find(file.string() + ": "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("cannot start"), std::string::npos) << r.err;
    // Stopped before the first scene: no frame ran, so nothing of the game was logged.
    EXPECT_EQ(ReadText(copy.data / "player.log").find("local Version"), std::string::npos);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenContent, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

// The control for the broken cases: an unbroken copy plays to the end, so their failures come from
// the damage and not from the copying.
TEST(ContentFolder, ACopyGivenWithContentDirPlays) {
    ContentCopy copy;
    const RunResult r = copy.PlayHere();
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(ReadText(copy.data / "player.log").find("local Version"), std::string::npos);
}

// A tree moved or installed elsewhere reads the content beside the executable, before the build's.
TEST(ContentFolder, TheContentBesideTheExecutableComesFirst) {
    ContentCopy copy;
    // Placed in the folder that also holds content, which makes the copy the one beside the
    // executable.
    const fs::path binary = copy.dir.path / "quorvane-zoo";
    fs::copy_file(ZOO_BINARY, binary);
    fs::permissions(binary, fs::perms::owner_all);
    // The missing scene serves as a marker: only a run that reads this copy can fail with this
    // path in its message.
    fs::remove(copy.content / "scenes/Start.scene.json");
    const RunResult r = copy.Play({}, binary.string());
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find((copy.content / "scenes/Start.scene.json").string()), std::string::npos) << r.err;

    // Without content beside it, the build's own is played.
    fs::remove_all(copy.content);
    const RunResult fallback = copy.Play({}, binary.string());
    EXPECT_EQ(fallback.code, 0) << fallback.err;
}

// The check looks at files; a scene node missing from the zoo scene fails the start-up step that
// builds the zoo, which ends the run instead of leaving the game behind its loading page.
TEST(ContentFolder, AStartUpStepThatFailsEndsTheRunWithExitCodeOne) {
    ContentCopy copy;
    EditJson(copy.content / "scenes/dwy_9.scene.json", [](nlohmann::json& j) {
        auto& roots = j["roots"];
        for (auto it = roots.begin(); it != roots.end(); ++it)
            if ((*it)["name"] == "LittleZoo") {
                // Erasing invalidates the iterator, so the loop has to end right here.
                roots.erase(it);
                break;
            }
    });
    const fs::path report = copy.dir.path / "r.json";
    const RunResult r =
        copy.Play({"--content-dir", copy.content.string(), "--report", report.string()}, ZOO_BINARY, 600);
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("start-up failed in game load state 2: zoo scene has no object LittleZoo"),
              std::string::npos)
        << r.err;
    // It ended at once, well before the frames asked for, and still wrote its report.
    const nlohmann::json written = nlohmann::json::parse(ReadText(report));
    EXPECT_LT(written["frames"].get<int>(), 600);
}

TEST(ContentFolder, ABadRemoteConfigurationIsRefusedOrIgnoredByWhereItComesFrom) {
    ContentCopy copy;
    const fs::path remote = copy.dir.path / "remote.json";
    WriteText(remote, "{\"actual_version\": \"1.0.0\",\n \"x\": " + std::string(100, '[') +
                          std::string(100, ']') + "}");
    const RunResult given = copy.Play({"--remote-config", remote.string()});
    // A file named on the command line is refused with 2, the code for bad arguments, rather than
    // the 1 of broken content.
    EXPECT_EQ(given.code, 2) << given.err;
    EXPECT_NE(given.err.find(remote.string() + ": nested deeper than 32 levels at line 2, column"),
              std::string::npos)
        << given.err;

    // The one in the data folder stands in for the online service: the game plays on without it.
    fs::create_directories(copy.data);
    fs::copy_file(remote, copy.data / "remote-config.json");
    // No --remote-config this time, so the program comes upon the file in the data folder by
    // itself.
    const RunResult found = copy.Play();
    EXPECT_EQ(found.code, 0) << found.err;
    EXPECT_NE(found.err.find("remote-config.json ignored: nested deeper"), std::string::npos) << found.err;
}

TEST(ContentFolder, AReportThatCannotBeWrittenExitsNonZero) {
    ContentCopy copy;
    // The parent folder is never created, so the report cannot be opened for writing.
    const RunResult r = copy.Play({"--report", (copy.dir.path / "no-such-dir" / "r.json").string()});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("cannot write the report"), std::string::npos) << r.err;
}

// The same check on the shipped content, in this process: nothing is wrong with it.
TEST(ContentCheckTest, TheShippedContentHasNoFault) {
    engine::Engine::Reset();
    // The content path is shared by the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    const std::string previous = engine::Application::contentPath();
    engine::Application::set_contentPath(std::string(ZOO_SOURCE_DIR) + "/content");
    engine::Resources::Rescan();
    RegisterGameComponents();
    engine::Engine::Get();
    const std::vector<ContentFault> faults = ContentCheck::Run("Start");
    // ADD_FAILURE does not leave the test, so every fault is listed and the restoring lines below
    // still run.
    for (const ContentFault& f : faults)
        ADD_FAILURE() << f.file << ": " << f.fault;
    engine::Engine::Reset();
    engine::Application::set_contentPath(previous);
    engine::Resources::Rescan();
}

}  // namespace
