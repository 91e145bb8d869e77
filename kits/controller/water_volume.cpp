#include "kits/controller/water_volume.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace kits {

void WaterVolume::Reflect(engine::TypeBuilder<WaterVolume>&) {}

float WaterVolume::SurfaceHeight() const {
    for (engine::Collider* collider : GetGameObject().GetComponents<engine::Collider>()) {
        if (collider->isTrigger) return engine::BoundsOf(collider->WorldShape()).max.y;
    }
    return GetTransform().GetPosition().y;
}

}  // namespace kits
