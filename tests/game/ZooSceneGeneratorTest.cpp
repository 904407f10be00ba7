// The committed scenes are exactly what tools/gen_zoo_scene.py writes.
#include <gtest/gtest.h>

#include "GeneratorOutput.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using generatoroutput::ReadFile;

TEST(ZooSceneGeneratorTest, CommittedScenesAreWhatTheGeneratorWrites) {
    const testsupport::TempDir out("zoo-scene-gen");
    const fs::path& dir = out.path;
    ASSERT_TRUE(generatoroutput::Run("gen_zoo_scene.py", dir)) << "tools/gen_zoo_scene.py failed";
    const std::string source = ZOO_SOURCE_DIR;
    int written = 0;
    for (const auto& entry : fs::directory_iterator(dir / "content/scenes")) {
        const fs::path committed = fs::path(source) / "content/scenes" / entry.path().filename();
        ++written;
        ASSERT_TRUE(fs::exists(committed)) << committed << " is not committed: run tools/gen_zoo_scene.py";
        EXPECT_TRUE(ReadFile(entry.path()) == ReadFile(committed))
            << committed << " differs from the generator's output: run tools/gen_zoo_scene.py";
    }
    // The zoo scene, the first scene and the scene the mini-game returns to.
    EXPECT_EQ(written, 3);
}

}  // namespace
