// The committed scenes are exactly what tools/gen_zoo_scene.py writes.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ZooSceneGeneratorTest, CommittedScenesAreWhatTheGeneratorWrites) {
    fs::path dir = fs::temp_directory_path() / ("zoo-scene-gen-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string source = ZOO_SOURCE_DIR;
    const std::string cmd =
        "python3 '" + source + "/tools/gen_zoo_scene.py' --out '" + dir.string() + "' >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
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
    fs::remove_all(dir);
}

}  // namespace
