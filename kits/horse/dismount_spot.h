// Where a rider getting off can stand: free ground beside the saddle (left side first, then the
// right), else behind or in front of the horse, with nothing solid in the way from the saddle and
// room for the rider's capsule. Neither the horse's nor the rider's own colliders count.
#pragma once

#include <glm/vec3.hpp>

#include "engine/reflection/type_builder.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace kits {

struct DismountReach {
    float side = 1.3f;  // metres from the horse's centre line to the rider's feet
    float ends = 2.2f;  // metres behind or ahead of the horse's centre
    float step = 1.0f;  // highest the ground may be above or below the horse's feet

    static void Reflect(engine::TypeBuilder<DismountReach>& t);
};

// The rider's standing capsule, as his CharacterController has it.
struct StandingShape {
    float radius = 0.35f;
    float height = 1.8f;
    glm::vec3 center{0.0f, 0.9f, 0.0f};
};

// False when no spot is free; *spot is then the left-hand one.
bool FindDismountSpot(engine::World& world, const engine::Object& horse,
                      const engine::Object& rider, const StandingShape& shape,
                      const DismountReach& reach, glm::vec3* spot);

}  // namespace kits
