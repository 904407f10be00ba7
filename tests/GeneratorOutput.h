#pragma once
// Runs one of the content generators in tools/ into a fresh temporary folder, so a test can
// compare what it writes with what is committed.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace generatoroutput {

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The folder the generator wrote into; empty when the generator failed.
inline std::filesystem::path Run(const std::string& script, const std::string& tag) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / (tag + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string cmd = "python3 '" + std::string(ZOO_SOURCE_DIR) + "/tools/" + script + "' --out '" +
                            dir.string() + "' >/dev/null";
    if (std::system(cmd.c_str()) != 0) return {};
    return dir;
}

}  // namespace generatoroutput
