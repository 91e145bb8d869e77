#include "apps/dunmarrow/options.h"

#include <cstdlib>
#include <iostream>
#include <vector>

#include <CLI/CLI.hpp>

namespace dunmarrow {

std::filesystem::path DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::filesystem::path(xdg) / "dunmarrow";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "dunmarrow";
    return {};
}

namespace {

std::filesystem::path DefaultAssetsDir() {
    std::error_code ec;
    std::filesystem::path built(DUNMARROW_ASSETS_DIR);
    if (std::filesystem::is_directory(built, ec)) return built;
    return "assets";
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options* options) {
    CLI::App app{"Dunmarrow: third-person melee action game", "dunmarrow"};
    std::string dataDir;
    std::string assetsDir;
    app.add_flag("--headless", options->headless, "Run without a window, on the virtual clock");
    app.add_option("--scene", options->scene, "Scene to start in (a name under assets/scenes)")
        ->capture_default_str();
    auto* seconds =
        app.add_option("--seconds", options->seconds, "Stop after this many seconds of game time")
            ->check(CLI::NonNegativeNumber);
    auto* frames = app.add_option("--frames", options->frames, "Stop after this many frames")
                       ->check(CLI::NonNegativeNumber)
                       ->excludes(seconds);
    app.add_option("--script", options->script,
                   "Drive the run with the automation commands in this file (see "
                   "docs/automation.md); the exit code tells whether every expectation held")
        ->excludes(seconds)
        ->excludes(frames);
    std::vector<std::string> screenshot;
    auto* screenshotAfter =
        app.add_option("--screenshot-after", screenshot,
                       "Save the window's picture after S seconds into FILE (PNG), then quit")
            ->expected(2)
            ->type_name("S FILE");
    auto* record = app.add_option("--record", options->record,
                                  "Write the run's input into this file as it goes, to replay it "
                                  "(see docs/replay.md)");
    auto* scene = app.get_option("--scene");
    app.add_option("--replay", options->replay,
                   "Play a recording back: headless as fast as it goes, else in the window at "
                   "the recorded pace; its seed unless --seed is given. Exit 0 at its end, 3 when "
                   "the world differs from the recording, 2 for a file that is not one")
        ->excludes(record)
        ->excludes(scene)
        ->excludes(seconds)
        ->excludes(frames)
        ->excludes(screenshotAfter)
        ->excludes("--script");
    app.add_option("--data-dir", dataDir,
                   "Folder for preferences and the save file (default: "
                   "$XDG_DATA_HOME/dunmarrow or ~/.local/share/dunmarrow)");
    app.add_option("--seed", options->seed,
                   "Seed of the random generator, to repeat a run (default: a fresh one, logged)");
    app.add_option("--assets-dir", assetsDir, "Folder with the game's assets")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--validate", options->validate,
                 "Load every scene, prefab and data file, list every problem and exit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;
    }
    if (!screenshot.empty()) {
        char* end = nullptr;
        const double seconds = std::strtod(screenshot[0].c_str(), &end);
        if (end == screenshot[0].c_str() || *end != '\0' || !(seconds >= 0)) {
            std::cerr << "--screenshot-after: \"" << screenshot[0]
                      << "\" is not a number of seconds\n";
            return 2;
        }
        options->screenshotAfter = seconds;
        options->screenshotFile = screenshot[1];
    }
    options->dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
    options->assetsDir = assetsDir.empty() ? DefaultAssetsDir() : std::filesystem::path(assetsDir);
    return std::nullopt;
}

}  // namespace dunmarrow
