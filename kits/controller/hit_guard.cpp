/*
 * Passes a blow through at most one guard and then on to the receivers. The guard edits a copy, so
 * the caller's hit stays as it was and the result carries the final numbers.
 */
#include "kits/controller/hit_guard.h"

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace kits {

GuardedHit DeliverGuardedHit(engine::Collider& struck, const HitInfo& hit) {
    GuardedHit result;
    result.delivered = hit;
    HitGuard* guard = nullptr;
    for (engine::Object* object = &struck.GetGameObject(); object && !guard;
         object = object->GetParent()) {
        for (const auto& component : object->Components()) {
            auto* candidate = dynamic_cast<HitGuard*>(component.get());
            // A disabled guard is skipped and the search goes on to the parents.
            if (candidate != nullptr && component->IsActiveAndEnabled()) {
                guard = candidate;
                break;
            }
        }
    }
    if (guard != nullptr) result.guard = guard->GuardHit(result.delivered);
    result.received = DeliverHit(struck, result.delivered);
    return result;
}

}  // namespace kits
