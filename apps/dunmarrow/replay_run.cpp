/*
 * Plays a recording back in a world built from the recording's header and maps the way it ended to
 * an exit code. RunReplay reads the file, settles the seed, makes a temporary data folder and an
 * in-memory preference store, then builds the world as a normal run does and loads the recorded
 * scene. Only then is the player set up, with a hook for script commands and, when a window
 * opened, one for frames. The temporary folder is declared before the world, so it is removed
 * after the world is destroyed.
 */
#include "apps/dunmarrow/replay_run.h"

#include <stdlib.h>

#include <iostream>

#include "apps/dunmarrow/build_id.h"
#include "apps/dunmarrow/game_run.h"
#include "apps/dunmarrow/window_run.h"
#include "engine/automation/script_runner.h"
#include "engine/core/memory_preference_store.h"
#include "engine/core/world.h"
#include "engine/replay/recording_format.h"
#include "engine/replay/replay_player.h"
#include "engine/scene/scene_manager.h"

namespace dunmarrow {
namespace {

// A data folder of its own for the replay, gone when it ends.
class ScratchDir {
  public:
    // An unset or empty TMPDIR falls back to /tmp. mkdtemp writes the chosen name over the six
    // X's, so pattern holds the real path afterwards. On failure path_ stays empty, which
    // RunReplay checks.
    ScratchDir() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/dunmarrow-replay.XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        // Errors go into ec because an exception leaving a destructor would end the program.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Each recorded value holds a single type, so one of the three tests matches and the key is stored
// under the type it was recorded with.
std::unique_ptr<engine::PreferenceStore> RecordedPrefs(const engine::RecordingHeader& header) {
    auto prefs = std::make_unique<engine::MemoryPreferenceStore>();
    for (const auto& [key, value] : header.prefs) {
        if (const auto* i = std::get_if<int32_t>(&value)) prefs->SetInt(key, *i);
        if (const auto* f = std::get_if<float>(&value)) prefs->SetFloat(key, *f);
        if (const auto* s = std::get_if<std::string>(&value)) prefs->SetString(key, *s);
    }
    prefs->Commit();
    return prefs;
}

}  // namespace

int RunReplay(const Options& options) {
    std::string error;
    std::optional<engine::Recording> recording = engine::ReadRecording(options.replay, &error);
    if (!recording) {
        std::cerr << "dunmarrow: " << error << "\n";
        return kReplayBadFile;
    }
    const engine::RecordingHeader& header = recording->header;
    // A different game logic is only warned about, and playback still goes ahead.
    if (header.gameLogic != GameLogicId()) {
        std::cerr << "dunmarrow: " << options.replay.string() << " was made by build "
                  << header.build << " (game logic " << header.gameLogic << "); this is build "
                  << BuildId() << " (game logic " << GameLogicId()
                  << "): it plays until the first difference it can see\n";
    }
    const uint64_t seed = options.seed ? *options.seed : header.seed;
    if (seed != header.seed) {
        std::cerr << "dunmarrow: replaying with seed " << seed << ", not the recorded "
                  << header.seed << "\n";
    }
    ScratchDir scratch;
    if (scratch.Path().empty()) {
        std::cerr << "dunmarrow: no scratch folder for the replay's data could be made\n";
        return kReplayCannotStart;
    }
    std::unique_ptr<GameWindow> window;
    if (!options.headless) {
        std::string why;
        window = GameWindow::Open(options, &why);
        if (!window) std::cerr << "dunmarrow: " << why << "; replaying headless\n";
    }
    // MakeGameWorld takes the data folder from start, not from options, which is what keeps the
    // player's own folder out of a replay.
    WorldStart start{seed, scratch.Path(), RecordedPrefs(header)};
    std::unique_ptr<engine::World> world = MakeGameWorld(options, window.get(), std::move(start));
    // The scene comes from the header; options.scene still holds its default, as --scene is
    // refused with --replay.
    if (!CheckSceneName(*world, options, header.scene)) return kReplayCannotStart;
    if (!world->GetScenes().LoadSceneNow(header.scene)) {
        std::cerr << "dunmarrow: scene \"" << header.scene << "\" cannot be loaded\n";
        return kReplayCannotStart;
    }
    engine::ReplayPlayer player(*world, *recording, std::string(BuildId()),
                                std::string(GameLogicId()));
    // Scripts' edits of the world (`call`, `set`, `move`, `pref set`) are run as the script did.
    std::ostream quiet(nullptr);
    engine::ScriptRunner commands(*world, quiet, quiet);
    // The hook holds commands by reference, so commands must live until Run returns.
    player.SetCommandHook([&commands](engine::World&, std::string_view line, std::string* error) {
        return commands.RunLine(line, error);
    });
    // The frame hook has to be in place before Run starts stepping.
    if (window) window->Watch(player);
    const engine::ReplayOutcome outcome = player.Run();
    world->Shutdown();
    // A replay stopped early counts as a success, like one that reached its end.
    switch (outcome.result) {
        case engine::ReplayOutcome::Result::Finished:
        case engine::ReplayOutcome::Result::Stopped:
            std::cout << "dunmarrow: " << outcome.message << "\n";
            return kReplayFinished;
        case engine::ReplayOutcome::Result::Diverged:
            std::cerr << "dunmarrow: " << outcome.message << "\n";
            return kReplayDiverged;
        case engine::ReplayOutcome::Result::Refused:
            std::cerr << "dunmarrow: " << outcome.message << "\n";
            return kReplayCannotStart;
    }
    return kReplayCannotStart;
}

}  // namespace dunmarrow
