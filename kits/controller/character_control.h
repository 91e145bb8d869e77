// The mailbox between a body and whatever drives it. Controllers write in Update (any number of
// times a frame); each fixed step takes the intent and hands it to the body's IntentReaders.
// Presses are kept until a step takes them, so a tap in a frame without a physics step is not lost
// and a frame with several steps does not act on it twice.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"
#include "kits/controller/control_intent.h"
#include "kits/controller/intent_reader.h"

namespace kits {

class CharacterControl : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<CharacterControl>& t);

    // Held controls and vectors replace what was there; presses add to the ones not yet taken.
    void Write(const ControlIntent& next);
    // What the body acts on this step; the presses are cleared.
    ControlIntent Take();
    // The intent as it stands, presses included, without taking anything.
    const ControlIntent& Peek() const { return intent_; }
    // Drops everything, as when a cut scene takes the character over.
    void Clear() { intent_ = ControlIntent{}; }
    // The intent and requests of the last step, for parts that look rather than act (cameras,
    // animation, tests).
    const ControlIntent& LastStepIntent() const { return lastStep_; }
    const BodyRequests& LastStepRequests() const { return lastRequests_; }

  protected:
    // Takes the intent and hands it to the object's IntentReaders.
    void FixedUpdate() override;

  private:
    ControlIntent intent_;
    ControlIntent lastStep_;
    BodyRequests lastRequests_;
    std::vector<IntentReader*> readers_;
};

}  // namespace kits
