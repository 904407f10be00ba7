#pragma once
#include <cstdint>
#include <optional>
#include <string>

// What the player (or a test) asked for on the command line.
struct CommandLine {
    bool headless = false;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::string dataDir;
    // Empty: 'content' next to the executable, else the build's default.
    std::string contentDir;
    std::optional<uint32_t> seed;
    std::string reportFile;
    std::string screenshotFile;
    std::string scriptFile;
    std::string remoteConfigFile;

    // Parses argv. On --help or a bad argument, `exitCode` holds what main should return.
    static CommandLine Parse(int argc, char** argv, std::optional<int>& exitCode);
    // $XDG_DATA_HOME/quorvane-zoo, or ~/.local/share/quorvane-zoo.
    static std::string DefaultDataDir();
};
