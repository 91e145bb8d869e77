// An end-of-level screen built in a headless world as the HUD prefab lays it out: the HUD
// controller with its game data and loading display, the sound service, analytics, and every
// panel, tween and button the screen reaches. Tests set the preferences and flags, then show it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "core_world.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/core/game_data.h"
#include "game/gameplay/game_over_menu_manager.h"
#include "game/gameplay/hud_menu_manager.h"
#include "kits/tween/text_tween.h"
#include "temp_dir.h"

namespace game::testing {

inline constexpr const char* kClickClip = "audio/button_click.wav";
inline constexpr const char* kCoinClip = "audio/coin_counter.wav";
inline constexpr const char* kLevelCompleteClip = "audio/level_complete.wav";

class GameOverTest : public ::testing::Test {
  protected:
    GameOverTest();
    ~GameOverTest() override;

    // What HudMenuManager.GameOver does once the outcome is in the flags.
    void Show();
    // Lets the screen's tweens finish (they run on real time while the game is frozen).
    void Settle();

    engine::Object& Get(std::string_view path);
    bool Shown(std::string_view path);
    // The label of the text tween or text at `path`, after the tweens have settled.
    std::string TextAt(std::string_view path);
    kits::TextTween& TweenAt(std::string_view path);
    int Voices(const char* clip);
    // The scene the HUD started loading since the last call ("" for none).
    std::string SceneLoading();
    float TimeScale() { return world->GetTime().timeScale; }

    TempDir dir;
    CoreWorld world{dir.Path()};
    engine::LogCapture log;
    std::shared_ptr<GameData> data = std::make_shared<GameData>();
    HudMenuManager* hud = nullptr;
    GameOverMenuManager* screen = nullptr;

  private:
    void BuildServices();
    void BuildHud();
    void BuildScreen();

    size_t loadLinesSeen_ = 0;
};

}  // namespace game::testing
