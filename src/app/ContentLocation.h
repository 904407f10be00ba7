#pragma once
#include <string>

// Where the game's content folder is: the one asked for, else 'content' beside the executable (an
// installed or moved tree), else the folder the build was made from.
struct ContentLocation {
    // `requested` is --content-dir (empty when not given); `executable` the program's own path.
    // Empty with `error` saying where it looked when none of them is a folder.
    static std::string Find(const std::string& requested, const std::string& executable,
                            const std::string& buildDefault, std::string& error);
    // The running program's path ("/proc/self/exe"), empty when the system does not say.
    static std::string Executable();
};
