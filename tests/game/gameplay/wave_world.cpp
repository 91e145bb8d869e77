/*
 * Builds a small playable wave game in a headless world, using enemy prefabs assembled as JSON
 * text in code and the HUD canvas loaded from its prefab. The constructor registers the scene
 * types and sets the preferences first, because Build then creates live objects in order: sound
 * service, HUD, ground, level, gate and spawn points. Build leaves pointers to the parts that
 * tests inspect in the fixture's public fields. A test then starts the waves with StartGame or
 * places a single enemy with PlaceEnemy, and moves the clock with Seconds.
 */
#include "wave_world.h"

#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/scene/json_file.h"
#include "engine/ui/text.h"
#include "game/core/constants.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/enemy_last_point.h"
#include "game/gameplay/enemy_spawner.h"
#include "game/gameplay/level_manager.h"
#include "game/player/player_ui_manager.h"
#include "gameplay_world.h"
#include "kits/waypoints/waypoint_path.h"
#include "sound_service.h"

namespace game::testing {

namespace {

// The result is written into the template's "enemyType" field, so each string must match the name
// under which the enum value is read back from JSON.
const char* TypeName(DefendBaseEnemyType type) {
    switch (type) {
        case DefendBaseEnemyType::SimpleEnemy:
            return "SimpleEnemy";
        case DefendBaseEnemyType::RunningEnemy:
            return "RunningEnemy";
        case DefendBaseEnemyType::GaintEnemy:
            return "GaintEnemy";
    }
    // Reached only for a value outside the three enumerators; it keeps the function from ending
    // without a result.
    return "SimpleEnemy";
}

// Doubled braces are fmt's escape for literal ones; only the single pairs take arguments.
// Zone("Head", 1.7f, 0) gives an object named Head at y 1.7 whose HitBody has suffix 0.
std::string Zone(const char* name, float height, int suffix) {
    return fmt::format(R"({{"name": "{}", "transform": {{"position": [0, {}, 0]}},
        "components": [
          {{"type": "BoxCollider", "isTrigger": true, "layer": 4, "size": [0.5, 0.5, 0.5]}},
          {{"type": "HitBody", "suffix": {}}}]}})",
                       name, height, suffix);
}

engine::AssetRef<engine::Prefab> FromJson(const std::string& text, const char* label) {
    return engine::AssetRef<engine::Prefab>(
        std::make_shared<const engine::Prefab>(engine::Json::parse(text), label, label));
}

// The zones on the warrior figure's joints, so they follow its pose.
std::string FigureWithZones() {
    // The text ends with a comma because EnemyTemplate puts the "FX" child straight after it.
    // Heights here are offsets from the joint each zone hangs on, so Legs sits 0.3 below the
    // thigh, while the bare zones measure from the enemy's root.
    return fmt::format(R"(
        {{"name": "Figure", "prefab": "prefabs/figures/warrior.prefab.json", "overrides": [
          {{"path": "hips/spine/chest/neck/head", "children": [{head}]}},
          {{"path": "hips/spine/chest", "children": [{body}]}},
          {{"path": "hips/thigh_l", "children": [{legs}]}}]}},)",
                       fmt::arg("head", Zone("Head", 0.1f, 0)),
                       fmt::arg("body", Zone("Body", 0.0f, 1)),
                       fmt::arg("legs", Zone("Legs", -0.3f, 2)));
}

}  // namespace

engine::AssetRef<engine::Prefab> EnemyTemplate(const EnemyShape& shape) {
    // Starts inside the components array, right after DamageManager: it adds the Animator, closes
    // that array and opens "children". The figure variant closes and opens the same arrays without
    // an Animator, so both leave the children list open with a trailing comma.
    const std::string bareZones = fmt::format(
        R"(,
        {{"type": "Animator"}}],
      "children": [
        {}, {}, {},)",
        Zone("Head", 1.7f, 0), Zone("Body", 1.1f, 1), Zone("Legs", 0.4f, 2));
    // The agent and the mover get the same speed from the shape. The object paths begin with the
    // root's name, so renaming "Enemy", "HealthCanvas" or a slider means changing the
    // DamageManager fields too.
    const std::string text = fmt::format(
        R"({{"name": "Enemy",
      "components": [
        {{"type": "NavMeshAgent", "speed": {speed}}},
        {{"type": "WaypointMover", "speed": {speed}}},
        {{"type": "DamageManager", "maxHealth": {health}, "currentHealth": 1,
          "enemyType": "{type}", "deathType": "{death}",
          "mavMove": "Enemy", "healthCanvas": "Enemy/HealthCanvas",
          "subHealthSlider": "Enemy/HealthCanvas/Sub", "healthSlider": "Enemy/HealthCanvas/Health"}}{body}
        {{"name": "FX"}},
        {{"name": "HealthCanvas", "children": [
          {{"name": "Sub", "components": [{{"type": "Slider"}}]}},
          {{"name": "Health", "components": [{{"type": "Slider"}}]}}]}}]}})",
        fmt::arg("speed", shape.speed), fmt::arg("health", shape.maxHealth),
        fmt::arg("type", TypeName(shape.type)),
        fmt::arg("death", shape.death == DeathType::Ragdoll ? "Ragdoll" : "Animation"),
        fmt::arg("body",
                 shape.figure ? "],\n      \"children\": [" + FigureWithZones() : bareZones));
    return FromJson(text, "wave_enemy");
}

engine::AssetRef<engine::Prefab> RagdollTemplate() {
    // This text does not pass through fmt, so its braces are single.
    return FromJson(R"({"name": "Ragdoll", "children": [
        {"name": "Head"},
        {"name": "Body", "children": [{"name": "Arm"}]},
        {"name": "Legs"}]})",
                    "ragdoll");
}

WaveWorldTest::WaveWorldTest() {
    RegisterSceneTypes();
    // Constants outlive a single test, so they are cleared here and again in the destructor;
    // neither an earlier nor a later test shares values with this one.
    Constants::ClearAll();
    PlayerPrefsManager::SetMode(4);
    PlayerPrefsManager::SetCurrentLevelOfStoryOne(5);
    Build();
}

WaveWorldTest::~WaveWorldTest() {
    Constants::ClearAll();
}

void WaveWorldTest::Build() {
    {
        // Built inactive so its clips are in place before Awake, as the boot scene leaves it.
        engine::Object& services = world->CreateObject("Services");
        services.SetActive(false);
        AudioManager& audio = AddSoundService(*world, services, "audio/click.wav");
        audio.zombieDeath = TestClip(kZombieDeathClip);
        audio.nextWaveSound = TestClip(kWaveClip);
        services.SetActive(true);
    }
    // Instantiated while the lifecycle still runs, because the lines below already read
    // HudMenuManager::instance and its menus. Suspending the lifecycle before this point would
    // leave them unset.
    world->Instantiate(
        engine::AssetRef<engine::Prefab>("prefabs/ui/hud_canvas.prefab.json", &world->GetAssets()),
        {0, 0, 0}, glm::quat(1, 0, 0, 0));
    hud = HudMenuManager::instance.Get();
    timer = hud->timeMenu.Get();
    instruction = hud->instructionPopup.Get();
    gameOverMenu = hud->gameOverMenu.Get();
    lockOnButton = hud->playerUI->lockOnButton.Get();

    // Held until Build returns, so the level's components do not wake until their fields, spawn
    // points and enemy lists are filled.
    auto hold = world->SuspendLifecycle();
    engine::Object& ground = world->CreateObject("Ground");
    auto& floor = ground.AddComponent<engine::BoxCollider>();
    // The box is 1 high and centred at -0.5, so its top is at y 0. Along z it is centred at 20 and
    // 200 long, reaching from -80 to 120, well past the spawn points and the last waypoint.
    floor.center = {0, -0.5f, kBaseDistance / 2};
    floor.size = {100, 1, 200};
    floor.isStatic = true;
    floor.layer = engine::Layers::Environment;
    auto child = [&](const char* name, engine::Object& parent, bool active) -> engine::Object& {
        engine::Object& object = world->CreateObject(name, &parent);
        object.SetActive(active);
        return object;
    };

    engine::Object& level = world->CreateObject("Level");
    // The level's own start would open the briefing; these games start from the timer on.
    auto& manager = level.AddComponent<LevelManager>();
    manager.SetEnabled(false);
    manager.levelMode = LevelMode::Timed;
    manager.time = 59;
    hud->currentlyActiveLevel = &manager;

    base = &world->CreateObject("LastPoint", &level);
    base->GetTransform().SetPosition({0, 0, kBaseDistance});
    auto& gate = base->AddComponent<engine::BoxCollider>();
    gate.isTrigger = true;
    // The trigger spans x -10 to 10 and z 39.5 to 40.5, wide enough for routes at x -3, 0 and 3 to
    // cross it.
    gate.center = {0, 1, 0};
    gate.size = {20, 2, 1};
    base->AddComponent<EnemyLastPoint>();

    engine::Object& wavesObject = world->CreateObject("Waves", &level);
    waves = &wavesObject.AddComponent<DefendBaseManager>();
    for (float x : {-3.0f, 3.0f}) {
        engine::Object& point =
            world->CreateObject(x < 0 ? "SpawnLeft" : "SpawnRight", &wavesObject);
        point.GetTransform().SetPosition({x, 0, 0});
        auto& spawner = point.AddComponent<EnemySpawner>();
        for (int p = 0; p < 2; ++p) {
            engine::Object& route = child(p == 0 ? "Near" : "Far", point, false);
            // The waypoints lie at z 20 and 45. The last is 5 beyond the gate, so a walker passes
            // through the trigger instead of stopping at its edge. Multiplying x by p puts "Near"
            // on the centre line and "Far" straight ahead of its spawn point.
            for (float z : {kBaseDistance / 2, kBaseDistance + 5}) {
                world->CreateObject("Waypoint", &route)
                    .GetTransform()
                    .SetPosition({x * static_cast<float>(p), 0, z});
            }
            spawner.pathManagers.push_back(&route.AddComponent<kits::WaypointPath>());
        }
        waves->enemySpawnPoints.push_back(&point);
    }
    // One template in each list means that whichever entry is picked for a type, the enemy is
    // known.
    waves->normalEnemies = {EnemyTemplate({DefendBaseEnemyType::SimpleEnemy})};
    waves->runningEnemies = {EnemyTemplate({DefendBaseEnemyType::RunningEnemy})};
    waves->gaintEnemies = {EnemyTemplate({DefendBaseEnemyType::GaintEnemy})};
}

engine::Object& WaveWorldTest::PlaceEnemy(const EnemyShape& shape, float x) {
    engine::Object& enemy =
        world->Instantiate(EnemyTemplate(shape), {x, 0, 0}, glm::quat(1, 0, 0, 0));
    world->Step();
    return enemy;
}

// The first frame lets the objects held back in Build start before play is pressed; the second
// lets the effects of the press run.
void WaveWorldTest::StartGame() {
    world->Step();
    hud->OnClick_StartGame();
    world->Step();
}

void WaveWorldTest::Seconds(double seconds) {
    // Counts 60 frames to the second and rounds to the nearest: 1.5 s runs 90 frames, and 0.01 s
    // gives 0.6, so one frame.
    world->RunFrames(static_cast<int>(std::lround(seconds * 60)));
}

double WaveWorldTest::Now() {
    return world->GetTime().time;
}

int WaveWorldTest::Voices(const char* clip) {
    int count = 0;
    auto& backend = *engine::AudioSystem::Of(*world).GetHeadlessBackend();
    // Each match adds 1, so a clip started twice counts twice. To check one event, compare the
    // counts before and after it.
    for (const auto& voice : backend.StartedVoices()) count += voice.clipPath == clip;
    return count;
}

}  // namespace game::testing
