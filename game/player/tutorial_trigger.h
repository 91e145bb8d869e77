// A freeze zone of the tutorial: the player walking in is held still and shown the prompt card of
// the zone's move (crouch, or lock on to the enemy ahead); the card's button lets him go. Each
// zone fires once.
#pragma once

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace game {

enum class TutorialTriggerType { Crouch = 0, LockOnEnemy = 1 };

class TutorialTrigger : public engine::Component {
  public:
    TutorialTriggerType triggerType = TutorialTriggerType::Crouch;

    static void Reflect(engine::TypeBuilder<TutorialTrigger>& t);

  protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
