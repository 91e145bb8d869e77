/*
 * Carries a blow from the shooter to whatever the arrow meets. Launch stores the blow and the
 * starting velocity, FixedUpdate moves the arrow one parabola step at a time and casts a ray along
 * that step, and the first accepted collider goes to Strike. Strike ends the flight, fastens the
 * arrow to what it met and fills in the contact details before delivering the hit. The flying_
 * flag gates it all: until Launch sets it, and again after a strike, the fixed step does nothing.
 */
#include "kits/controller/arrow.h"

#include <glm/geometric.hpp>

#include "engine/audio/sound_at.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "kits/controller/facing.h"
#include "kits/controller/hit_guard.h"
#include "kits/controller/hit_surface.h"

namespace kits {

void Arrow::Reflect(engine::TypeBuilder<Arrow>& t) {
    t.Field("gravity", &Arrow::gravity);
    t.Field("lifeTime", &Arrow::lifeTime);
    t.Field("stuckLifeTime", &Arrow::stuckLifeTime);
    t.Field("hitMask", &Arrow::hitMask);
    t.Field("triggerMask", &Arrow::triggerMask);
}

void Arrow::Launch(glm::vec3 velocity, const HitInfo& blow) {
    velocity_ = velocity;
    blow_ = blow;
    // Whatever source the caller's blow named is replaced, so receivers see an arrow's hit as one.
    blow_.source = HitSource::Arrow;
    shooter_ = blow.attacker;
    flying_ = true;
    age_ = 0;
    stuckIn_ = nullptr;
    GetTransform().SetRotation(FacingRotation(velocity));
    engine::PlaySoundAt(GetWorld(), "audio/sfx/arrow_flight.wav", GetTransform().GetPosition(),
                        0.6f);
}

// Climbs from the collider's object through its parents, so anything hanging below the shooter
// counts as the shooter too. With no shooter to compare against, no collider is passed over.
bool Arrow::IsShooters(const engine::Collider& collider) const {
    const engine::Object* shooter = shooter_.Get();
    if (shooter == nullptr) return false;
    for (const engine::Object* o = &collider.GetGameObject(); o != nullptr; o = o->GetParent()) {
        if (o == shooter) return true;
    }
    return false;
}

void Arrow::FixedUpdate() {
    if (!flying_) return;
    const float dt = GetWorld().GetTime().fixedDeltaTime;
    age_ += dt;
    if (age_ > lifeTime) {
        flying_ = false;
        Destroy(GetGameObject());
        return;
    }
    // Constant gravity integrates exactly: each step lands on the parabola.
    const glm::vec3 fall(0, -gravity, 0);
    const glm::vec3 from = GetTransform().GetPosition();
    // With gravity 9.81 and a 0.02 s step, a level shot drops 0.00196 m in its first step and
    // leaves it falling at 0.196 m/s.
    const glm::vec3 to = from + velocity_ * dt + 0.5f * fall * dt * dt;
    const glm::vec3 arrival = velocity_ + fall * dt;

    if (auto* physics = GetWorld().GetSystem<engine::PhysicsSystem>()) {
        glm::vec3 path = to - from;
        float length = glm::length(path);
        if (length > 0) {
            for (const engine::RaycastHit& hit :
                 physics->RaycastAll(from, path / length, length, true, hitMask)) {
                // The loop strikes the first hit that passes both filters, so the order of
                // RaycastAll's results decides what is struck.
                if (hit.collider == nullptr || IsShooters(*hit.collider)) continue;
                if (hit.collider->isTrigger && !engine::MaskHas(triggerMask, hit.collider->layer)) {
                    continue;
                }
                // Takes the speed at the contact, not at the step's end: a hit halfway along the
                // ray gets the mean of the two velocities.
                velocity_ = glm::mix(velocity_, arrival, hit.distance / length);
                Strike(*hit.collider, hit.point, hit.normal);
                return;
            }
        }
    }
    velocity_ = arrival;
    GetTransform().SetPosition(to);
    GetTransform().SetRotation(FacingRotation(velocity_));
}

void Arrow::Strike(engine::Collider& struck, glm::vec3 point, glm::vec3 normal) {
    flying_ = false;
    engine::Object& target = struck.GetGameObject();
    GetTransform().SetPosition(point);
    GetTransform().SetRotation(FacingRotation(velocity_));
    GetGameObject().SetParent(&target, true);
    stuckIn_ = &target;

    HitInfo hit = blow_;
    hit.collider = &struck;
    hit.point = point;
    float speed = glm::length(velocity_);
    // An arrow without speed has no direction to normalise; +Z stands in so the division by zero
    // is avoided.
    hit.direction = speed > 0 ? velocity_ / speed : glm::vec3(0, 0, 1);
    GuardedHit result = DeliverGuardedHit(struck, hit);
    // A guard that caught the blow decides the sound and sparks; otherwise the struck collider's
    // own material does.
    StruckMaterial surface = result.guard == GuardResult::Shield   ? StruckMaterial::Shield
                             : result.guard == GuardResult::Weapon ? StruckMaterial::Metal
                                                                   : StruckMaterialOf(struck);
    engine::PlaySoundAt(GetWorld(), "audio/sfx/arrow_impact.wav", point);
    PlayHitFeedback(GetWorld(), surface, point, normal);
    Destroy(GetGameObject(), stuckLifeTime);
}

}  // namespace kits
