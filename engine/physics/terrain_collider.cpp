/*
 * Gives the ground a world-space box taken from the Terrain on the same object. The Terrain is
 * looked up again on each call rather than cached, so no pointer to it is held between calls.
 */
#include "engine/physics/terrain_collider.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/ground.h"
#include "engine/terrain/terrain.h"

namespace engine {

void TerrainCollider::Reflect(TypeBuilder<TerrainCollider>&) {}

void TerrainCollider::Awake() {
    if (!Ground())
        LogWarning("{}: no Terrain on this object; the ground collider is empty", Describe());
}

const Terrain* TerrainCollider::Ground() const {
    const Terrain* terrain = GetGameObject().GetComponent<Terrain>();
    return terrain && !terrain->IsDestroyed() ? terrain : nullptr;
}

Shape TerrainCollider::WorldShape() const {
    const Terrain* terrain = Ground();
    // Zero extents shrink the box to a point at the object's position.
    if (!terrain) return Obb{GetTransform().GetPosition(), glm::mat3(1.0f), glm::vec3(0.0f)};
    const Aabb box = GroundBounds(*terrain);
    return Obb{0.5f * (box.min + box.max), glm::mat3(1.0f), 0.5f * (box.max - box.min)};
}

}  // namespace engine
