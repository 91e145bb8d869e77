/*
 * Looks for a place next to the horse where the rider can stand, trying both sides, then behind,
 * then ahead. Each candidate is set on the ground first, then checked for a clear line from the
 * saddle and for room for the standing body. Colliders belonging to the horse or the rider are
 * ignored throughout, as the probes start among them. On failure the spot still holds the first
 * candidate at the horse's own height, untested.
 */
#include "kits/horse/dismount_spot.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"

namespace kits {

void DismountReach::Reflect(engine::TypeBuilder<DismountReach>& t) {
    t.Field("side", &DismountReach::side);
    t.Field("ends", &DismountReach::ends);
    t.Field("step", &DismountReach::step);
}

namespace {

// The walk starts at the object itself, so a root counts as part of its own tree.
bool InTree(const engine::Object& object, const engine::Object& root) {
    for (const engine::Object* o = &object; o != nullptr; o = o->GetParent()) {
        if (o == &root) return true;
    }
    return false;
}

bool Foreign(const engine::Collider& collider, const engine::Object& horse,
             const engine::Object& rider) {
    const engine::Object& owner = collider.GetGameObject();
    return !InTree(owner, horse) && !InTree(owner, rider);
}

// Ground height under `point` within `reach.step` of `feet`, skipping the two bodies.
bool GroundUnder(engine::PhysicsSystem& physics, glm::vec3 point, float feet,
                 const engine::Object& horse, const engine::Object& rider,
                 const DismountReach& reach, float* ground) {
    const glm::vec3 from{point.x, feet + reach.step + 0.5f, point.z};
    // With feet at 10 and a step of 1, the ray starts at 11.5 and ends at 9, one step below the
    // feet.
    for (const engine::RaycastHit& hit :
         physics.RaycastAll(from, {0, -1, 0}, 2 * reach.step + 0.5f)) {
        if (!Foreign(*hit.collider, horse, rider)) continue;
        // For a unit normal, 0.7 means a slope of about 45 degrees. A steep first hit rejects the
        // candidate instead of searching on below it.
        if (hit.normal.y < 0.7f) return false;  // a steep face, not ground to stand on
        *ground = hit.point.y;
        return true;
    }
    return false;
}

bool Free(engine::PhysicsSystem& physics, glm::vec3 saddle, glm::vec3 feet,
          const engine::Object& horse, const engine::Object& rider, const StandingShape& capsule) {
    // Nothing solid between the saddle and where the rider will stand.
    const glm::vec3 chest = feet + glm::vec3(0, capsule.center.y + capsule.height / 4, 0);
    // The line ends 1.35 m above the feet for a 1.8 m capsule centred at 0.9; obstacles lower down
    // are left to the capsule test.
    for (const engine::RaycastHit& hit :
         physics.RaycastAll(saddle, chest - saddle, glm::length(chest - saddle))) {
        if (Foreign(*hit.collider, horse, rider)) return false;
    }
    // Room for the standing capsule, lifted clear of the ground it stands on.
    const float radius = std::max(capsule.radius - 0.02f, 0.05f);
    // Distance from the middle to each end sphere's centre: height 1.8 and radius 0.3 give 0.6. A
    // capsule no taller than its width becomes a sphere.
    const float half = std::max(capsule.height / 2 - capsule.radius, 0.0f);
    const glm::vec3 middle = feet + capsule.center + glm::vec3(0, 0.05f, 0);
    for (engine::Collider* other : physics.OverlapCapsule(middle - glm::vec3(0, half, 0),
                                                          middle + glm::vec3(0, half, 0), radius)) {
        if (Foreign(*other, horse, rider)) return false;
    }
    return true;
}

}  // namespace

bool FindDismountSpot(engine::World& world, const engine::Object& horse,
                      const engine::Object& rider, const StandingShape& shape,
                      const DismountReach& reach, glm::vec3* spot) {
    const engine::Transform& t = horse.GetTransform();
    const glm::vec3 base = t.GetPosition();
    // Only the yaw is used, so the offsets stay level on a horse that pitches or rolls. At 90
    // degrees forward is (1, 0, 0) and right is (0, 0, -1).
    const float yaw = glm::radians(t.GetEulerAngles().y);
    const glm::vec3 forward{std::sin(yaw), 0, std::cos(yaw)};
    const glm::vec3 right{forward.z, 0, -forward.x};
    // The order is the preference, as the first candidate to pass is taken.
    const glm::vec3 offsets[] = {-right * reach.side, right * reach.side, -forward * reach.ends,
                                 forward * reach.ends};
    *spot = base + offsets[0];
    auto* physics = world.GetSystem<engine::PhysicsSystem>();
    if (!physics) return true;  // nothing can be in the way in a world without physics
    const glm::vec3 saddle = rider.GetTransform().GetPosition() + glm::vec3(0, 0.5f, 0);
    for (const glm::vec3& offset : offsets) {
        glm::vec3 feet = base + offset;
        float ground = 0;
        if (!GroundUnder(*physics, feet, base.y, horse, rider, reach, &ground)) continue;
        // Free measures chest and capsule from the feet, so the ground height must be in place
        // before it runs.
        feet.y = ground;
        if (!Free(*physics, saddle, feet, horse, rider, shape)) continue;
        *spot = feet;
        return true;
    }
    return false;
}

}  // namespace kits
