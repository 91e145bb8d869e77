// The two things the executable does: run the game from a scene, or validate the assets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "apps/dunmarrow/options.h"

namespace engine {
class PreferenceStore;
class World;
}  // namespace engine

namespace dunmarrow {

class GameWindow;

// What a world starts from besides the command line: a normal run's or a replay's.
struct WorldStart {
    uint64_t seed = 0;
    std::filesystem::path dataDir;
    std::unique_ptr<engine::PreferenceStore> prefs;
};

// The game's world: every system, the window's sound, OS services and drawing when there is a
// window, the game's preferences bound. No scene is loaded yet.
std::unique_ptr<engine::World> MakeGameWorld(const Options& options, GameWindow* window,
                                             WorldStart start);
// False, after telling the player which scenes there are, when `scene` is not one.
bool CheckSceneName(engine::World& world, const Options& options, const std::string& scene);

// Without --headless the game opens its window, or says why it cannot and runs headless (for
// ten seconds unless a limit or a script says otherwise). A data folder that cannot be written
// is told and the game plays without saving. Exit code: 0 after a clean run, 1 when the game
// cannot start or go on (the first scene or the menu cannot be loaded, or a screenshot asked
// for with --screenshot-after could not be taken), 2 for a bad scene name. With --script, the
// runner's code: 0 passed, 1 a command failed, 2 the script cannot be read.
// --record writes the run's input as it goes.
int RunGame(const Options& options);

// Steps the world until the frame or time limit, or until the game asks to quit. The automation
// runner drives the world in place of this when a script is given.
void RunMainLoop(engine::World& world, const Options& options);

// Prints every problem found; 1 when there is any, 0 with a one-line summary otherwise.
int RunValidation(const Options& options);

}  // namespace dunmarrow
