// A headless gameplay scene around the player's control panel: the HUD controller with its
// health-kit store and fade image, the panel with every button it drives (the weapon slots are
// real buttons), and the real warrior spawned and known to the spawner. The panel starts hidden,
// as in the HUD; Start() shows it and raises the game-start event the way the briefing's play
// button does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core_world.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/gameplay/hud_menu_manager.h"
#include "game/player/player_ui_manager.h"
#include "kits/controller/health.h"
#include "kits/controller/item_manager.h"
#include "temp_dir.h"

namespace game::testing {

class PanelWorldTest : public ::testing::Test {
  public:
    using Weapon = PlayerUIManager::CurrentlyEquipedWeapon;

    PanelWorldTest();
    ~PanelWorldTest() override;

    // Stores the mode and story level, shows the panel and raises the game-start event.
    void Start(int mode, int level);
    void Seconds(double seconds);

    engine::Object& Slot(int slot) const { return *panel->weaponButtons.at(slot); }
    engine::Button& SlotButton(int slot) const {
        return *Slot(slot).GetComponent<engine::Button>();
    }
    bool SlotShown(int slot) const { return Slot(slot).ActiveSelf(); }
    bool AllSlotsInteractable() const;
    // Clicks the slot's button the way a tap does: nothing when it is hidden or locked.
    void Tap(int slot) const;
    engine::Object& Field(engine::Ref<engine::Object> PlayerUIManager::*field) const {
        return *(panel->*field);
    }
    int HandItem() const { return items->GetCurrentItem(kits::ItemManager::kHandArea); }
    int OffHandItem() const { return items->GetCurrentItem(kits::ItemManager::kOffHandArea); }

    TempDir dir;
    CoreWorld world{dir.Path()};
    engine::LogCapture log;
    HudMenuManager* hud = nullptr;
    engine::Object* healthKitStore = nullptr;
    engine::Object* fadeImage = nullptr;
    engine::Object* controls = nullptr;
    PlayerUIManager* panel = nullptr;
    engine::Object* player = nullptr;
    kits::ItemManager* items = nullptr;
    kits::Health* health = nullptr;
};

}  // namespace game::testing
