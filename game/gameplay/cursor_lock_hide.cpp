/*
 * Hides the cursor once at start and asks for the lock again on each update, keeping no state
 * itself.
 */
#include "game/gameplay/cursor_lock_hide.h"

#include "engine/core/os_services.h"
#include "engine/core/world.h"

namespace game {

void CursorLockHide::Reflect(engine::TypeBuilder<CursorLockHide>&) {}

void CursorLockHide::Start() {
    GetWorld().GetOs().SetCursorVisible(false);
}

void CursorLockHide::Update() {
    GetWorld().GetOs().SetCursorLocked(true);
}

}  // namespace game
