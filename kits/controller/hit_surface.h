// What a struck thing is made of, for the sound and sparks of a blow or an arrow. Put one on a
// collider's object (or a parent); without one, characters sound like flesh, ground marked as
// stone (the body's SurfaceKind) rings like metal and throws sparks, anything else is wood.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace engine {
class Collider;
class World;
}  // namespace engine

namespace kits {

enum class StruckMaterial { Flesh = 0, Wood = 1, Metal = 2, Shield = 3 };

class HitSurface : public engine::Component {
  public:
    StruckMaterial material = StruckMaterial::Wood;

    static void Reflect(engine::TypeBuilder<HitSurface>& t);
};

// What a hit on `struck` sounds like.
StruckMaterial StruckMaterialOf(const engine::Collider& struck);

// The clash of a hit: its sound at `point`, and sparks thrown along `normal` off metal and
// shields.
void PlayHitFeedback(engine::World& world, StruckMaterial material, glm::vec3 point,
                     glm::vec3 normal);

}  // namespace kits
