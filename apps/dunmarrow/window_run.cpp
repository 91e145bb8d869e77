/*
 * Connects the world to a window through a frontend object when the build has one; otherwise the
 * same methods are stubs and Open gives null, so the callers go on headless. Open comes first, and
 * MakeOsServices and Attach are called while the world is being made. Then one of three methods
 * settles who steps the frames: Run loops by itself, while Drive and Watch hand hooks to a script
 * runner or a replay player.
 */
#include "apps/dunmarrow/window_run.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "engine/automation/script_runner.h"
#include "engine/core/world.h"
#include "engine/replay/replay_player.h"

#ifdef DUNMARROW_HAS_FRONTEND
#include "frontend/frontend.h"
#else
namespace frontend {
// A unique_ptr can only destroy a complete type, so a build without the frontend still needs a
// definition here.
class Frontend {};
}  // namespace frontend
#endif

namespace dunmarrow {

GameWindow::GameWindow(std::unique_ptr<frontend::Frontend> frontend)
    : frontend_(std::move(frontend)) {}

GameWindow::~GameWindow() = default;

#ifdef DUNMARROW_HAS_FRONTEND

std::unique_ptr<GameWindow> GameWindow::Open(const Options& options, std::string* why) {
    frontend::FrontendOptions frontendOptions;
    frontendOptions.assetsDir = options.assetsDir;
    frontendOptions.window.width = options.windowWidth;
    frontendOptions.window.height = options.windowHeight;
    std::string error;
    std::unique_ptr<frontend::Frontend> frontend =
        frontend::Frontend::Open(frontendOptions, &error);
    if (!frontend) {
        *why = "no window could be opened (" + error + ")";
        return nullptr;
    }
    return std::unique_ptr<GameWindow>(new GameWindow(std::move(frontend)));
}

std::unique_ptr<engine::OsServices> GameWindow::MakeOsServices(
    const std::filesystem::path& dataDir) {
    return frontend_->MakeOsServices(dataDir);
}

void GameWindow::Attach(engine::World& world) {
    frontend_->Attach(world);
}

// Gives 1 only when the picture could not be saved; a limit or a quit request ends with 0.
int GameWindow::Run(engine::World& world, const Options& options) {
    // Limits count from this reading: with the clock at 0.5 s and a limit of 3, the loop ends at
    // the first check that finds 3.5 s or more.
    const double start = world.GetTime().unscaledTime;
    for (int frame = 0; !world.QuitRequested(); ++frame) {
        const double elapsed = world.GetTime().unscaledTime - start;
        if (options.frames && frame >= *options.frames) break;
        if (options.seconds && elapsed >= *options.seconds) break;
        if (options.screenshotAfter && elapsed >= *options.screenshotAfter) {
            std::string error;
            if (!frontend_->SaveScreenshot(world, options.screenshotFile, 1, &error)) {
                std::cerr << "dunmarrow: screenshot not saved: " << error << "\n";
                return 1;
            }
            std::cout << "dunmarrow: screenshot saved to " << options.screenshotFile.string()
                      << "\n";
            break;
        }
        frontend_->RunFrame(world);
    }
    return 0;
}

// The hooks keep this window and the world by reference, so both must outlive the runner's use of
// them.
void GameWindow::Drive(engine::ScriptRunner& runner, engine::World& world) {
    runner.SetFrameHook([this](engine::World& w) { frontend_->StepFrame(w); });
    runner.SetScreenshotHook([this, &world](const std::string& file, std::string* error) {
        return frontend_->SaveScreenshot(world, file, 1, error);
    });
}

void GameWindow::Watch(engine::ReplayPlayer& player) {
    frontend_->SetWatching(true);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    double shown = 0;  // seconds of recorded time played so far
    // The lambda is mutable because its own copy of shown is the running total. Sleeping until
    // start plus that total keeps delays from adding up: after three frames of 0.02 s it waits for
    // start + 0.06 s, however long the drawing took.
    player.SetFrameHook([this, start, shown](engine::World& world, double seconds) mutable {
        frontend_->StepFrame(world, seconds);
        shown += seconds;
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(shown)));
        return !frontend_->CloseRequested();
    });
}

#else

// RunGame and RunReplay print this reason and carry on with a null window, so they never call the
// stubs below.
std::unique_ptr<GameWindow> GameWindow::Open(const Options&, std::string* why) {
    *why = "the window is not available in this build";
    return nullptr;
}

std::unique_ptr<engine::OsServices> GameWindow::MakeOsServices(const std::filesystem::path&) {
    return nullptr;
}

void GameWindow::Attach(engine::World&) {}

int GameWindow::Run(engine::World&, const Options&) {
    return 0;
}

void GameWindow::Drive(engine::ScriptRunner&, engine::World&) {}

void GameWindow::Watch(engine::ReplayPlayer&) {}

#endif

}  // namespace dunmarrow
