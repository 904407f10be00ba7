// The README's input script, taken from the README itself, run headless on a new game: every
// action finds what it names and the purchase it makes is in the report.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "TempDir.h"

namespace {

using namespace e2e;

using testsupport::TempDir;

// A file that can't be opened reads as an empty string, so a missing README shows up as an empty
// script in the test's first assertion.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The indented block that starts with `    {"actions":`, up to the first blank line.
std::string ReadmeScript() {
    std::istringstream readme(ReadFile(std::string(ZOO_SOURCE_DIR) + "/README.md"));
    std::string line, script;
    bool in = false;
    while (std::getline(readme, line)) {
        // rfind with position 0 looks at the start of the line only, which makes it a prefix test.
        // The flag is set before it is read below, so the opening line itself is part of the
        // script.
        if (!in && line.rfind("    {\"actions\":", 0) == 0) in = true;
        if (!in) continue;
        if (line.empty()) break;
        // The four spaces of indentation stay in, since JSON ignores them between tokens.
        script += line + "\n";
    }
    return script;
}

TEST(ReadmeExample, TheInputScriptRunsOnANewGameAndEveryActionFindsItsTarget) {
    const std::string script = ReadmeScript();
    ASSERT_FALSE(script.empty()) << "no input script in README.md";
    const nlohmann::json parsed = nlohmann::json::parse(script);
    ASSERT_GE(parsed["actions"].size(), 7u);
    std::vector<std::string> kinds;
    // Each kind is noted once, however many actions use it, and one action may contribute several.
    // As seven names are looked for, a count of seven means that none is absent from the example.
    for (const auto& a : parsed["actions"])
        for (const char* k : {"click", "tap", "key", "widget", "drag", "wheel", "pinch"})
            if (a.contains(k) && std::find(kinds.begin(), kinds.end(), k) == kinds.end()) kinds.push_back(k);
    EXPECT_EQ(kinds.size(), 7u) << "the example shows every kind of action";

    TempDir d("zoo-readme");
    {
        // The stream lives in its own block so that it is flushed and closed before the game reads
        // the script.
        std::ofstream out(d.File("script.json"));
        out << script;
    }
    ASSERT_EQ(RunGame({"--headless", "--seconds", "17", "--data-dir", d.File("data"), "--script",
                       d.File("script.json"), "--report", d.File("report.json")}),
              0);
    const std::string log = ReadFile(d.File("data/player.log"));
    EXPECT_EQ(log.find("script frame"), std::string::npos) << "an action found nothing to act on:\n" << log;
    const nlohmann::json report = nlohmann::json::parse(ReadFile(d.File("report.json")));
    // Asserted, not just expected, because the lines below index the first purchase.
    ASSERT_EQ(report["purchases"].size(), 1u) << report.dump();
    EXPECT_EQ(report["purchases"][0]["what"], "carParkSpaces");
    EXPECT_EQ(report["purchases"][0]["level"], 2);
}

}  // namespace
