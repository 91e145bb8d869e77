#include "apps/dunmarrow/game_run.h"

#include <iostream>
#include <optional>
#include <random>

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
        while (!world.QuitRequested()) world.Step();
    }
}

int RunGame(const Options& options) {
    // A script with a bad line is refused before anything boots.
    engine::Script script;
    if (!options.script.empty()) {
        script = engine::LoadScript(options.script);
        if (engine::ReportProblems(script, std::cerr)) return engine::kScriptInvalid;
    }
    std::unique_ptr<GameWindow> window;
    if (!options.headless) window = GameWindow::Open(options);
    std::string error;
    if (!PrepareDataDir(options.dataDir, &error)) {
        std::cerr << "dunmarrow: " << error << "\n";
        return 1;
    }
    std::string warning;
    engine::WorldOptions worldOptions;
    worldOptions.assetsDir = options.assetsDir;
    worldOptions.dataDir = options.dataDir;
    worldOptions.seed = options.seed ? *options.seed : FreshSeed();
    worldOptions.prefs =
        engine::SqlitePreferenceStore::OpenOrRecover(options.dataDir / "prefs.sqlite3", &warning);
    if (!warning.empty()) engine::LogWarning("{}", warning);
    worldOptions.virtualClock = true;
    if (window) worldOptions.os = window->MakeOsServices(options.dataDir);

    engine::World world(std::move(worldOptions));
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
        return code;
    }
    Options headless = options;
    if (options.screenshotAfter) {
        std::cerr << "dunmarrow: --screenshot-after needs the window; stopping after "
                  << *options.screenshotAfter << " s without a picture\n";
        headless.seconds = options.screenshotAfter;
    }
    RunMainLoop(world, headless);
    world.Shutdown();
    return options.screenshotAfter ? 1 : 0;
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
