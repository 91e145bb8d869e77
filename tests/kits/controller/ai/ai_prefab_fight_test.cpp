// The shipped enemy and companion prefabs in a headless world with their full bodies, weapons
// and melee: an AI walks up to a dummy, swings its weapon and brings it down.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layers.h"
#include "engine/runtime/default_systems.h"
#include "engine/runtime/engine_types.h"
#include "engine/scene/assets.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene_manager.h"
#include "kits/controller/ai/ai_fighter.h"
#include "kits/controller/character_control.h"
#include "kits/controller/health.h"
#include "kits/controller/item_manager.h"
#include "kits/controller/melee_combat.h"
#include "kits/controller/register_controller_types.h"
#include "kits/controller/shooter_manager.h"
#include "kits/controller/third_person_character.h"
#include "tests/kits/controller/environment_box.h"

namespace kits {
namespace {

// The fixed seed makes chance-based choices repeat from run to run, so a fight that passes once
// does not fail at random. The asset folder comes from a path compiled in, which makes the tests
// independent of the working directory.
engine::WorldOptions ShippedAssets() {
    engine::WorldOptions options;
    options.assetsDir = std::filesystem::path(DUNMARROW_SOURCE_DIR) / "assets";
    options.seed = 11;
    return options;
}

// Registers the types before any prefab is read, since loading needs them to build components. The
// navigation mesh is built after the ground, whose top lies at y = 0; the dummies and fighters are
// added later and are not part of it.
class AIPrefabFightTest : public ::testing::Test {
  protected:
    AIPrefabFightTest() : world(ShippedAssets()) {
        engine::RegisterEngineTypes();
        RegisterControllerTypes();
        engine::AddDefaultSystems(world);
        test::AddEnvironmentBox(world, "Ground", {0, -0.5f, 0}, {60, 1, 60});
        engine::NavigationSystem::BuildNow(world);
        world.CreateObject("Ears").AddComponent<engine::AudioListener>();
    }

    engine::Object& Spawn(const std::string& prefab, glm::vec3 position, float yawDegrees) {
        std::vector<engine::LoadError> errors;
        auto loaded = world.GetAssets().Load<engine::Prefab>(prefab, &errors);
        EXPECT_NE(loaded, nullptr) << prefab;
        // Each load error becomes a test failure of its own, so a prefab that loads with faults is
        // reported and not quietly accepted.
        for (const auto& e : errors) ADD_FAILURE() << e.Text();
        return world.Instantiate(*loaded, position,
                                 glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
    }

    // A practice post: a body-sized capsule with health that stands still and never fights back.
    Health& Dummy(glm::vec3 position, Team team) {
        engine::Object& dummy = world.CreateObject("Dummy");
        dummy.GetTransform().SetPosition(position);
        auto& capsule = dummy.AddComponent<engine::CapsuleCollider>();
        capsule.radius = 0.35f;
        capsule.height = 1.8f;
        // The centre sits at half the height, so the capsule's foot rests on the object's position
        // at ground level.
        capsule.center = {0, 0.9f, 0};
        capsule.layer = team == Team::Player ? engine::Layers::Player : engine::Layers::Enemy;
        Health& health = dummy.AddComponent<Health>();
        health.team = team;
        health.maxHealth = 60;
        return health;
    }

    // Steps until the dummy falls; seconds taken, or -1.
    double FightUntilDead(Health& dummy, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            world.Step();
            // The check follows the step, so a fall in the very first step gives 0. Callers
            // therefore test for at least 0, and only -1 means that time ran out.
            if (dummy.IsDead()) return frame / 60.0;
        }
        return -1;
    }

    engine::World world;
};

struct FighterPrefab {
    const char* path;
    Team team;
};

// Checks how the prefabs are put together, without stepping the world, so enemies and companions
// can stand side by side and not start a fight.
TEST_F(AIPrefabFightTest, EveryFighterPrefabBuildsAsAWholeArmedCharacterOnItsSide) {
    const FighterPrefab prefabs[] = {
        {"prefabs/characters/enemy_raider.prefab.json", Team::Enemy},
        {"prefabs/characters/enemy_brute.prefab.json", Team::Enemy},
        {"prefabs/characters/enemy_archer.prefab.json", Team::Enemy},
        {"prefabs/characters/companion_knight.prefab.json", Team::Player},
        {"prefabs/characters/companion_guard.prefab.json", Team::Player},
        {"prefabs/characters/companion_bowman.prefab.json", Team::Player},
    };
    float x = -6;
    for (const FighterPrefab& p : prefabs) {
        // x grows before it is used, so the six fighters stand 3 m apart, from x = -3 to x = 12.
        engine::Object& fighter = Spawn(p.path, {x += 3, 0, 0}, 0);
        EXPECT_NE(fighter.GetComponent<AIFighter>(), nullptr) << p.path;
        EXPECT_NE(fighter.GetComponent<ThirdPersonCharacter>(), nullptr) << p.path;
        EXPECT_NE(fighter.GetComponent<MeleeCombat>(), nullptr) << p.path;
        EXPECT_NE(fighter.GetComponent<ItemManager>(), nullptr) << p.path;
        EXPECT_NE(fighter.GetComponentInChildren<engine::Animator>(), nullptr) << p.path;
        ASSERT_NE(fighter.GetComponent<Health>(), nullptr) << p.path;
        EXPECT_EQ(fighter.GetComponent<Health>()->team, p.team) << p.path;
        // A slot below 1 would leave the fighter without a weapon to ask for when a fight begins.
        EXPECT_GE(fighter.GetComponent<AIFighter>()->weaponSlot, 1) << p.path;
    }
}

TEST_F(AIPrefabFightTest, ARaiderWalksUpToADummyDrawsItsAxeAndHacksItDown) {
    engine::Object& raider = Spawn("prefabs/characters/enemy_raider.prefab.json", {0, 0, 0}, 0);
    // The dummy is 9 m ahead and 1 m to the side, so the raider has to walk and turn before it can
    // strike.
    Health& dummy = Dummy({1, 0, 9}, Team::Player);
    double took = FightUntilDead(dummy, 40);
    ASSERT_GE(took, 0) << "the dummy still has " << dummy.GetCurrentHealth();
    EXPECT_GT(raider.GetTransform().GetPosition().z, 6) << "walked to it";
    EXPECT_GT(raider.GetComponent<MeleeCombat>()->SwingCount(), 1);
    EXPECT_EQ(raider.GetComponent<ItemManager>()->GetCurrentItem(ItemManager::kHandArea), 0)
        << "the axe is in its hand";
    // The fight loop ends in the same step as the death, so the AI needs some more time to see it
    // and drop its target.
    world.RunSeconds(1);
    EXPECT_EQ(raider.GetComponent<AIFighter>()->GetTarget(), nullptr) << "a dead foe is let go";
}

TEST_F(AIPrefabFightTest, AnArcherShootsADummyDownFromWhereItStands) {
    engine::Object& archer = Spawn("prefabs/characters/enemy_archer.prefab.json", {0, 0, 0}, 0);
    Health& dummy = Dummy({0, 0, 11}, Team::Player);
    double took = FightUntilDead(dummy, 30);
    ASSERT_GE(took, 0) << "the dummy still has " << dummy.GetCurrentHealth();
    EXPECT_GE(archer.GetComponent<ShooterManager>()->ShotCount(), 2);
    EXPECT_EQ(archer.GetComponent<MeleeCombat>()->SwingCount(), 0);
    // The dummy stands at z = 11, so this leaves at least 7 m between them. The archer may shift a
    // little but must win by shooting, which the swing count of zero confirms.
    EXPECT_LT(archer.GetTransform().GetPosition().z, 4) << "shot from afar, never closed in";
}

TEST_F(AIPrefabFightTest, ACompanionCutsDownAnEnemyAndLeavesThePlayerAlone) {
    Health& player = Dummy({-2, 0, 0}, Team::Player);
    // The tag marks this dummy as the player, beside its team. It stands 2 m from the knight while
    // the enemy is 7 m off, so a knight that picked the nearest body whatever its side would
    // strike it.
    player.GetGameObject().SetTag("Player");
    engine::Object& knight = Spawn("prefabs/characters/companion_knight.prefab.json", {0, 0, 0}, 0);
    Health& enemy = Dummy({0, 0, 7}, Team::Enemy);
    double took = FightUntilDead(enemy, 40);
    ASSERT_GE(took, 0) << "the enemy still has " << enemy.GetCurrentHealth();
    // Full health at the end also rules out a stray swing, not just a wrong target.
    EXPECT_FLOAT_EQ(player.GetCurrentHealth(), static_cast<float>(player.maxHealth));
    EXPECT_GT(knight.GetComponent<MeleeCombat>()->SwingCount(), 1);
}

// Runs a whole scene without the fixture, so it registers the types itself, which must happen
// before the scene is loaded.
TEST(AIArenaTest, RaidersAndDefendersFightItOutAndNobodyTurnsOnItsOwnSide) {
    engine::RegisterEngineTypes();
    RegisterControllerTypes();
    engine::World world(ShippedAssets());
    engine::AddDefaultSystems(world);
    ASSERT_TRUE(world.GetScenes().LoadSceneNow("AIArena"));
    auto fighters = world.FindObjectsOfType<AIFighter>();
    ASSERT_EQ(fighters.size(), 9u);
    int mostDeadOnOneSide = 0;
    // Runs for at most 2400 steps, or 40 s, and stops as soon as one side has lost three fighters.
    for (int frame = 0; frame < 60 * 40 && mostDeadOnOneSide < 3; ++frame) {
        world.Step();
        int dead[2] = {0, 0};
        for (AIFighter* ai : fighters) {
            Health& health = *ai->GetComponent<Health>();
            // The team's value is used as an index into two counters, so both sides must have the
            // values 0 and 1. The counters start anew each frame, because the dead stay in the
            // list and would otherwise be counted again at every step.
            if (health.IsDead()) ++dead[static_cast<int>(health.team)];
            engine::Object* target = ai->GetTarget();
            if (target) {
                // Checked on every step for every fighter, as a wrong target might be held only
                // briefly. A target is expected to have a Health, since that is where its team is
                // read.
                ASSERT_TRUE(AreFoes(target->GetComponent<Health>()->team, health.team))
                    << ai->GetGameObject().GetName() << " went for " << target->GetName();
            }
        }
        mostDeadOnOneSide = std::max(dead[0], dead[1]);
    }
    EXPECT_GE(mostDeadOnOneSide, 3) << "the fight is fought to a finish";
}

}  // namespace
}  // namespace kits
