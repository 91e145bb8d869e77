/*
 * Boots a world, steps it until a limit, a quit request or the end of a script, and turns the
 * result into an exit code. RunGame settles the window, the data folder and the seed first,
 * because MakeGameWorld takes all three, and sets up the recorder and the script runner before the
 * first scene loads. One of three drivers then steps the world: the script runner, the window or
 * RunMainLoop. Once a recorder may exist, every exit goes through one closing step. RunValidation
 * stands apart and builds no world here.
 */
#include "apps/dunmarrow/game_run.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <thread>

#include <fmt/format.h>

#include "apps/dunmarrow/build_id.h"
#include "apps/dunmarrow/data_dir.h"
#include "apps/dunmarrow/window_run.h"
#include "engine/automation/script_parser.h"
#include "engine/automation/script_runner.h"
#include "engine/core/log.h"
#include "engine/core/system.h"
#include "engine/core/world.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/replay/replay_recorder.h"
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
    // The device gives 32 bits a call, so two draws fill the 64-bit seed.
    const uint64_t seed = (uint64_t{device()} << 32) | device();
    engine::LogInfo("random seed {} (run again with --seed {} to repeat its draws)", seed, seed);
    return seed;
}

std::string SceneList(const std::filesystem::path& assetsDir) {
    std::vector<std::string> names;
    std::error_code ec;
    // A missing scenes folder sets ec and gives an empty range, so the answer is "none" and
    // nothing is thrown.
    for (const auto& entry : std::filesystem::directory_iterator(assetsDir / "scenes", ec)) {
        std::string file = entry.path().filename().string();
        const std::string suffix = ".scene.json";
        // Boot.scene.json is listed as Boot; a file called just .scene.json would leave an empty
        // name and is skipped.
        if (file.size() > suffix.size() && file.ends_with(suffix)) {
            names.push_back(file.substr(0, file.size() - suffix.size()));
        }
    }
    // Directory order is unspecified, so the names are sorted to keep the message the same from
    // run to run.
    std::sort(names.begin(), names.end());
    return names.empty() ? std::string("none") : fmt::format("{}", fmt::join(names, ", "));
}

}  // namespace

std::unique_ptr<engine::World> MakeGameWorld(const Options& options, GameWindow* window,
                                             WorldStart start) {
    engine::WorldOptions worldOptions;
    worldOptions.assetsDir = options.assetsDir;
    worldOptions.dataDir = start.dataDir;
    worldOptions.seed = start.seed;
    // Only the store is moved out of start; its dataDir stays usable for the window's services
    // below.
    worldOptions.prefs = std::move(start.prefs);
    // Game time moves by steps, not by the wall clock, which is why the open-ended branch of
    // RunMainLoop has to sleep to keep real pace.
    worldOptions.virtualClock = true;
    if (window) worldOptions.os = window->MakeOsServices(start.dataDir);

    auto world = std::make_unique<engine::World>(std::move(worldOptions));
    engine::AddDefaultSystems(*world);
    if (window) window->Attach(*world);
    engine::InstallSceneModule(*world);
    if (!window) world->GetScenes().SetWaitForLoadTasks(true);
    game::PlayerPrefsManager::Bind(world->GetPrefs());
    return world;
}

// RunGame turns false into exit code 2, RunReplay into its cannot-start code.
bool CheckSceneName(engine::World& world, const Options& options, const std::string& scene) {
    std::string error;
    if (world.GetScenes().SceneExists(scene, &error)) return true;
    std::cerr << "dunmarrow: " << error << "; scenes: " << SceneList(options.assetsDir) << "\n";
    return false;
}

// A frame limit is looked at before a time limit. Both are tested ahead of each step, so a limit
// of 0 steps nothing.
void RunMainLoop(engine::World& world, const Options& options) {
    if (options.frames) {
        for (int i = 0; i < *options.frames && !world.QuitRequested(); ++i) world.Step();
    } else if (options.seconds) {
        // Counted from the clock's present reading: at 2 s with a limit of 10, stepping goes on
        // until the clock reads 12 or more.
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
            // The deadline is measured from the loop's start, not from the last frame, so a slow
            // step is made up by shorter sleeps after it. When game time has moved 1.5 s, this
            // waits until start + 1.5 s, or not at all if that moment has passed.
            std::this_thread::sleep_until(
                start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                            world.GetTime().unscaledTime - startTime)));
        }
    }
}

std::optional<std::string> MissingDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset; either of the two is enough.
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
        // Reached both when no display is set and when opening failed; why holds the reason in
        // either case.
        if (!window) {
            windowMissing = true;
            // Any of these gives the run an end of its own, so the message names the ten-second
            // cap only when none is set.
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
        // Notices belong to the world, which does not exist yet, so the text waits here and is
        // posted after MakeGameWorld.
        notice = fmt::format(
            "Your progress cannot be kept: {}. The game goes on from defaults, "
            "without saving.",
            error);
    }
    std::string warning;
    WorldStart start;
    // Kept in a local because start is moved away below and the recording header needs the same
    // seed. The optional is tested, not its value, so --seed 0 is honoured.
    const uint64_t seed = options.seed ? *options.seed : FreshSeed();
    start.seed = seed;
    // Otherwise start keeps an empty dataDir and a null store.
    if (canSave) {
        start.dataDir = options.dataDir;
        start.prefs = engine::SqlitePreferenceStore::OpenOrRecover(
            options.dataDir / "prefs.sqlite3", &warning, &notice);
        if (!warning.empty()) engine::LogWarning("{}", warning);
    }
    std::unique_ptr<engine::World> world = MakeGameWorld(options, window.get(), std::move(start));
    if (!notice.empty()) world->GetNotices().Post("preferences file", notice);
    // Checked before the recorder starts, so a mistyped name ends the run with no recording to
    // finish.
    if (!CheckSceneName(*world, options, options.scene)) return 2;
    // From before the boot scene loads, so the recording starts where its replay will.
    std::unique_ptr<engine::ReplayRecorder> recorder;
    if (!options.record.empty()) {
        engine::RecordingHeader header;
        header.build = BuildId();
        header.gameLogic = GameLogicId();
        header.seed = seed;
        header.scene = options.scene;
        // Taken before any scene can change a preference, since a replay rebuilds its store from
        // this snapshot.
        header.prefs = world->GetPrefs().Snapshot();
        recorder = engine::ReplayRecorder::Start(*world, options.record, header, &error);
        if (!recorder) {
            std::cerr << "dunmarrow: " << error << "\n";
            return 1;
        }
    }
    // The recording ends with the world as the run left it, so it is finished first.
    auto finish = [&](int code) {
        if (recorder) recorder->Finish();
        world->Shutdown();
        return code;
    };
    // Made before the boot scene loads, so `expect log` sees what booting logs. The transcript
    // carries the log, so stderr keeps only errors and the failure report.
    std::optional<engine::ScriptRunner> runner;
    if (!options.script.empty()) {
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        runner.emplace(*world, std::cout, std::cerr);
    }
    if (!world->GetScenes().LoadSceneNow(options.scene)) {
        std::cerr << "dunmarrow: scene \"" << options.scene << "\" cannot be loaded\n";
        return finish(1);
    }
    if (runner) {
        // Drive installs the window's hooks, so it has to come before Run.
        if (window) window->Drive(*runner, *world);
        return finish(runner->Run(script));
    }
    if (window) {
        const int code = window->Run(*world, options);
        // Read before finish shuts the world down. The window's own failure wins: a picture that
        // could not be saved gives 1 even when the game's code is 0.
        const int exitCode = world->ExitCode();
        return finish(code != 0 ? code : exitCode);
    }
    Options headless = options;
    // windowMissing tells a fallback from a run asked for with --headless, which has no cap and
    // goes on until the game quits.
    if (windowMissing && !options.seconds && !options.frames) {
        headless.seconds = kHeadlessFallbackSeconds;
    }
    if (options.screenshotAfter) {
        std::cerr << "dunmarrow: --screenshot-after needs the window; stopping after "
                  << *options.screenshotAfter << " s without a picture\n";
        headless.seconds = options.screenshotAfter;
    }
    RunMainLoop(*world, headless);
    const int exitCode = world->ExitCode();
    // A picture was asked for and none was taken, so the run reports 1 whatever the game's own
    // code is.
    return finish(options.screenshotAfter ? 1 : exitCode);
}

int RunValidation(const Options& options) {
    engine::ValidationReport report = engine::ValidateAssets(options.assetsDir);
    for (const engine::LoadError& e : report.errors) std::cout << e.Text() << "\n";
    // Worded once because both endings use it.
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
