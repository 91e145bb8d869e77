/*
 * Names the weapon fields for reflection and turns an asset reference into plain data, taking what
 * the reference already holds before going to the world's asset cache by path.
 */
#include "kits/controller/weapon_data.h"

#include "engine/core/world.h"

namespace kits {

void WeaponData::Reflect(engine::TypeBuilder<WeaponData>& t) {
    t.Field("grip", &WeaponData::grip);
    t.Field("lightDamage", &WeaponData::lightDamage);
    t.Field("heavyDamage", &WeaponData::heavyDamage);
    t.Field("bladeStart", &WeaponData::bladeStart);
    t.Field("reach", &WeaponData::reach);
    t.Field("sweepRadius", &WeaponData::sweepRadius);
    t.Field("swingSpeed", &WeaponData::swingSpeed);
    t.Field("lightStaminaCost", &WeaponData::lightStaminaCost);
    t.Field("heavyStaminaCost", &WeaponData::heavyStaminaCost);
    t.Field("knockback", &WeaponData::knockback);
    t.Field("heavyKnockback", &WeaponData::heavyKnockback);
    t.Field("blockDamageScale", &WeaponData::blockDamageScale);
    t.Field("swingSound", &WeaponData::swingSound);
    t.Field("drawTime", &WeaponData::drawTime);
    t.Field("arrowSpeed", &WeaponData::arrowSpeed);
}

// The caller gets a borrowed pointer and must not delete it.
const WeaponData* ResolveWeapon(engine::World& world, const engine::AssetRef<WeaponData>& ref) {
    if (const WeaponData* data = ref.Get()) return data;
    // An empty path is an unset reference, so the cache is not asked to load it.
    if (ref.Path().empty()) return nullptr;
    return world.GetAssets().Load<WeaponData>(ref.Path()).get();
}

}  // namespace kits
