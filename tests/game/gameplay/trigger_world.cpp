/*
 * Builds the scene that the trigger tests share. The constructor registers the component types,
 * clears the shared constants and sets mode 1 before Build creates the objects, so a test does not
 * inherit constants from the one before. Tests then move bodies and run frames through MoveTo and
 * Seconds, and the destructor clears the constants again.
 */
#include "trigger_world.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/reflection/registry.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/prefab.h"
#include "engine/ui/text.h"
#include "game/core/constants.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/player_spawner_menu_manager.h"
#include "game/gameplay/register_gameplay_types.h"
#include "game/player/register_player_types.h"
#include "kits/controller/register_controller_types.h"
#include "kits/tween/register_tween_types.h"

namespace game::testing {

TriggerWorldTest::TriggerWorldTest() {
    // Registration comes before Build, which instantiates the player from a JSON prefab.
    kits::RegisterTweenTypes();
    kits::RegisterControllerTypes();
    RegisterGameplayTypes();
    RegisterPlayerTypes();
    Constants::ClearAll();
    PlayerPrefsManager::SetMode(1);
    Build();
}

TriggerWorldTest::~TriggerWorldTest() {
    Constants::ClearAll();
}

engine::Object& TriggerWorldTest::MakeObject(const std::string& name, bool active) {
    engine::Object& object = world->CreateObject(name);
    object.SetActive(active);
    return object;
}

engine::Object& TriggerWorldTest::MakeBody(const std::string& name, const std::string& tag) {
    engine::Object& body = world->CreateObject(name);
    body.SetTag(tag);
    // Waits at x = -30, away from triggers placed nearer the origin, until MoveTo brings it in.
    body.GetTransform().SetPosition({-30, 0, 0});
    auto& box = body.AddComponent<engine::BoxCollider>();
    // Centre 0.9 less half the height of 1.8 puts the bottom of the box at the body's origin.
    box.center = {0, 0.9f, 0};
    box.size = {0.6f, 1.8f, 0.6f};
    return body;
}

void TriggerWorldTest::MoveTo(engine::Object& body, float x, int frames) {
    // A jump, not a walk: the body skips whatever lies between the two places. It lands on z = 0,
    // the line through the middle of the volumes PlaceTrigger makes.
    body.GetTransform().SetPosition({x, 0.05f, 0});
    world->RunFrames(frames);
}

void TriggerWorldTest::Seconds(double seconds) {
    // Counts 60 frames to the second. Rounding keeps a product that falls just under a whole
    // number from losing a frame, so 2.1 gives 126.
    world->RunFrames(static_cast<int>(std::lround(seconds * 60)));
}

void TriggerWorldTest::Build() {
    engine::Object& ground = world->CreateObject("Ground");
    auto& floor = ground.AddComponent<engine::BoxCollider>();
    // Centre -0.5 with height 1 puts the top face at y = 0.
    floor.center = {0, -0.5f, 0};
    floor.size = {200, 1, 200};
    floor.isStatic = true;
    floor.layer = 1;

    {
        // Holds back waking until this block closes, so the HUD and the panel have their
        // references set by then.
        auto hold = world->SuspendLifecycle();
        engine::Object& canvas = world->CreateObject("Hud");
        hud = &canvas.AddComponent<HudMenuManager>();
        gameOverMenu = &world->CreateObject("GameOver", &canvas);
        gameOverMenu->SetActive(false);
        hud->gameOverMenu = gameOverMenu;

        engine::Object& controls = world->CreateObject("PlayerControls", &canvas);
        panel = &controls.AddComponent<PlayerUIManager>();
        auto button = [&](const char* name) {
            return engine::Ref<engine::Object>(&world->CreateObject(name, &controls));
        };
        panel->combatButton = button("Combat");
        panel->combatButton2 = button("Combat2");
        panel->jumpButton = button("Jump");
        panel->zoomButton = button("Zoom");
        panel->mountButton = button("Mount");
        panel->disMountButton = button("DisMount");
        panel->joystickButton = button("Joystick");
        panel->lockOnButton = button("LockOn");
        panel->bowIndicator = button("BowIndicator");
        panel->touchControls = button("TouchControls");
        panel->tutorialMenu = button("Tutorial");
        panel->requiredHealthKitImage = button("HealthKitRequired");
        panel->healthKitCountImage = button("HealthKitCount");
        panel->healthKitCountText = &panel->healthKitCountImage->AddComponent<engine::Text>();
        for (int slot = 0; slot < 7; ++slot) {
            // Fills indices 0 to 6; WeaponSlot throws for a slot outside them.
            panel->weaponButtons.push_back(button(("Weapon" + std::to_string(slot)).c_str()));
        }
        enemies = &world->CreateObject("Enemies").AddComponent<EnemyManager>();
    }

    player = &world->Instantiate(engine::AssetRef<engine::Prefab>(
                                     "prefabs/characters/player.prefab.json", &world->GetAssets()),
                                 glm::vec3(-30, 0.05f, 0), glm::quat(1, 0, 0, 0));
    items = player->GetComponent<kits::ItemManager>();
    auto& spawner = world->CreateObject("Spawner").AddComponent<PlayerSpawnerMenuManager>();
    spawner.currentPlayer = player;
    world->RunFrames(2);
}

}  // namespace game::testing
