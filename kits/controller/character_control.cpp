/*
 * Gathers what controllers ask of a body and deals it out once per fixed step. Write merges each
 * request into intent_, Take empties the presses out of it, and FixedUpdate passes the taken copy
 * to every active IntentReader on the object in StepOrder.
 */
#include "kits/controller/character_control.h"

#include <algorithm>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace kits {

void CharacterControl::Reflect(engine::TypeBuilder<CharacterControl>& t) {
    t.Method("Clear", &CharacterControl::Clear);
}

void CharacterControl::Write(const ControlIntent& next) {
    // Starting from next lets movement, aim and held buttons overwrite the old ones; each press is
    // then or-ed with the one still waiting, so a later write without it cannot cancel it.
    ControlIntent merged = next;
    merged.jump = next.jump || intent_.jump;
    merged.lightAttack = next.lightAttack || intent_.lightAttack;
    merged.heavyAttack = next.heavyAttack || intent_.heavyAttack;
    merged.fire = next.fire || intent_.fire;
    merged.lockOn = next.lockOn || intent_.lockOn;
    merged.switchTarget = next.switchTarget || intent_.switchTarget;
    merged.mount = next.mount || intent_.mount;
    merged.interact = next.interact || intent_.interact;
    // Slot 2 followed by -1 stays 2, while slot 2 followed by 0 becomes 0: the latest named slot
    // wins.
    if (next.equipSlot < 0) merged.equipSlot = intent_.equipSlot;
    intent_ = merged;
}

ControlIntent CharacterControl::Take() {
    ControlIntent taken = intent_;
    // Held controls and vectors stay, so a step with no new Write before it keeps moving or
    // blocking as before.
    intent_.jump = intent_.lightAttack = intent_.heavyAttack = intent_.fire = false;
    intent_.lockOn = intent_.switchTarget = intent_.mount = intent_.interact = false;
    intent_.equipSlot = -1;
    return taken;
}

void CharacterControl::FixedUpdate() {
    // Kept between steps so a step allocates nothing once the body is assembled.
    std::vector<IntentReader*>& readers = readers_;
    readers.clear();
    for (const auto& component : GetGameObject().Components()) {
        auto* reader = dynamic_cast<IntentReader*>(component.get());
        if (reader != nullptr && component->IsActiveAndEnabled()) readers.push_back(reader);
    }
    // A stable sort keeps readers with equal StepOrder in the order of the object's components, so
    // the sequence does not vary from step to step.
    std::stable_sort(readers.begin(), readers.end(), [](IntentReader* a, IntentReader* b) {
        return a->StepOrder() < b->StepOrder();
    });
    lastStep_ = Take();
    // Requests start from their defaults each step, so none carries over from the step before.
    lastRequests_ = BodyRequests{};
    float dt = GetWorld().GetTime().fixedDeltaTime;
    for (IntentReader* reader : readers) reader->OnIntentStep(lastStep_, lastRequests_, dt);
}

}  // namespace kits
