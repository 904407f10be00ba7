// The committed templates under content/prefabs are exactly what tools/gen_templates.py writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, so a difference in line endings counts as a difference.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Template files below `root`, as paths relative to it.
std::set<std::string> TemplateFiles(const fs::path& root) {
    std::set<std::string> out;
    // Iterating over a missing folder would throw; an empty set lets the caller's own checks
    // report it.
    if (!fs::exists(root)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string name = e.path().filename().string();
        // The suffix is 12 characters long, so the size test leaves out a file with nothing before
        // it.
        if (e.is_regular_file() && name.size() > 12 && name.ends_with(".prefab.json"))
            out.insert(fs::relative(e.path(), root).generic_string());
    }
    return out;
}

class TemplatesGeneratorTest : public ::testing::Test {
  protected:
    const testsupport::TempDir folder_{"zoo-templates-gen"};
    // Refers into folder_, so it must stay declared after it.
    const fs::path& out_ = folder_.path;
};

TEST_F(TemplatesGeneratorTest, CommittedTemplatesAreWhatTheGeneratorWrites) {
    const fs::path source = ZOO_SOURCE_DIR;
    // The quotes keep paths with spaces whole. Only standard output is dropped, so the script's
    // error messages still appear.
    const std::string cmd = "python3 '" + (source / "tools/gen_templates.py").string() + "' --out '" +
                            out_.string() + "' >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    const std::set<std::string> generated = TemplateFiles(out_ / "prefabs");
    const std::set<std::string> committed = TemplateFiles(source / "content/prefabs");
    // Keeps a run that wrote little or nothing from passing as a match.
    ASSERT_GT(generated.size(), 200u);
    for (const std::string& f : generated) {
        const fs::path mine = source / "content/prefabs" / f;
        if (!fs::exists(mine)) {
            ADD_FAILURE() << "content/prefabs/" << f
                          << " is missing: run tools/gen_templates.py and commit it";
            continue;
        }
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both files in full on a
        // mismatch.
        EXPECT_TRUE(Read(out_ / "prefabs" / f) == Read(mine))
            << "content/prefabs/" << f << " differs from the generator's output: run tools/gen_templates.py";
    }
    // Every template comes from the generator: a file it does not write is stale or made by hand.
    for (const std::string& f : committed)
        EXPECT_TRUE(generated.count(f))
            << "content/prefabs/" << f << " is not written by tools/gen_templates.py";
}

}  // namespace
