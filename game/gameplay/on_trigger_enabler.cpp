/*
 * Switches two object lists when the player enters, and stays active for further entries unless a
 * list includes its own object.
 */
#include "game/gameplay/on_trigger_enabler.h"

#include "engine/physics/collider.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/scene_switches.h"

namespace game {

void OnTriggerEnabler::Reflect(engine::TypeBuilder<OnTriggerEnabler>& t) {
    t.Field("enableObj", &OnTriggerEnabler::enableObj);
    t.Field("disbaleObj", &OnTriggerEnabler::disbaleObj);
}

void OnTriggerEnabler::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    SetAllActive(*this, enableObj, true, "enableObj");
    // Runs second, so an object in both lists ends up off.
    SetAllActive(*this, disbaleObj, false, "disbaleObj");
    if (PlayerPrefsManager::GetCurrentLevelOfStoryOne() == 19)
        other.GetGameObject().SetActive(false);
}

}  // namespace game
