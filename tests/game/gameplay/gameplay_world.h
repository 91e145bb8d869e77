// A real gameplay scene in a headless world, with the sound service the boot scene would have
// left behind (its click and thirty-second warning can be counted) and the run-time flags
// cleared before and after.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core_world.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/gameplay/hud_menu_manager.h"
#include "game/gameplay/level_manager.h"
#include "game/gameplay/time_menu_manager.h"
#include "temp_dir.h"

namespace game::testing {

inline constexpr const char* kClickClip = "audio/button_click.wav";
inline constexpr const char* kWarningClip = "audio/time_30.wav";

// Registers every type the gameplay scenes use. Idempotent.
void RegisterSceneTypes();

class GameplayTest : public ::testing::Test {
  protected:
    GameplayTest();
    ~GameplayTest() override;

    // Stores the mode and story level, loads `scene` and runs one frame, so the level is chosen
    // and the briefing shown. The end screen stays shut down, so the outcome flags it would
    // clear can be read.
    void Arrive(const char* scene, int mode, int level);
    // The level being played, changed before the game starts (its limit, its mode).
    LevelManager& Level();
    // The briefing's play: the game starts, then one frame runs.
    void StartGame();

    engine::Object& Get(std::string_view path);
    bool Shown(std::string_view path);
    HudMenuManager& Hud();
    TimeMenuManager& Timer();
    std::string Label();
    float MasterVolume();
    int Voices(const char* clip);
    void RunSeconds(double seconds) { world->RunSeconds(seconds); }

    TempDir dir;
    CoreWorld world{dir.Path()};
};

}  // namespace game::testing
