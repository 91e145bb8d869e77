// Switching the objects, colliders and control-panel buttons a trigger is wired to, and telling
// the player's collider from others. An empty slot in a wired list is a mistake of the scene: it is
// logged with the owner and the list's name and skipped, so the rest of the list and the trigger's
// other steps still happen.
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/physics/box_collider.h"

namespace game {

class PlayerUIManager;

// Shows or hides one wired object; `name` says which field it came from.
void SetActiveChecked(const engine::Component& owner, const engine::Ref<engine::Object>& object,
                      bool active, std::string_view name);

// One entry of a wired list; a list too short for `index` is logged like an empty slot.
void SetSlotActive(const engine::Component& owner,
                   const std::vector<engine::Ref<engine::Object>>& objects, size_t index,
                   bool active, std::string_view listName);

void SetAllActive(const engine::Component& owner,
                  const std::vector<engine::Ref<engine::Object>>& objects, bool active,
                  std::string_view listName);

void EnableAll(const engine::Component& owner,
               const std::vector<engine::Ref<engine::BoxCollider>>& colliders,
               std::string_view listName);

// Plays a wired sound; an empty one is logged, as the trigger's voice is only missed.
void PlayOnce(const engine::Component& owner, const engine::Ref<engine::AudioSource>& source,
              std::string_view name);

// The scene's player control panel, or nullptr with an error naming `owner`.
PlayerUIManager* ControlPanel(const engine::Component& owner);

// The collider belongs to an object tagged "Player" (the player's warrior).
bool IsPlayer(const engine::Collider& other);

}  // namespace game
