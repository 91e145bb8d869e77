/*
 * Ties a character or waypoint to the minimap and, in one mode, to the enemy manager's lists.
 * Start does the registration, while the marker takes its own path: OnEnable subscribes to the
 * game start event, which calls ActivateItem, and that schedules Delay, where the marker appears.
 * HideFromMap takes it off again.
 */
#include "game/player/mini_map_activator.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/core/game_start_event.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/enemy_manager.h"

namespace game {

namespace {

// Only the first story mode keeps count of its enemies and companions.
constexpr int kRegisteringMode = 1;

}  // namespace

void MiniMapActivator::Reflect(engine::TypeBuilder<MiniMapActivator>& t) {
    t.Field("npcType", &MiniMapActivator::npcType);
    t.Field("showDelay", &MiniMapActivator::showDelay);
    t.Method("ActivateItem", &MiniMapActivator::ActivateItem);
    t.Method("Delay", &MiniMapActivator::Delay);
    t.Method("HideFromMap", &MiniMapActivator::HideFromMap);
}

void MiniMapActivator::Awake() {
    // Delay and HideFromMap rely on this, so a MiniMapItem must sit on the same object.
    item_ = GetComponent<kits::MiniMapItem>();
}

void MiniMapActivator::Start() {
    if (PlayerPrefsManager::GetMode() != kRegisteringMode) return;
    EnemyManager* manager = EnemyManager::instance.Get();
    const bool counted = npcType == NPCType::Enemy || npcType == NPCType::Companion;
    if (counted && !manager) {
        // Only levels that count their fighters carry a register; the companions every level
        // spawns go uncounted elsewhere.
        engine::LogInfo("{}: no EnemyManager in this level; not registered", Describe());
        return;
    }
    // The two cases that use the manager have one, because the check above returned otherwise;
    // horses and waypoints may get here without it.
    switch (npcType) {
        case NPCType::Enemy:
            manager->AddEnemy(&GetGameObject());
            break;
        case NPCType::Companion:
            manager->AddCompanion(&GetGameObject());
            break;
        case NPCType::Horse:
        case NPCType::Waypoint:
            break;
    }
}

void MiniMapActivator::OnEnable() {
    subscription_ = GameStartEvent().Add([this] { ActivateItem(); });
}

void MiniMapActivator::OnDisable() {
    // The handler captures this, so it is taken out whenever the component is disabled.
    GameStartEvent().Remove(subscription_);
    subscription_ = 0;
}

void MiniMapActivator::ActivateItem() {
    Invoke([this] { Delay(); }, showDelay, "Delay");
}

void MiniMapActivator::Delay() {
    item_->ShowItemOnMap();
}

void MiniMapActivator::HideFromMap() {
    item_->HideItem();
}

}  // namespace game
