// The committed layout files are exactly what tools/gen_zoo_layout.py writes.
#include <gtest/gtest.h>

#include "GeneratorOutput.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using generatoroutput::ReadFile;

// Runs the generator into a temporary directory, so the source tree stays untouched, then compares
// three outputs with the committed copies. A failed run ends the test before any file is read.
TEST(ZooLayoutGeneratorTest, CommittedFilesAreWhatTheGeneratorWrites) {
    const testsupport::TempDir out("zoo-layout-gen");
    const fs::path& dir = out.path;
    ASSERT_TRUE(generatoroutput::Run("gen_zoo_layout.py", dir)) << "tools/gen_zoo_layout.py failed";
    const std::string source = ZOO_SOURCE_DIR;
    for (const char* file : {"src/game/entities/BuiltinPathData.h", "src/game/entities/BuiltinPathData.cpp",
                             "content/layout/zoo_layout.json"}) {
        std::string generated = ReadFile(dir / file);
        std::string committed = ReadFile(fs::path(source) / file);
        // Without this check, two empty strings would pass as equal.
        EXPECT_FALSE(generated.empty()) << file << " was not written";
        // A bool comparison keeps a mismatch from printing both files in full.
        EXPECT_TRUE(generated == committed)
            << file << " differs from the generator's output: run tools/gen_zoo_layout.py";
    }
}

}  // namespace
