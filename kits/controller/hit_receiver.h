// The one way a swing or an arrow reports what it struck. Anything that reacts to being hit (a
// character's health, a game's hit zone, a training target, a breakable prop) implements
// HitReceiver on a component of the struck collider's object or of one of its parents.
#pragma once

#include <glm/vec3.hpp>

#include "kits/controller/team.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

namespace kits {

enum class HitSource { Melee = 0, Arrow = 1 };

struct HitInfo {
    HitSource source = HitSource::Melee;
    // The fighter who swung or shot; null for a hit from nowhere (a trap, a test).
    engine::Object* attacker = nullptr;
    Team attackerTeam = Team::Enemy;
    // The collider that was struck.
    engine::Collider* collider = nullptr;
    float damage = 0;
    // Metres the struck body is pushed along `direction`.
    float knockback = 0;
    bool heavy = false;
    glm::vec3 point{0.0f};
    // Unit direction the blow travelled.
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class HitReceiver {
  public:
    virtual ~HitReceiver() = default;
    virtual void ReceiveHit(const HitInfo& hit) = 0;
};

// Hands the hit to every enabled HitReceiver on the nearest object, from the struck collider's
// own object up through its parents, that has any. Returns how many received it (0: nothing
// there reacts to hits, like a wall).
int DeliverHit(engine::Collider& struck, const HitInfo& hit);

}  // namespace kits
