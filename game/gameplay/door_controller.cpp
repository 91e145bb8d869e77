/*
 * Opens the door each time a player collider enters the trigger; only the sound is limited to the
 * first entry, by alreadyPlayed.
 */
#include "game/gameplay/door_controller.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "game/gameplay/scene_switches.h"

namespace game {

void DoorController::Reflect(engine::TypeBuilder<DoorController>& t) {
    t.Field("door", &DoorController::door);
    t.Field("audioSource", &DoorController::audioSource);
    t.Field("alreadyPlayed", &DoorController::alreadyPlayed);
}

void DoorController::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    if (GetGameObject().GetChildCount() > 0) {
        // The blocker is found by position, so it has to stay the first child when the object is
        // rearranged.
        GetGameObject().GetChild(0).SetActive(false);
    } else {
        engine::LogError("{}: the door has no blocker child to open", Describe());
    }
    for (size_t i = 0; i < door.size(); ++i) {
        if (kits::TransformTween* tween = door[i].Get()) {
            tween->Play();
        } else {
            // An empty slot is reported by its index and the remaining parts still move.
            engine::LogError("{}: door[{}] is empty", Describe(), i);
        }
    }
    // The flag is reflected, so a scene that sets it to true gets a silent door.
    if (!alreadyPlayed) {
        PlayOnce(*this, audioSource, "audioSource");
        alreadyPlayed = true;
    }
}

}  // namespace game
