/*
 * Plays the click sound, then deactivates its own object, so the popup's visuals must be on or
 * below it.
 */
#include "game/gameplay/hud_popup.h"

#include "engine/core/object.h"
#include "game/menu/button_sounds.h"

namespace game {

void HudPopup::Reflect(engine::TypeBuilder<HudPopup>& t) {
    t.Method("OnClick_Close", &HudPopup::OnClick_Close);
}

void HudPopup::OnClick_Close() {
    PlayButtonClick();
    GetGameObject().SetActive(false);
}

}  // namespace game
