/*
 * Scans the object's components on each query instead of caching a result, so a trigger that is
 * resized, enabled or disabled counts at the next call.
 */
#include "kits/controller/water_volume.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace kits {

void WaterVolume::Reflect(engine::TypeBuilder<WaterVolume>&) {}

// With several enabled triggers on the object, the first in component order is the water.
const engine::Collider* WaterVolume::Volume() const {
    for (const auto& component : GetGameObject().Components()) {
        const auto* collider = dynamic_cast<const engine::Collider*>(component.get());
        if (collider != nullptr && collider->isTrigger && collider->IsActiveAndEnabled()) {
            return collider;
        }
    }
    return nullptr;
}

float WaterVolume::SurfaceHeight() const {
    const engine::Collider* volume = Volume();
    return volume != nullptr ? engine::BoundsOf(volume->WorldShape()).max.y
                             : GetTransform().GetPosition().y;
}

}  // namespace kits
