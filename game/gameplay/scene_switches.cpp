/*
 * Helpers for trigger components, which pass themselves as `owner` so that a log line names them.
 * The switching functions resolve each reference, act on it when it is there, and otherwise log an
 * error and go on; they return nothing, so a caller cannot tell that a slot was skipped.
 * ControlPanel differs in returning null, which its caller has to check.
 */
#include "game/gameplay/scene_switches.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/player/player_ui_manager.h"

namespace game {

void SetActiveChecked(const engine::Component& owner, const engine::Ref<engine::Object>& object,
                      bool active, std::string_view name) {
    if (engine::Object* target = object.Get()) {
        target->SetActive(active);
    } else {
        engine::LogError("{}: {} is empty", owner.Describe(), name);
    }
}

void SetSlotActive(const engine::Component& owner,
                   const std::vector<engine::Ref<engine::Object>>& objects, size_t index,
                   bool active, std::string_view listName) {
    // The bounds test has to come before objects[index]: with 3 entries, index 3 is logged as "no
    // slot 3 (size 3)" and nothing is read.
    if (index >= objects.size()) {
        engine::LogError("{}: {} has no slot {} (size {})", owner.Describe(), listName, index,
                         objects.size());
    } else if (engine::Object* target = objects[index].Get()) {
        target->SetActive(active);
    } else {
        engine::LogError("{}: {}[{}] is empty", owner.Describe(), listName, index);
    }
}

void SetAllActive(const engine::Component& owner,
                  const std::vector<engine::Ref<engine::Object>>& objects, bool active,
                  std::string_view listName) {
    // Counts by index because the message needs it: an empty third entry is reported as [2].
    for (size_t i = 0; i < objects.size(); ++i) {
        if (engine::Object* object = objects[i].Get()) {
            object->SetActive(active);
        } else {
            engine::LogError("{}: {}[{}] is empty", owner.Describe(), listName, i);
        }
    }
}

void EnableAll(const engine::Component& owner,
               const std::vector<engine::Ref<engine::BoxCollider>>& colliders,
               std::string_view listName) {
    for (size_t i = 0; i < colliders.size(); ++i) {
        if (engine::BoxCollider* collider = colliders[i].Get()) {
            collider->SetEnabled(true);
        } else {
            engine::LogError("{}: {}[{}] is empty", owner.Describe(), listName, i);
        }
    }
}

void PlayOnce(const engine::Component& owner, const engine::Ref<engine::AudioSource>& source,
              std::string_view name) {
    if (engine::AudioSource* audio = source.Get()) {
        audio->Play();
    } else {
        engine::LogError("{}: {} is empty", owner.Describe(), name);
    }
}

PlayerUIManager* ControlPanel(const engine::Component& owner) {
    // Looked up on each call and not kept, so the result follows whatever panel `instance` refers
    // to.
    PlayerUIManager* panel = PlayerUIManager::instance.Get();
    if (!panel) engine::LogError("{}: no PlayerUIManager in the scene", owner.Describe());
    return panel;
}

bool IsPlayer(const engine::Collider& other) {
    // The tag of `other` alone decides; no component is looked for.
    return other.CompareTag("Player");
}

}  // namespace game
