/*
 * Makes the weapon, item, melee and bow types known to the reflection registry under the names
 * given here. Enums come first, then the data structs, then the components.
 */
#include "kits/controller/register_combat_types.h"

#include "engine/reflection/registry.h"
#include "kits/controller/arrow.h"
#include "kits/controller/hit_stop.h"
#include "kits/controller/hit_surface.h"
#include "kits/controller/item_manager.h"
#include "kits/controller/lock_on_targeting.h"
#include "kits/controller/melee_combat.h"
#include "kits/controller/shooter_manager.h"
#include "kits/controller/weapon_data.h"

namespace kits {

void RegisterCombatTypes() {
    // The name and number pairs are kept by hand and must follow the enum declarations. "Bow" is 2
    // both here and in ItemKind, but these are separate enums, so changing one does not change the
    // other.
    engine::RegisterEnum<WeaponGrip>("WeaponGrip",
                                     {{"OneHanded", 0}, {"TwoHanded", 1}, {"Bow", 2}});
    engine::RegisterEnum<ItemKind>("ItemKind", {{"MeleeWeapon", 0}, {"Shield", 1}, {"Bow", 2}});
    engine::RegisterEnum<StruckMaterial>("StruckMaterial",
                                         {{"Flesh", 0}, {"Wood", 1}, {"Metal", 2}, {"Shield", 3}});
    engine::RegisterStruct<WeaponData>("WeaponData");
    engine::RegisterStruct<ItemEntry>("ItemEntry");
    engine::RegisterComponent<ItemManager>("ItemManager");
    engine::RegisterComponent<MeleeCombat>("MeleeCombat");
    engine::RegisterComponent<HitSurface>("HitSurface");
    engine::RegisterComponent<HitStop>("HitStop");
    engine::RegisterComponent<Arrow>("Arrow");
    engine::RegisterComponent<ShooterManager>("ShooterManager");
    engine::RegisterComponent<LockOnTargeting>("LockOnTargeting");
}

}  // namespace kits
