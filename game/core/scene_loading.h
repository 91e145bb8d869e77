// The one scene-loading routine with its progress display. Every screen that changes scenes
// (boot, menu canvas, mode and level selection, HUD) runs it with its own loading screen, radial
// bar, percentage text and operation slot.
#pragma once

#include <memory>
#include <string>

#include "engine/core/async_operation.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {
class World;
}

namespace game {

// The caller's own fields, by reference: the routine writes the operation into `ao` and reads
// the display fields as they are when each frame's pass runs.
struct LoadingDisplay {
    engine::Ref<engine::Object>& loadingScreen;
    engine::Ref<engine::Image>& loadingRadial;
    engine::Ref<engine::Text>& loadingText;
    std::shared_ptr<engine::AsyncOperation>& ao;
};

// The scene every failed load goes back to.
inline constexpr const char* kMenuScene = "Menu";
// How long the display shows that a load failed before the game goes back.
inline constexpr float kLoadFailureShownSeconds = 3;

// Loads scene `a` asynchronously (activation is not held back), shows the screen and, each frame
// until the load is done, the progress as a fill and a whole percentage. The load holds at 0.9
// until activation, so that value shows as complete. Each new percentage is logged.
// A scene that cannot be loaded shows "Cannot load <a>" for a few seconds (the log has the
// details), then the game goes back to `menuScene`: the loading screen is hidden when the menu
// is the scene in place, else the menu is loaded. When the menu itself cannot be loaded the
// world quits with exit code 1.
engine::Routine LoadTheLevel(engine::World& world, std::string a, LoadingDisplay display,
                             std::string menuScene = kMenuScene);

// One pass of the display loop over display.ao: shows its progress (0.9, where a load waits for
// activation, as complete and allowing activation) and logs each new percentage under `a`.
// False once the load is done. `shown` keeps the last text logged.
bool ShowLoadProgress(const std::string& a, const LoadingDisplay& display, std::string* shown);

// The text shown for a progress value: the percentage truncated toward zero, then "%".
std::string ProgressText(float progress);

}  // namespace game
