// The game executable's command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace dunmarrow {

struct Options {
    bool headless = false;
    std::string scene = "Boot";
    std::optional<double> seconds;
    std::optional<int> frames;
    std::filesystem::path dataDir;  // resolved: --data-dir, $XDG_DATA_HOME/dunmarrow, ~/.local/...
    std::filesystem::path assetsDir;  // resolved: --assets-dir, the source tree's, ./assets
    // --seed: the same seed repeats a run's draws; without it each run draws its own.
    std::optional<uint64_t> seed;
    bool validate = false;
    std::filesystem::path script;  // --script: automation commands drive the run instead
    std::filesystem::path record;  // --record: the run's input goes into this file as it runs
    // --replay: plays a recording back (its seed unless --seed, its scene and preferences).
    std::filesystem::path replay;
    // --screenshot-after S FILE: the window's picture after S seconds goes to FILE, then quit.
    std::optional<double> screenshotAfter;
    std::filesystem::path screenshotFile;
    // --window-size WxH: the window's size when it opens (default 1280x720).
    int windowWidth = 1280;
    int windowHeight = 720;
};

// Fills *options from argv. Returns an exit code when the program should stop here (0 after
// --help, 2 for a usage error, with the message printed), or nullopt to go on.
std::optional<int> ParseOptions(int argc, char** argv, Options* options);

// The data folder when --data-dir is not given: $XDG_DATA_HOME/dunmarrow, else
// ~/.local/share/dunmarrow; empty when neither variable is set.
std::filesystem::path DefaultDataDir();

}  // namespace dunmarrow
