/*
 * Enters the collider component types in the registry under their string names. Collider goes in
 * first, and the five types after it each name it as their base, the character controller
 * included.
 */
#include "engine/physics/physics_types.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/terrain_collider.h"
#include "engine/reflection/registry.h"

namespace engine {

void RegisterPhysicsTypes() {
    RegisterComponent<Collider>("Collider");
    RegisterComponent<BoxCollider, Collider>("BoxCollider");
    RegisterComponent<SphereCollider, Collider>("SphereCollider");
    RegisterComponent<CapsuleCollider, Collider>("CapsuleCollider");
    RegisterComponent<CharacterController, Collider>("CharacterController");
    RegisterComponent<TerrainCollider, Collider>("TerrainCollider");
}

}  // namespace engine
