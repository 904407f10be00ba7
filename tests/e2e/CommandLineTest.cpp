// What the command line refuses and accepts, and where the content folder is found.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "app/CommandLine.h"
#include "app/ContentLocation.h"

namespace fs = std::filesystem;

namespace {

struct TempDir : testsupport::TempDir {
    TempDir() : testsupport::TempDir("zoo-cli") {}
};

// An empty exitCode means the arguments were accepted; a value means the program should end with
// that code.
struct Parsed {
    CommandLine cl;
    std::optional<int> exitCode;
};

// Takes the arguments by value because the program name is put in front and argv needs writable
// characters. The insertion comes before any pointer is taken, as it may move the strings.
Parsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "quorvane-zoo");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    Parsed p;
    p.cl = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), p.exitCode);
    return p;
}

TEST(CommandLineTest, RefusedValuesExitWithTwo) {
    const std::vector<std::vector<std::string>> refused = {
        {"--seconds", "inf"},      {"--seconds", "-inf"},
        {"--seconds", "infinity"}, {"--seconds", "nan"},
        {"--seconds", "1e400"},    {"--seconds", "31536000.5"},  // a year and half a second
        {"--seconds", "0"},        {"--seconds", "-5"},
        {"--seconds", "3s"},       {"--frames", "1892160001"},  // a year at 60 frames a second, and one more
        {"--frames", "0"},         {"--data-dir", ""},
        {"--content-dir", ""},     {"--content-dir", "/no/such/folder"},
        {"--report", ""},          {"--screenshot", ""},
        {"--script", ""},          {"--remote-config", ""},
    };
    for (const auto& args : refused) {
        const Parsed p = Parse(args);
        // Compared as an optional, so a value wrongly accepted shows up as an empty result rather
        // than being dereferenced.
        EXPECT_EQ(p.exitCode, std::optional<int>(2)) << args[0] << " '" << args[1] << "'";
    }
}

TEST(CommandLineTest, ValuesUpToAYearAndAGivenContentFolderAreTaken) {
    TempDir d;
    // Both limits are inclusive: 365 days of 86400 seconds make 31536000, and 60 frames for each
    // of those seconds make 1892160000.
    const Parsed p = Parse({"--seconds", "31536000", "--frames", "1892160000", "--content-dir",
                            d.path.string(), "--data-dir", (d.path / "data").string()});
    ASSERT_FALSE(p.exitCode.has_value());
    EXPECT_EQ(p.cl.seconds, std::optional<double>(31536000.0));
    EXPECT_EQ(p.cl.frames, std::optional<int64_t>(1892160000));
    EXPECT_EQ(p.cl.contentDir, d.path.string());
    EXPECT_EQ(p.cl.dataDir, (d.path / "data").string());

    const Parsed fraction = Parse({"--seconds", "0.5"});
    ASSERT_FALSE(fraction.exitCode.has_value());
    EXPECT_EQ(fraction.cl.seconds, std::optional<double>(0.5));
    // Not given: the data folder is the default one, the content folder is looked for at start.
    EXPECT_FALSE(fraction.cl.dataDir.empty());
    EXPECT_TRUE(fraction.cl.contentDir.empty());
}

TEST(ContentLocationTest, AskedForThenBesideTheExecutableThenTheBuilds) {
    TempDir d;
    const fs::path asked = d.path / "asked", bin = d.path / "bin", build = d.path / "build";
    fs::create_directories(asked);
    fs::create_directories(bin / "content");
    fs::create_directories(build);
    // Only a path; no such file is created, and the content is expected in the same folder.
    const std::string exe = (bin / "quorvane-zoo").string();
    std::string error;

    // All three places exist at this point, so the answer shows which comes first. The folders are
    // then removed one by one to reach the next choice.
    EXPECT_EQ(ContentLocation::Find(asked.string(), exe, build.string(), error), asked.string());
    EXPECT_EQ(ContentLocation::Find("", exe, build.string(), error), (bin / "content").string());
    // fs::remove deletes a folder only when it is empty, which holds for this one.
    fs::remove(bin / "content");
    EXPECT_EQ(ContentLocation::Find("", exe, build.string(), error), build.string());
    // Falling back to a later place is not an error and leaves the message empty.
    EXPECT_TRUE(error.empty()) << error;

    fs::remove(build);
    EXPECT_EQ(ContentLocation::Find("", exe, build.string(), error), "");
    // With nothing found, the message has to name both places tried and the option that would
    // help.
    EXPECT_NE(error.find((bin / "content").string()), std::string::npos) << error;
    EXPECT_NE(error.find(build.string()), std::string::npos) << error;
    EXPECT_NE(error.find("--content-dir"), std::string::npos) << error;

    // Emptied so the last check cannot match text left over from the failure above.
    error.clear();
    EXPECT_EQ(ContentLocation::Find((d.path / "gone").string(), exe, build.string(), error), "");
    EXPECT_NE(error.find((d.path / "gone").string()), std::string::npos) << error;
}

TEST(ContentLocationTest, TheRunningProgramIsFound) {
    const std::string self = ContentLocation::Executable();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(fs::exists(self));
    // Compares the files themselves and not the spelling of the paths; /proc/self/exe is a link to
    // the running program.
    EXPECT_TRUE(fs::equivalent(self, "/proc/self/exe"));
}

}  // namespace
