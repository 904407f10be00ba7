// The committed layout files are exactly what tools/gen_zoo_layout.py writes.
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

TEST(ZooLayoutGeneratorTest, CommittedFilesAreWhatTheGeneratorWrites) {
    fs::path dir = fs::temp_directory_path() / ("zoo-layout-gen-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string source = ZOO_SOURCE_DIR;
    const std::string cmd =
        "python3 '" + source + "/tools/gen_zoo_layout.py' --out '" + dir.string() + "' >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const char* file : {"src/game/entities/BuiltinPathData.h", "src/game/entities/BuiltinPathData.cpp",
                             "content/layout/zoo_layout.json"}) {
        std::string generated = ReadFile(dir / file);
        std::string committed = ReadFile(fs::path(source) / file);
        EXPECT_FALSE(generated.empty()) << file << " was not written";
        EXPECT_TRUE(generated == committed)
            << file << " differs from the generator's output: run tools/gen_zoo_layout.py";
    }
    fs::remove_all(dir);
}

}  // namespace
