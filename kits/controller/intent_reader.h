// A part of a body that acts on the control struct: the movement, the melee, the bow, the lock-on,
// the horse. Its CharacterControl takes the intent once per fixed step and hands the same intent to
// every enabled reader on the object, lowest StepOrder first, so each part sees every press once
// and parts that only shape the step (combat slowing the walk, lock-on turning the body) run before
// the movement that carries it out.
#pragma once

#include <glm/vec3.hpp>

#include "kits/controller/control_intent.h"

namespace kits {

// What the parts ask of the movement for this one step; reset before every step.
struct BodyRequests {
    // Multiplies the movement speed (an attack or a drawn bow slows the walk).
    float speedScale = 1;
    // No jumping, sprinting or starting to crouch (mid-swing, staggered).
    bool holdStance = false;
    // Turn to face this world direction instead of the movement direction (lock-on, aiming).
    bool faceDirectionSet = false;
    glm::vec3 faceDirection{0.0f, 0.0f, 1.0f};
};

class IntentReader {
  public:
    enum : int { kShapesStep = 0, kMovesBody = 100 };

    virtual ~IntentReader() = default;
    virtual int StepOrder() const { return kShapesStep; }
    virtual void OnIntentStep(const ControlIntent& intent, BodyRequests& requests, float dt) = 0;
};

}  // namespace kits
