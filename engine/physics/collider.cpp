/*
 * Keeps a collider's presence in the physics system in step with its life: enabling registers it,
 * while disabling or destroying unregisters it if system_ is set.
 */
#include "engine/physics/collider.h"

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

namespace engine {

// The derived part is already destroyed here, so Unregister must not reach WorldShape.
Collider::~Collider() {
    if (system_) system_->Unregister(*this);
}

void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::isTrigger);
    t.Field("center", &Collider::center);  // "enabled" comes from Component
    t.Field("isStatic", &Collider::isStatic);
    t.Field("layer", &Collider::layer);
    t.Field("collisionMask", &Collider::collisionMask);
}

void Collider::OnEnable() {
    if (PhysicsSystem* physics = GetWorld().GetSystem<PhysicsSystem>()) physics->Register(*this);
}

void Collider::OnDisable() {
    if (system_) system_->Unregister(*this);
}

Frame Collider::WorldFrame() const {
    return DecomposeFrame(GetTransform().LocalToWorld());
}

}  // namespace engine
