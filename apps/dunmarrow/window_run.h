// The game in a window: the frontend's window, OS services and sound around a world, its
// real-time loop, and the automation runner's frames and screenshots when a script drives it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "apps/dunmarrow/options.h"

namespace engine {
class OsServices;
class ReplayPlayer;
class ScriptRunner;
class World;
}  // namespace engine

namespace frontend {
class Frontend;
}

namespace dunmarrow {

class GameWindow {
  public:
    // nullptr with *why (one line for the player) when this build has no window or no
    // visible window can be opened; the game then runs headless.
    static std::unique_ptr<GameWindow> Open(const Options& options, std::string* why);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // The world is built with these, and must be gone before the window is.
    std::unique_ptr<engine::OsServices> MakeOsServices(const std::filesystem::path& dataDir);
    void Attach(engine::World& world);
    // Frames on the real clock until the game quits, the window closes, the --seconds /
    // --frames limit, or the --screenshot-after time (the picture is saved, then the run ends).
    // 0, or 1 when the screenshot could not be written.
    int Run(engine::World& world, const Options& options);
    // The runner's frames are drawn and shown, and its `screenshot` saves the window's picture.
    void Drive(engine::ScriptRunner& runner, engine::World& world);
    // The replay's frames are drawn and shown at the pace they were recorded; the player's
    // devices stay out of the world, and closing the window stops the replay.
    void Watch(engine::ReplayPlayer& player);

  private:
    explicit GameWindow(std::unique_ptr<frontend::Frontend> frontend);

    std::unique_ptr<frontend::Frontend> frontend_;
};

}  // namespace dunmarrow
