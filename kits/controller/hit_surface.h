// What a struck thing is made of, for the sound and sparks of a blow or an arrow. Put one on a
// collider's object (or a parent); characters without one sound like flesh, anything else like
// wood.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace engine {
class Collider;
class World;
}  // namespace engine

namespace kits {

enum class SurfaceKind { Flesh = 0, Wood = 1, Metal = 2, Shield = 3 };

class HitSurface : public engine::Component {
  public:
    SurfaceKind surface = SurfaceKind::Wood;

    static void Reflect(engine::TypeBuilder<HitSurface>& t);
};

// The surface a hit on `struck` sounds like.
SurfaceKind SurfaceOf(const engine::Collider& struck);

// The clash of a hit: its sound at `point`, and sparks thrown along `normal` off metal and
// shields.
void PlayHitFeedback(engine::World& world, SurfaceKind surface, glm::vec3 point, glm::vec3 normal);

}  // namespace kits
