// The committed sound files are exactly what tools/gen_sounds.py writes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GeneratorOutput.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using generatoroutput::ReadFile;

// Takes only regular files directly inside the directory. A missing directory gives an empty set,
// where the iterator would throw.
std::set<std::string> FileNames(const fs::path& dir) {
    std::set<std::string> names;
    if (!fs::is_directory(dir)) return names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) names.insert(e.path().filename().string());
    return names;
}

TEST(SoundGeneratorTest, CommittedFilesAreWhatTheGeneratorWrites) {
    const testsupport::TempDir out("zoo-sounds-gen");
    // A reference into `out`, which must therefore live until the last file is compared.
    const fs::path& dir = out.path;
    ASSERT_TRUE(generatoroutput::Run("gen_sounds.py", dir)) << "tools/gen_sounds.py failed";
    const fs::path generated = dir / "content/music";
    const fs::path committed = fs::path(ZOO_SOURCE_DIR) / "content/music";
    const std::set<std::string> names = FileNames(generated);
    // Without this, two empty sets would compare equal and the loop below would check nothing.
    EXPECT_FALSE(names.empty()) << "the generator wrote no sounds";
    EXPECT_EQ(names, FileNames(committed)) << "run tools/gen_sounds.py";
    // Compared inside EXPECT_TRUE so that a mismatch prints the file name and not the binary
    // contents of both files.
    for (const std::string& name : names)
        EXPECT_TRUE(ReadFile(generated / name) == ReadFile(committed / name))
            << "content/music/" << name << " differs from the generator's output: run tools/gen_sounds.py";
}

}  // namespace
