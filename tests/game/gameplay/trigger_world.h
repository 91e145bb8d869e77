// A small gameplay scene for the level triggers: ground, the HUD controller with its end
// screen, the player's control panel with its buttons, the enemy register, and the real
// warrior spawned and known to the spawner. Tests place trigger volumes and walk the warrior
// (or another body) into and out of them, so the physics callbacks drive every trigger.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core_world.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "game/gameplay/enemy_manager.h"
#include "game/gameplay/hud_menu_manager.h"
#include "game/player/player_ui_manager.h"
#include "kits/controller/item_manager.h"
#include "temp_dir.h"

namespace game::testing {

// Public throughout, so a test can also build one world per case of a table.
class TriggerWorldTest : public ::testing::Test {
  public:
    TriggerWorldTest();
    ~TriggerWorldTest() override;

    // A trigger volume (2 m cube, its base at y = 0) at `x` along the walk; T is added under a
    // suspended lifecycle so the caller's field values are in place before it wakes.
    template <class T>
    T& PlaceTrigger(const std::string& name, float x);
    engine::Object& MakeObject(const std::string& name, bool active = true);
    // A second body, not the player: a plain solid box tagged `tag`.
    engine::Object& MakeBody(const std::string& name, const std::string& tag);
    // Puts `body` at `x` (on the walk line) and runs frames so the physics step sees it.
    void MoveTo(engine::Object& body, float x, int frames = 3);
    void WalkPlayerTo(float x, int frames = 3) { MoveTo(*player, x, frames); }
    void Seconds(double seconds);

    bool EndScreenShown() const { return gameOverMenu->ActiveSelf(); }
    int AskedItem() const { return items->EquippingItem(); }
    engine::Object& Button(engine::Ref<engine::Object> PlayerUIManager::*field) const {
        return *(panel->*field);
    }
    engine::Object& WeaponSlot(int slot) const { return *panel->weaponButtons.at(slot); }

    TempDir dir;
    CoreWorld world{dir.Path()};
    engine::LogCapture log;
    HudMenuManager* hud = nullptr;
    engine::Object* gameOverMenu = nullptr;
    PlayerUIManager* panel = nullptr;
    EnemyManager* enemies = nullptr;
    engine::Object* player = nullptr;
    kits::ItemManager* items = nullptr;

  private:
    void Build();
};

template <class T>
T& TriggerWorldTest::PlaceTrigger(const std::string& name, float x) {
    auto hold = world->SuspendLifecycle();
    engine::Object& object = world->CreateObject(name);
    object.GetTransform().SetPosition({x, 0, 0});
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.center = {0, 1, 0};
    box.size = {2, 2, 2};
    return object.AddComponent<T>();
}

}  // namespace game::testing
