/*
 * Declares the options to CLI11, parses argv, then converts the captured text into Options.
 * Options that contradict each other are tied together at declaration, so the library turns them
 * away during the parse. Value checks come afterwards and stop at the first refusal. Paths typed
 * by the user are made absolute, and the data and assets folders are resolved last, from defaults
 * when they were not given.
 */
#include "apps/dunmarrow/options.h"

#include <cstdlib>
#include <iostream>
#include <vector>

#include <CLI/CLI.hpp>

#include "apps/dunmarrow/option_values.h"

namespace dunmarrow {

// A variable that is set but empty is passed over. The empty path at the end is not an error here;
// PrepareDataDir is what refuses it.
std::filesystem::path DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::filesystem::path(xdg) / "dunmarrow";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "dunmarrow";
    return {};
}

namespace {

// The folder compiled into the program is used while it exists on this machine; otherwise assets
// is looked for relative to the folder the game was started in.
std::filesystem::path DefaultAssetsDir() {
    std::error_code ec;
    std::filesystem::path built(DUNMARROW_ASSETS_DIR);
    if (std::filesystem::is_directory(built, ec)) return built;
    return "assets";
}

}  // namespace

// After a refusal *options may be partly filled, so a caller given an exit code must not go on to
// use it.
std::optional<int> ParseOptions(int argc, char** argv, Options* options) {
    CLI::App app{"Dunmarrow: third-person melee action game", "dunmarrow"};
    std::string dataDir;
    std::string assetsDir;
    std::string script;
    // Numbers are read as text and checked here, so every refusal names the accepted range.
    std::string secondsText;
    std::string framesText;
    std::string seedText;
    app.add_flag("--headless", options->headless, "Run without a window, on the virtual clock");
    app.add_option("--scene", options->scene, "Scene to start in (a name under assets/scenes)")
        ->capture_default_str();
    // The pointer is kept because later options exclude this one and count() tells after the parse
    // whether it was given.
    auto* seconds =
        app.add_option("--seconds", secondsText, "Stop after this many seconds of game time")
            ->type_name("SECONDS");
    auto* frames = app.add_option("--frames", framesText, "Stop after this many frames")
                       ->type_name("COUNT")
                       ->excludes(seconds);
    // RunGame reads neither limit when a script drives the run, so giving one alongside it is
    // refused.
    app.add_option("--script", script,
                   "Drive the run with the automation commands in this file (see "
                   "docs/automation.md); the exit code tells whether every expectation held")
        ->excludes(seconds)
        ->excludes(frames);
    // With expected(2) this is either empty or holds the seconds and the file name, which the
    // indexing after the parse relies on.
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
    // A recording brings its own scene and input, so options that choose, limit, script,
    // photograph or record a run are refused beside it. --seed is left out of the list on purpose
    // of the replay's own seed check, and may be combined.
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
    std::string windowSize;
    app.add_option("--window-size", windowSize,
                   "Size of the window when it opens (default 1280x720)")
        ->type_name("WxH");
    app.add_option("--data-dir", dataDir,
                   "Folder for preferences and the save file (default: "
                   "$XDG_DATA_HOME/dunmarrow or ~/.local/share/dunmarrow)");
    app.add_option("--seed", seedText,
                   "Seed of the random generator, to repeat a run (default: a fresh one, logged)")
        ->type_name("SEED");
    app.add_option("--assets-dir", assetsDir, "Folder with the game's assets");
    app.add_flag("--validate", options->validate,
                 "Load every scene, prefab and data file, list every problem and exit");
    // The help exceptions derive from ParseError, so they have to be caught first; otherwise
    // --help would end with 2 instead of the 0 that exit() returns for it.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // exit() prints the message; the code it returns is dropped so that each usage error ends
        // with 2.
        app.exit(e);
        return 2;
    }
    if (seconds->count() > 0) {
        double value = 0;
        if (!ReadSeconds("--seconds", secondsText, &value)) return 2;
        options->seconds = value;
    }
    if (frames->count() > 0) {
        // The variable's type sets the bound: as an int it takes 2147483647 and refuses
        // 2147483648.
        int value = 0;
        if (!ReadWhole("--frames", framesText, &value)) return 2;
        options->frames = value;
    }
    if (app.count("--seed") > 0) {
        uint64_t value = 0;
        if (!ReadWhole("--seed", seedText, &value)) return 2;
        options->seed = value;
    }
    if (!screenshot.empty()) {
        double value = 0;
        if (!ReadSeconds("--screenshot-after", screenshot[0], &value)) return 2;
        options->screenshotAfter = value;
        options->screenshotFile = Absolute(screenshot[1]);
    }
    // Writes straight into the options, whose 1280 by 720 stays when no size was given.
    if (!windowSize.empty() && !ReadWindowSize("--window-size", windowSize, &options->windowWidth,
                                               &options->windowHeight)) {
        return 2;
    }
    // Only paths that were given are made absolute: an empty one is how main and RunGame know that
    // the option is absent.
    if (!script.empty()) options->script = Absolute(script);
    if (!options->record.empty()) options->record = Absolute(options->record.string());
    if (!options->replay.empty()) options->replay = Absolute(options->replay.string());
    options->dataDir = dataDir.empty() ? DefaultDataDir() : Absolute(dataDir);
    options->assetsDir = assetsDir.empty() ? DefaultAssetsDir() : Absolute(assetsDir);
    std::error_code ec;
    // Only a folder the user named is checked here; the default is passed on as it is.
    if (!assetsDir.empty() && !std::filesystem::is_directory(options->assetsDir, ec)) {
        std::cerr << "--assets-dir: " << options->assetsDir.string() << " is not a folder\n";
        return 2;
    }
    return std::nullopt;
}

}  // namespace dunmarrow
