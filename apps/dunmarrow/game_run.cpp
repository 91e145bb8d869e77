#include "apps/dunmarrow/game_run.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <thread>

#include <fmt/format.h>

#include "apps/dunmarrow/data_dir.h"
#include "apps/dunmarrow/window_run.h"
#include "engine/automation/script_parser.h"
#include "engine/automation/script_runner.h"
#include "engine/core/log.h"
#include "engine/core/system.h"
#include "engine/core/world.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/runtime/default_systems.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_module.h"
#include "engine/scene/validator.h"
#include "game/core/player_prefs_manager.h"

namespace dunmarrow {

namespace {

// How long a run meant for a window lasts when there is none: long enough to see it boot.
constexpr double kHeadlessFallbackSeconds = 10;

// Players get different draws every run; the seed is logged so any run can be repeated.
uint64_t FreshSeed() {
    std::random_device device;
    const uint64_t seed = (uint64_t{device()} << 32) | device();
    engine::LogInfo("random seed {} (run again with --seed {} to repeat its draws)", seed, seed);
    return seed;
}

std::string SceneList(const std::filesystem::path& assetsDir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(assetsDir / "scenes", ec)) {
        std::string file = entry.path().filename().string();
        const std::string suffix = ".scene.json";
        if (file.size() > suffix.size() && file.ends_with(suffix)) {
            names.push_back(file.substr(0, file.size() - suffix.size()));
        }
    }
    std::sort(names.begin(), names.end());
    return names.empty() ? std::string("none") : fmt::format("{}", fmt::join(names, ", "));
}

}  // namespace

void RunMainLoop(engine::World& world, const Options& options) {
    if (options.frames) {
        for (int i = 0; i < *options.frames && !world.QuitRequested(); ++i) world.Step();
    } else if (options.seconds) {
        double end = world.GetTime().unscaledTime + *options.seconds;
        while (world.GetTime().unscaledTime < end && !world.QuitRequested()) world.Step();
    } else {
        // Open-ended: a frame of game time takes a frame of real time, as in the window, rather
        // than a core at full speed.
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        const double startTime = world.GetTime().unscaledTime;
        while (!world.QuitRequested()) {
            world.Step();
            std::this_thread::sleep_until(
                start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                            world.GetTime().unscaledTime - startTime)));
        }
    }
}

std::optional<std::string> MissingDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 && *x11) || (wayland && *wayland)) return std::nullopt;
    return std::string("no display found (DISPLAY and WAYLAND_DISPLAY are not set)");
}

int RunGame(const Options& options) {
    // A script with a bad line is refused before anything boots.
    engine::Script script;
    if (!options.script.empty()) {
        script = engine::LoadScript(options.script);
        if (engine::ReportProblems(script, std::cerr)) return engine::kScriptInvalid;
    }
    std::unique_ptr<GameWindow> window;
    bool windowMissing = false;
    if (!options.headless) {
        std::string why;
        if (std::optional<std::string> missing = MissingDisplay()) {
            why = *missing;
        } else {
            window = GameWindow::Open(options, &why);
        }
        if (!window) {
            windowMissing = true;
            const bool limited = options.seconds || options.frames || options.screenshotAfter ||
                                 !options.script.empty();
            std::cerr << "dunmarrow: " << why << "; running headless"
                      << (limited ? "" : fmt::format(" for {} seconds", kHeadlessFallbackSeconds))
                      << "\n";
        }
    }
    // Without a folder that can be written, the game still runs, from defaults, and says so.
    std::string error;
    const bool canSave = PrepareDataDir(options.dataDir, &error);
    std::string notice;
    if (!canSave) {
        std::cerr << "dunmarrow: " << error << "; progress will not be saved\n";
        notice = fmt::format(
            "Your progress cannot be kept: {}. The game goes on from defaults, "
            "without saving.",
            error);
    }
    engine::WorldOptions worldOptions;
    worldOptions.assetsDir = options.assetsDir;
    worldOptions.seed = options.seed ? *options.seed : FreshSeed();
    if (canSave) {
        worldOptions.dataDir = options.dataDir;
        std::string warning;
        worldOptions.prefs = engine::SqlitePreferenceStore::OpenOrRecover(
            options.dataDir / "prefs.sqlite3", &warning, &notice);
        if (!warning.empty()) engine::LogWarning("{}", warning);
    }
    worldOptions.virtualClock = true;
    if (window) worldOptions.os = window->MakeOsServices(options.dataDir);

    engine::World world(std::move(worldOptions));
    if (!notice.empty()) world.GetNotices().Post("preferences file", notice);
    engine::AddDefaultSystems(world);
    if (window) window->Attach(world);
    engine::InstallSceneModule(world);
    game::PlayerPrefsManager::Bind(world.GetPrefs());
    if (!world.GetScenes().SceneExists(options.scene, &error)) {
        std::cerr << "dunmarrow: " << error << "; scenes: " << SceneList(options.assetsDir) << "\n";
        return 2;
    }
    // Made before the boot scene loads, so `expect log` sees what booting logs. The transcript
    // carries the log, so stderr keeps only errors and the failure report.
    std::optional<engine::ScriptRunner> runner;
    if (!options.script.empty()) {
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        runner.emplace(world, std::cout, std::cerr);
    }
    if (!world.GetScenes().LoadSceneNow(options.scene)) {
        std::cerr << "dunmarrow: scene \"" << options.scene << "\" cannot be loaded\n";
        return 1;
    }
    if (runner) {
        if (window) window->Drive(*runner, world);
        int code = runner->Run(script);
        world.Shutdown();
        return code;
    }
    if (window) {
        int code = window->Run(world, options);
        world.Shutdown();
        return code != 0 ? code : world.ExitCode();
    }
    Options headless = options;
    if (windowMissing && !options.seconds && !options.frames) {
        headless.seconds = kHeadlessFallbackSeconds;
    }
    if (options.screenshotAfter) {
        std::cerr << "dunmarrow: --screenshot-after needs the window; stopping after "
                  << *options.screenshotAfter << " s without a picture\n";
        headless.seconds = options.screenshotAfter;
    }
    RunMainLoop(world, headless);
    world.Shutdown();
    return options.screenshotAfter ? 1 : world.ExitCode();
}

int RunValidation(const Options& options) {
    engine::ValidationReport report = engine::ValidateAssets(options.assetsDir);
    for (const engine::LoadError& e : report.errors) std::cout << e.Text() << "\n";
    std::string counted = fmt::format("{} scenes, {} prefabs, {} data files", report.scenes,
                                      report.prefabs, report.dataFiles);
    if (!report.errors.empty()) {
        std::cout << fmt::format("{} problem{} in {}\n", report.errors.size(),
                                 report.errors.size() == 1 ? "" : "s", counted);
        return 1;
    }
    std::cout << "assets are valid: " << counted << "\n";
    return 0;
}

}  // namespace dunmarrow
