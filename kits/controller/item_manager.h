// The character's weapons: an ordered list of items (0 axe, 1 club, 2 mace, 3 sword, 4 hammer,
// 5 shield, 6 bow) and two equip areas, area 0 for the hand weapon and area 1 for the shield or
// the bow. Equipping puts the item's model on its socket joint of the figure and tells the
// animator which family of clips to use; the game drives it through the Equip... operations,
// controllers through the intent's equipSlot.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/reflection/type_builder.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/prefab.h"
#include "kits/controller/intent_reader.h"
#include "kits/controller/weapon_data.h"

namespace engine {
class Animator;
}

namespace kits {

enum class ItemKind { MeleeWeapon = 0, Shield = 1, Bow = 2 };

struct ItemEntry {
    std::string name;
    ItemKind kind = ItemKind::MeleeWeapon;
    // Built under the socket joint while equipped (grip at the origin, haft along +Y).
    engine::AssetRef<engine::Prefab> model;
    engine::AssetRef<WeaponData> weapon;
    std::string socket = "weapon_r";

    static void Reflect(engine::TypeBuilder<ItemEntry>& t);
};

class ItemManager : public engine::Component, public IntentReader {
  public:
    static constexpr int kHandArea = 0;
    static constexpr int kOffHandArea = 1;
    static constexpr int kShieldItem = 5;
    static constexpr int kBowItem = 6;

    // The seven items in the game's order; a prefab may replace them.
    std::vector<ItemEntry> items = DefaultItems();
    // Seconds a drawn item takes to come out (or go away) when equipped with animation.
    float drawTime = 0.3f;
    // Seconds of game time between a one-handed weapon and the shield that follows it.
    float shieldDelay = 0.5f;

    static void Reflect(engine::TypeBuilder<ItemManager>& t);
    static std::vector<ItemEntry> DefaultItems();

    // Makes item `index` the current item of `area`, replacing what was there. With animation the
    // model grows out over drawTime and the equip sound plays; without, it is there at once. An
    // index outside the list is a set-up error and changes nothing.
    void EquipItemToEquipArea(int area, int index, bool withAnimation = true);
    // Empties `area` (nothing when it is empty already).
    void UnequipItem(int area, bool withAnimation);
    // Index of the area's current item, -1 when empty.
    int GetCurrentItem(int area) const;
    const ItemEntry* CurrentEntry(int area) const;
    // The hand weapon's data, nullptr when the hand is empty.
    const WeaponData* HandWeapon() const;
    // The data of the area's current item, nullptr when empty.
    const WeaponData* AreaWeapon(int area) const;
    bool HasBow() const;
    bool HasShield() const;
    // True while a draw or a put-away of either area runs.
    bool IsEquipping() const;
    // The item the last Equip... operation asked for, -1 before any.
    int EquippingItem() const { return equippingItem_; }
    // The model of the area's item on the figure, nullptr when empty.
    engine::Object* AreaModel(int area) const;

    // The game's operations.
    void EquipAxe();
    void EquipClub();
    void EquipMace();
    void EquipSword();
    void EquipHammer();
    void EquipBow();
    void EquipSheild();
    void UnEquip_Custom();

    // Slot numbers of the intent (and of the control panel's weapon buttons): 0 unarmed,
    // 1 axe ... 5 hammer, 6 bow.
    void EquipSlot(int slot);
    void OnIntentStep(const ControlIntent& intent, BodyRequests& requests, float dt) override;

  protected:
    void Update() override;

  private:
    struct Area {
        int item = -1;
        engine::Ref<engine::Object> model;
        // Draw progress 0..1 (1: fully out); a put-away counts down on `leaving`.
        float drawn = 1;
        engine::Ref<engine::Object> leaving;
        float leavingDrawn = 0;
    };

    void EquipHandWeapon(int index, bool shieldAfter);
    void CheckIndex(int index) const;
    engine::Object* SocketFor(const ItemEntry& entry);
    engine::Animator* FindAnimator() const;
    void UpdateAnimatorGrip();
    const WeaponData* WeaponOf(int index) const;
    engine::Routine ShieldAfterDelay(int askedBy);

    std::array<Area, 2> areas_;
    mutable std::vector<ResolvedWeapon> weapons_;  // per item index
    int equippingItem_ = -1;
};

}  // namespace kits
