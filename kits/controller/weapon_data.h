// What one kind of weapon does in a fight: damage, reach, pace, cost and feel. One data asset per
// kind (assets/data/weapons/axe.json ...), so balancing a weapon never touches code.
#pragma once

#include <string>

#include "engine/reflection/type_builder.h"
#include "engine/scene/asset_ref.h"

namespace engine {
class World;
}

namespace kits {

// Which family of the humanoid controller's clips a weapon swings with; the numbers are the
// controller's "weapon" parameter.
enum class WeaponGrip { OneHanded = 0, TwoHanded = 1, Bow = 2 };

struct WeaponData {
    WeaponGrip grip = WeaponGrip::OneHanded;
    float lightDamage = 10;
    float heavyDamage = 20;
    // The striking part, along the held item's haft (metres from the grip): the swept capsule
    // runs from bladeStart to reach, with sweepRadius around it.
    float bladeStart = 0.1f;
    float reach = 0.7f;
    float sweepRadius = 0.08f;
    // Multiplies the animator's pace while this weapon swings (below 1 a heavier, slower swing).
    float swingSpeed = 1;
    float lightStaminaCost = 10;
    float heavyStaminaCost = 25;
    // Metres the struck body is pushed, light and heavy.
    float knockback = 0.2f;
    float heavyKnockback = 0.8f;
    // Share of a frontal blow that still lands while blocking with this item (0 stops all).
    float blockDamageScale = 0.5f;
    // Sound name stem of a light swing: audio/sfx/<swingSound>.wav ("swing_axe").
    std::string swingSound;
    // Bows: seconds from the start of the draw until an arrow may be loosed, and its speed.
    float drawTime = 0.7f;
    float arrowSpeed = 40;

    static void Reflect(engine::TypeBuilder<WeaponData>& t);
};

// The data behind `ref`, loaded through the world's cache when the reference was made in code
// with a path only; nullptr when unset or it does not load (logged once by the cache).
const WeaponData* ResolveWeapon(engine::World& world, const engine::AssetRef<WeaponData>& ref);

// Remembers what one weapon reference resolved to, so a fighter asking every step does not go
// back to the asset cache (whose lookup builds path strings).
class ResolvedWeapon {
  public:
    const WeaponData* Get(engine::World& world, const engine::AssetRef<WeaponData>& ref) {
        if (!resolved_ || path_ != ref.Path()) {
            path_ = ref.Path();
            data_ = ResolveWeapon(world, ref);
            resolved_ = true;
        }
        return data_;
    }

  private:
    std::string path_;
    const WeaponData* data_ = nullptr;
    bool resolved_ = false;
};

}  // namespace kits
