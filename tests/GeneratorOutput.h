#pragma once
// Runs one of the content generators in tools/ into a test's own temporary folder, so a test can
// compare what it writes with what is committed.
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

// Whether the generator succeeded writing into `dir`.
inline bool Run(const std::string& script, const std::filesystem::path& dir) {
    const std::string cmd = "python3 '" + std::string(ZOO_SOURCE_DIR) + "/tools/" + script + "' --out '" +
                            dir.string() + "' >/dev/null";
    return std::system(cmd.c_str()) == 0;
}

}  // namespace generatoroutput
