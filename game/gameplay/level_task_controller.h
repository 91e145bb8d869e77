// The general task trigger of a story level's chain: when the player walks in it switches the
// next part of the level on and finished parts off, can hand over a weapon with its on-screen
// buttons, plays its voice once, can win the level and raise its event, and then switches
// itself off after `disableTime`.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/reflection/event_list.h"
#include "engine/reflection/type_builder.h"

namespace game {

class PlayerUIManager;

class LevelTaskController : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;

    bool bowLevel = false;
    bool equipSword = false;
    bool equipAxe = false;
    bool equipMace = false;
    bool equipHammer = false;
    bool equipClub = false;
    bool levelTaskComplete = false;
    float timeDelayForComplete = 3;
    bool joystickDisplay = false;
    std::vector<ObjectRef> enableObjects;
    std::vector<ObjectRef> disableObjects;
    bool audioPlayed = false;
    engine::Ref<engine::AudioSource> audioS;
    bool useEvent = false;
    engine::EventList Task;
    float disableTime = 0;

    static void Reflect(engine::TypeBuilder<LevelTaskController>& t);

    void OnTriggerEnter(engine::Collider& other) override;

    void EnableObjects();
    // Hands over the bow with the bow's controls. The entering collider plays no part in it,
    // so scene events can call it without one.
    void BowLevel();
    void EquipSword();
    void EquipAxe();
    void EquipMace();
    void EquipHammer();
    void EquipClub();
    void LevelTaskComplete();
    void JoystickDisplay();
    // Deactivates this trigger's object after `disableTime` seconds of game time.
    void DelayDeactivate(float disableTime);

  private:
    // The buttons every melee hand-over leaves: no weapon buttons, the attack button, the
    // joystick as the trigger says.
    void MeleeButtons(PlayerUIManager& panel) const;
    engine::Routine DeactivateAfter(float seconds);
};

}  // namespace game
