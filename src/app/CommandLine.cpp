/*
 * Turns argv into a CommandLine by binding each option to a field and letting CLI11 convert and
 * check the values. The validators run during the parse, so a refused value ends as a parse error
 * with its message on stderr. Only the data directory is filled in afterwards, from the
 * environment. A caller must look at exitCode before using the result: once it is set, the fields
 * may be filled only in part.
 */
#include "app/CommandLine.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdlib>
#include <iostream>

std::string CommandLine::DefaultDataDir() {
    // A variable that is set but empty counts as not set. With neither variable, the folder is
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/quorvane-zoo";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/quorvane-zoo";
    return "quorvane-zoo-data";
}

namespace {
// A run stops at the latest after a year of play; "inf", "nan" and the like are refused.
constexpr double kYearSeconds = 365.0 * 24 * 3600;

// For CLI11 an empty result means the value passes; any other text is the error shown.
CLI::Validator UpTo(double most, const char* what) {
    return CLI::Validator(
        [most, what](std::string& v) -> std::string {
            try {
                size_t used = 0;
                double d = std::stod(v, &used);
                // stod stops at the first character it cannot use: "10x" gives used 2 against a
                // size of 3 and is refused.
                if (used == v.size() && std::isfinite(d) && d > 0 && d <= most) return {};
            } catch (const std::exception&) {
            }
            return fmt::format("must be a number above 0 and at most {} ({}), got '{}'", most, what, v);
        },
        "POSITIVE");
}
const CLI::Validator kSeconds = UpTo(kYearSeconds, "a year");
// 31,536,000 seconds times 60 allows 1,892,160,000 frames.
const CLI::Validator kFrames = UpTo(kYearSeconds * 60, "a year at 60 frames a second");

const CLI::Validator kNotEmpty(
    [](std::string& v) -> std::string { return v.empty() ? "must not be empty" : std::string(); }, "TEXT");
}  // namespace

CommandLine CommandLine::Parse(int argc, char** argv, std::optional<int>& exitCode) {
    CommandLine cl;
    CLI::App app{"Quorvane Zoo - an idle zoo game", "quorvane-zoo"};
    app.add_flag("--headless", cl.headless, "Run without a window or audio, at a fixed 1/60 s step");
    app.add_option("--frames", cl.frames, "Stop after N frames (through the quit path, which saves)")
        ->check(kFrames);
    app.add_option("--seconds", cl.seconds, "Stop after S seconds of simulated time")->check(kSeconds);
    app.add_option("--data-dir", cl.dataDir,
                   "Where the saved game lives (default $XDG_DATA_HOME/quorvane-zoo)")
        ->check(kNotEmpty);
    app.add_option("--content-dir", cl.contentDir,
                   "Where the game's content is (default: 'content' next to the program, else the "
                   "build's own)")
        ->check(kNotEmpty & CLI::ExistingDirectory);
    app.add_option("--seed", cl.seed, "Seed of the game's random source, for repeatable runs");
    app.add_option("--report", cl.reportFile, "Write a JSON summary of the run to FILE")->check(kNotEmpty);
    app.add_option("--screenshot", cl.screenshotFile, "Save the last frame as a PNG file")->check(kNotEmpty);
    app.add_option("--script", cl.scriptFile, "Feed input from a script FILE")
        ->check(kNotEmpty & CLI::ExistingFile);
    app.add_option("--remote-config", cl.remoteConfigFile, "Read remote configuration from FILE")
        ->check(kNotEmpty & CLI::ExistingFile);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // The help calls derive from ParseError, so they are caught before it; exit prints the
        // help and returns 0.
        exitCode = app.exit(e);
        return cl;
    } catch (const CLI::CallForAllHelp& e) {
        exitCode = app.exit(e);
        return cl;
    } catch (const CLI::ParseError& e) {
        std::cerr << "quorvane-zoo: " << e.what() << "\n"
                  << "Run 'quorvane-zoo --help' for the options.\n";
        exitCode = 2;
        return cl;
    }
    // kNotEmpty refuses an empty --data-dir, so empty here means the option was not given.
    if (cl.dataDir.empty()) cl.dataDir = DefaultDataDir();
    return cl;
}
