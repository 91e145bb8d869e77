/*
 * Equips items into two areas, the hand and the off hand, and shows their models on the body's
 * sockets. A slot number from the control intent reaches EquipSlot, which empties both areas and
 * calls the matching Equip method; that fills an area through EquipItemToEquipArea, and a shield
 * may follow from a coroutine. Update then grows new models and shrinks leaving ones. The areas
 * hold the current state that the queries read, while equippingItem_ remembers the latest choice
 * so that a late shield can tell whether it is still wanted.
 */
#include "kits/controller/item_manager.h"

#include <algorithm>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/audio/sound_at.h"
#include "engine/core/object.h"
#include "engine/core/setup_error.h"
#include "engine/core/world.h"
#include "kits/controller/socket_lookup.h"

namespace kits {

namespace {

// A drawn model starts this small, so it reads as coming out of the hand rather than popping in.
constexpr float kHiddenScale = 0.05f;

constexpr const char* kEquipSound = "audio/sfx/equip.wav";
constexpr const char* kUnequipSound = "audio/sfx/unequip.wav";

// The name doubles as the file name of both the prefab and the weapon data, so renaming an item
// here means renaming those files.
ItemEntry Item(const std::string& name, ItemKind kind, const std::string& socket) {
    ItemEntry entry;
    entry.name = name;
    entry.kind = kind;
    entry.model = engine::AssetRef<engine::Prefab>("prefabs/weapons/" + name + ".prefab.json");
    entry.weapon = engine::AssetRef<WeaponData>("data/weapons/" + name + ".json");
    entry.socket = socket;
    return entry;
}

void SetDrawScale(engine::Object& model, float drawn) {
    // Maps 0..1 onto 0.05..1, so a half-drawn model has scale 0.05 + 0.95 * 0.5 = 0.525.
    float s = kHiddenScale + (1 - kHiddenScale) * std::clamp(drawn, 0.0f, 1.0f);
    model.GetTransform().localScale = glm::vec3(s);
    model.GetTransform().MarkChanged();
}

}  // namespace

void ItemEntry::Reflect(engine::TypeBuilder<ItemEntry>& t) {
    t.Field("name", &ItemEntry::name);
    t.Field("kind", &ItemEntry::kind);
    t.Field("model", &ItemEntry::model);
    t.Field("weapon", &ItemEntry::weapon);
    t.Field("socket", &ItemEntry::socket);
}

// The order matters: EquipAxe to EquipHammer pick their weapons by the fixed indices 0 to 4.
std::vector<ItemEntry> ItemManager::DefaultItems() {
    return {
        Item("axe", ItemKind::MeleeWeapon, "weapon_r"),
        Item("club", ItemKind::MeleeWeapon, "weapon_r"),
        Item("mace", ItemKind::MeleeWeapon, "weapon_r"),
        Item("sword", ItemKind::MeleeWeapon, "weapon_r"),
        Item("hammer", ItemKind::MeleeWeapon, "weapon_r"),
        Item("shield", ItemKind::Shield, "shield_l"),
        Item("bow", ItemKind::Bow, "shield_l"),
    };
}

void ItemManager::Reflect(engine::TypeBuilder<ItemManager>& t) {
    t.Field("items", &ItemManager::items);
    t.Field("drawTime", &ItemManager::drawTime);
    t.Field("shieldDelay", &ItemManager::shieldDelay);
    t.Method("EquipAxe", &ItemManager::EquipAxe);
    t.Method("EquipClub", &ItemManager::EquipClub);
    t.Method("EquipMace", &ItemManager::EquipMace);
    t.Method("EquipSword", &ItemManager::EquipSword);
    t.Method("EquipHammer", &ItemManager::EquipHammer);
    t.Method("EquipBow", &ItemManager::EquipBow);
    t.Method("EquipSheild", &ItemManager::EquipSheild);
    t.Method("UnEquip_Custom", &ItemManager::UnEquip_Custom);
    t.Method("EquipSlot", &ItemManager::EquipSlot);
}

void ItemManager::CheckIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(items.size())) {
        throw engine::SetupError(
            fmt::format("item {} out of range ({} items)", index, items.size()));
    }
}

void ItemManager::EquipItemToEquipArea(int area, int index, bool withAnimation) {
    if (area != kHandArea && area != kOffHandArea) {
        throw engine::SetupError(fmt::format("equip area {} does not exist", area));
    }
    // Checked before anything is taken off, so a bad index throws with the old item still in
    // place.
    CheckIndex(index);
    Area& slot = areas_[area];
    // An item whose model is missing does not stop here, so asking for it again retries the model.
    if (slot.item == index && slot.model) return;
    UnequipItem(area, withAnimation);

    const ItemEntry& entry = items[index];
    slot.item = index;
    // Starting at 1 shows the model at full size at once and leaves Update nothing to grow.
    slot.drawn = withAnimation && drawTime > 0 ? 0.0f : 1.0f;
    engine::Object* socket = SocketFor(entry);
    if (entry.model.IsSet() && socket != nullptr) {
        // A reference made from a path alone may not resolve yet, so it is bound to the world's
        // assets here; the entry itself is left unchanged.
        engine::AssetRef<engine::Prefab> model =
            entry.model.Get()
                ? entry.model
                : engine::AssetRef<engine::Prefab>(entry.model.Path(), &GetWorld().GetAssets());
        if (model.Get() != nullptr) {
            engine::Object& made =
                GetWorld().Instantiate(model, socket->GetTransform().GetPosition(),
                                       socket->GetTransform().GetRotation(), socket);
            // The model hangs from the socket, so a zero offset and no rotation make it sit
            // exactly on it and move with it.
            made.GetTransform().localPosition = glm::vec3(0);
            made.GetTransform().localRotation = glm::quat(1, 0, 0, 0);
            SetDrawScale(made, slot.drawn);
            slot.model = &made;
        } else {
            // The item still counts as equipped without its model, so its weapon data and grip
            // apply.
            engine::LogWarning("{}: ItemManager: the model of item \"{}\" does not load",
                               GetGameObject().GetPath(), entry.name);
        }
    }
    if (withAnimation) engine::PlaySoundAt(GetWorld(), kEquipSound, GetTransform().GetPosition());
    // Comes after slot.item is set, because the grip is worked out from the areas' current items.
    UpdateAnimatorGrip();
}

void ItemManager::UnequipItem(int area, bool withAnimation) {
    if (area != kHandArea && area != kOffHandArea) {
        throw engine::SetupError(fmt::format("equip area {} does not exist", area));
    }
    Area& slot = areas_[area];
    if (slot.item < 0) return;
    // An area has room for one leaving model, so an earlier one still shrinking is removed before
    // its reference is overwritten.
    if (slot.leaving) Destroy(*slot.leaving);
    slot.leaving = nullptr;
    if (engine::Object* model = slot.model.Get()) {
        if (withAnimation && drawTime > 0) {
            slot.leaving = model;
            // Shrinking starts from the size reached so far, so a model put away half drawn does
            // not jump to full size first.
            slot.leavingDrawn = slot.drawn;
        } else {
            Destroy(*model);
        }
    }
    if (withAnimation) {
        engine::PlaySoundAt(GetWorld(), kUnequipSound, GetTransform().GetPosition());
    }
    slot.item = -1;
    slot.model = nullptr;
    // An empty area counts as fully drawn; otherwise IsEquipping would report it as busy.
    slot.drawn = 1;
    UpdateAnimatorGrip();
}

int ItemManager::GetCurrentItem(int area) const {
    return area == kHandArea || area == kOffHandArea ? areas_[area].item : -1;
}

const ItemEntry* ItemManager::CurrentEntry(int area) const {
    int index = GetCurrentItem(area);
    return index >= 0 && index < static_cast<int>(items.size()) ? &items[index] : nullptr;
}

const WeaponData* ItemManager::WeaponOf(int index) const {
    // Keeps one cache entry per item, so the index below fits whenever it is valid for items.
    // Callers must check it first, as AreaWeapon does through CurrentEntry.
    if (weapons_.size() != items.size()) weapons_.resize(items.size());
    return weapons_[index].Get(GetWorld(), items[index].weapon);
}

const WeaponData* ItemManager::AreaWeapon(int area) const {
    return CurrentEntry(area) ? WeaponOf(GetCurrentItem(area)) : nullptr;
}

const WeaponData* ItemManager::HandWeapon() const {
    return AreaWeapon(kHandArea);
}

bool ItemManager::HasBow() const {
    const ItemEntry* entry = CurrentEntry(kOffHandArea);
    return entry && entry->kind == ItemKind::Bow;
}

bool ItemManager::HasShield() const {
    const ItemEntry* entry = CurrentEntry(kOffHandArea);
    return entry && entry->kind == ItemKind::Shield;
}

bool ItemManager::IsEquipping() const {
    for (const Area& area : areas_) {
        // Busy while a model grows or an old one is still shrinking, in either area.
        if (area.drawn < 1 || area.leaving) return true;
    }
    return false;
}

engine::Object* ItemManager::AreaModel(int area) const {
    return area == kHandArea || area == kOffHandArea ? areas_[area].model.Get() : nullptr;
}

void ItemManager::EquipHandWeapon(int index, bool shieldAfter) {
    CheckIndex(index);
    // Set before the shield is asked for, since EquipSheild passes this value on as the weapon the
    // shield belongs to.
    equippingItem_ = index;
    EquipItemToEquipArea(kHandArea, index);
    if (shieldAfter) EquipSheild();
}

void ItemManager::EquipAxe() {
    EquipHandWeapon(0, true);
}
void ItemManager::EquipClub() {
    EquipHandWeapon(1, true);
}
void ItemManager::EquipMace() {
    // No shield is asked for, and one still pending for an earlier weapon gives up because
    // equippingItem_ has changed.
    EquipHandWeapon(2, false);
}
void ItemManager::EquipSword() {
    EquipHandWeapon(3, true);
}
void ItemManager::EquipHammer() {
    EquipHandWeapon(4, true);
}

void ItemManager::EquipBow() {
    CheckIndex(kBowItem);
    // Makes a shield still pending for a hand weapon give up, so it cannot replace the bow in the
    // off hand.
    equippingItem_ = kBowItem;
    EquipItemToEquipArea(kOffHandArea, kBowItem);
}

void ItemManager::EquipSheild() {
    StartCoroutine(ShieldAfterDelay(equippingItem_));
}

engine::Routine ItemManager::ShieldAfterDelay(int askedBy) {
    co_await engine::WaitForSeconds{shieldDelay};
    // A weapon chosen meanwhile (the mace, the bow, or none) decides the off hand itself.
    if (equippingItem_ != askedBy || GetCurrentItem(kHandArea) != askedBy) co_return;
    EquipItemToEquipArea(kOffHandArea, kShieldItem);
}

void ItemManager::UnEquip_Custom() {
    // Without animation the models go at once and no sound plays, leaving both areas free for what
    // EquipSlot puts on next.
    UnequipItem(kHandArea, false);
    UnequipItem(kOffHandArea, false);
}

void ItemManager::EquipSlot(int slot) {
    switch (slot) {
        case 0:
            UnEquip_Custom();
            // Forgets the last weapon, so a shield still waiting for it is dropped.
            equippingItem_ = -1;
            return;
        case 1:
            UnEquip_Custom();
            EquipAxe();
            return;
        case 2:
            UnEquip_Custom();
            EquipClub();
            return;
        case 3:
            UnEquip_Custom();
            EquipMace();
            return;
        case 4:
            UnEquip_Custom();
            EquipSword();
            return;
        case 5:
            UnEquip_Custom();
            EquipHammer();
            return;
        case 6:
            UnEquip_Custom();
            EquipBow();
            return;
        default:
            // An unknown slot changes nothing; the current items stay on.
            engine::LogWarning("{}: ItemManager: no weapon slot {}", GetGameObject().GetPath(),
                               slot);
    }
}

void ItemManager::OnIntentStep(const ControlIntent& intent, BodyRequests&, float) {
    // A negative slot means no request in this step, while 0 is a real one that empties both
    // areas.
    if (intent.equipSlot >= 0) EquipSlot(intent.equipSlot);
}

void ItemManager::Update() {
    // Guards the division below. With no draw time models are placed and removed at once, so there
    // is nothing to animate.
    if (drawTime <= 0) return;
    // The share of a full draw done this frame: 0.02 s with a drawTime of 0.4 s gives 0.05, so 20
    // frames in all.
    float step = GetWorld().GetTime().deltaTime / drawTime;
    for (Area& area : areas_) {
        if (area.drawn < 1) {
            // Advances even without a model, so an item that cannot be shown still finishes
            // equipping.
            area.drawn = std::min(1.0f, area.drawn + step);
            if (engine::Object* model = area.model.Get()) SetDrawScale(*model, area.drawn);
        }
        if (engine::Object* leaving = area.leaving.Get()) {
            area.leavingDrawn -= step;
            if (area.leavingDrawn <= 0) {
                Destroy(*leaving);
                area.leaving = nullptr;
            } else {
                SetDrawScale(*leaving, area.leavingDrawn);
            }
        } else {
            // Clears a reference whose model is already gone.
            area.leaving = nullptr;
        }
    }
}

engine::Animator* ItemManager::FindAnimator() const {
    return GetComponentInChildren<engine::Animator>();
}

engine::Object* ItemManager::SocketFor(const ItemEntry& entry) {
    if (engine::Object* socket = FindSocket(GetGameObject(), entry.socket)) return socket;
    engine::LogWarning("{}: ItemManager: no socket \"{}\" for item \"{}\"; it is not drawn",
                       GetGameObject().GetPath(), entry.socket, entry.name);
    return nullptr;
}

void ItemManager::UpdateAnimatorGrip() {
    engine::Animator* animator = FindAnimator();
    if (animator == nullptr) return;
    WeaponGrip grip = WeaponGrip::OneHanded;
    // The bow sits in the off hand, so it is tested first; otherwise a weapon in the hand would
    // decide the grip. With neither, the grip stays one-handed.
    if (HasBow()) {
        grip = WeaponGrip::Bow;
    } else if (const WeaponData* hand = HandWeapon()) {
        grip = hand->grip;
    }
    // The animator gets the enum's number, so changing the values of WeaponGrip also changes what
    // its "weapon" parameter receives.
    animator->SetInteger("weapon", static_cast<int>(grip));
}

}  // namespace kits
