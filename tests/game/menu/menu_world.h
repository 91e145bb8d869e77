// The real menu scene in a headless world, with the services the boot scene would have left
// behind: the save controller and a sound service whose button click can be counted.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core_world.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/menu/canvas_handler.h"
#include "temp_dir.h"

namespace game::testing {

inline constexpr const char* kClickClip = "audio/button_click.wav";
inline constexpr const char* kTypingClip = "audio/typing_sound.wav";

class MenuTest : public ::testing::Test {
  protected:
    MenuTest();
    ~MenuTest() override;

    // Loads the menu scene as the end-of-level screen would: "Next" set first (nothing written
    // when `next` is absent), then one frame so that starts have run.
    void Arrive(std::optional<int> next = 0);

    engine::Object& Get(std::string_view path);
    bool Shown(std::string_view path);
    CanvasHandler& Handler();
    // The screen object of each MenuNames value, as the scene lists them.
    std::string ScreenPath(MenuNames menu);
    // Names of the screens active right now.
    std::vector<std::string> ShownScreens();
    // Sounds started so far with the given clip.
    int Voices(const char* clip);
    int Clicks() { return Voices(kClickClip); }
    // Clicks an object through the UI pointer path, then runs one frame.
    void Click(std::string_view path);

    TempDir dir;
    CoreWorld world{dir.Path()};
};

}  // namespace game::testing
