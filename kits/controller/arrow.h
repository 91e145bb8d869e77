// An arrow in flight: it falls under gravity, checks each physics step's stretch of its path
// against the world, and on striking something sticks in it (riding along with it) and delivers
// the blow through the hit interface, so health, shields, the game's hit zones and training
// targets all hear of it alike.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/layers.h"
#include "engine/reflection/type_builder.h"
#include "kits/controller/hit_receiver.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

namespace kits {

class Arrow : public engine::Component {
  public:
    // m/s² downward.
    float gravity = 9.81f;
    // Seconds an arrow that struck nothing flies before it goes; seconds a stuck one stays.
    float lifeTime = 8;
    float stuckLifeTime = 20;
    // Layers an arrow strikes, and the layers on which it strikes trigger colliders too (hit zones
    // may be triggers; zone volumes of the level must not catch arrows).
    int triggerMask = engine::LayerBit(engine::Layers::HitZone);
    int hitMask =
        engine::LayerBit(engine::Layers::Default) | engine::LayerBit(engine::Layers::Environment) |
        engine::LayerBit(engine::Layers::Player) | engine::LayerBit(engine::Layers::Enemy) |
        engine::LayerBit(engine::Layers::HitZone) | engine::LayerBit(engine::Layers::Companion) |
        engine::LayerBit(engine::Layers::Horse);

    static void Reflect(engine::TypeBuilder<Arrow>& t);

    // Sends the arrow off from where it is. `blow` carries the damage, knockback, shooter and
    // side; the point, direction and collider are filled in when it strikes.
    void Launch(glm::vec3 velocity, const HitInfo& blow);

    bool IsFlying() const { return flying_; }
    bool IsStuck() const { return stuckIn_ != nullptr; }
    glm::vec3 Velocity() const { return velocity_; }
    // What it is stuck in, nullptr while flying or once that is gone.
    engine::Object* StuckIn() const { return stuckIn_.Get(); }

  protected:
    void FixedUpdate() override;

  private:
    bool IsShooters(const engine::Collider& collider) const;
    void Strike(engine::Collider& struck, glm::vec3 point, glm::vec3 normal);

    bool flying_ = false;
    glm::vec3 velocity_{0.0f};
    HitInfo blow_;
    engine::Ref<engine::Object> shooter_;
    float age_ = 0;
    engine::Ref<engine::Object> stuckIn_;
};

}  // namespace kits
