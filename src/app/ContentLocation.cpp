/*
 * Tries the possible content folders in order and returns the first that is a directory; error is
 * written only when the result is empty.
 */
#include "app/ContentLocation.h"

#include <filesystem>

namespace fs = std::filesystem;

std::string ContentLocation::Find(const std::string& requested, const std::string& executable,
                                  const std::string& buildDefault, std::string& error) {
    std::error_code ec;
    // A requested folder is final: if it is not there, the search fails instead of quietly using
    // another one.
    if (!requested.empty()) {
        // Absolute, so every message about a content file names it in full.
        if (fs::is_directory(requested, ec)) return fs::absolute(requested, ec).lexically_normal().string();
        error = "the content folder " + requested + " does not exist";
        return {};
    }
    std::string tried;
    if (!executable.empty()) {
        const fs::path beside = fs::path(executable).parent_path() / "content";
        if (fs::is_directory(beside, ec)) return beside.string();
        tried = beside.string() + " or ";
    }
    if (!buildDefault.empty() && fs::is_directory(buildDefault, ec)) return buildDefault;
    error = "no content folder at " + tried + buildDefault + "; give one with --content-dir";
    return {};
}

std::string ContentLocation::Executable() {
    std::error_code ec;
    // This link is provided by Linux. Where it cannot be read the path stays empty, and Find skips
    // the folder beside the program.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}
