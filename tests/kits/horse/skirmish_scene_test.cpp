// The Skirmish scene, the proving ground's fight: the player and the follow camera, the cast of
// the fight (enemies ahead, companions beside him, the horse by the gate), and the player
// prefabs, each riding warrior carrying the same fighter as his counterpart on foot.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/default_systems.h"
#include "engine/runtime/engine_types.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene_manager.h"
#include "kits/controller/follow_camera.h"
#include "kits/controller/health.h"
#include "kits/controller/item_manager.h"
#include "kits/controller/lock_on_targeting.h"
#include "kits/controller/melee_combat.h"
#include "kits/controller/register_controller_types.h"
#include "kits/controller/shooter_manager.h"
#include "kits/controller/third_person_character.h"
#include "kits/horse/horse.h"
#include "kits/horse/horse_rider.h"
#include "kits/horse/register_horse_types.h"

namespace kits::test {
namespace {

engine::WorldOptions AssetsOptions() {
    engine::WorldOptions options;
    options.assetsDir = std::filesystem::path(DUNMARROW_SOURCE_DIR) / "assets";
    return options;
}

class SkirmishTest : public ::testing::Test {
  protected:
    // The component types and systems are in place before the scene loads, and one frame runs
    // before the player is looked up. A constructor cannot use the fatal ASSERT macros, so a
    // failed load is only recorded here and `player` may stay null; each test therefore asserts it
    // first.
    SkirmishTest() {
        engine::RegisterEngineTypes();
        RegisterControllerTypes();
        RegisterHorseTypes();
        engine::AddDefaultSystems(world);
        EXPECT_TRUE(world.GetScenes().LoadSceneNow("Skirmish"));
        world.Step();
        player = world.FindWithTag("Player");
    }

    engine::World world{AssetsOptions()};
    engine::Object* player = nullptr;
};

// Keys go through the input system here, instead of intents being written to the character, so the
// whole way from the keyboard to the movement and the camera is covered.
TEST_F(SkirmishTest, ThePlayerWalksUnderTheFollowCameraAndSwimsInThePond) {
    ASSERT_NE(player, nullptr);
    auto* character = player->GetComponent<ThirdPersonCharacter>();
    ASSERT_NE(character, nullptr);
    auto* follow = world.FindObjectOfType<FollowCamera>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->target.Get(), player);
    auto& devices = engine::InputSystem::Of(world);
    devices.PressKey(engine::KeyCode::W);
    world.RunSeconds(2);
    devices.ReleaseKey(engine::KeyCode::W);
    // Half a second with the key up, so that he and the camera are not measured in mid-stride.
    world.RunFrames(30);
    glm::vec3 at = player->GetTransform().GetPosition();
    // At least 5 units on from z = -12, so beyond z = -7.
    EXPECT_GT(at.z, -12 + 5);
    EXPECT_NEAR(at.y, 0.02, 0.05) << "on the yard floor";
    glm::vec3 lens = follow->GetTransform().GetPosition();
    EXPECT_LT(lens.z, at.z - 2) << "the camera follows behind";

    // Into the pond from its north bank, far from the fight.
    player->GetTransform().SetPosition({-45, 1, -31});
    // He is set down at y = 1, so he gets a second to settle before the listener is added. A swim
    // begun in that second would not be counted.
    world.RunSeconds(1);
    int swims = 0;
    character->onStartSwim.AddListener([&] { ++swims; });
    // Looking south from the north bank, forward walks into the water.
    player->GetTransform().SetEulerAngles({0, 180, 0});
    // Has to follow the turn: the camera is put behind his new heading at once, rather than still
    // swinging round from the old one when the key goes down.
    follow->SnapBehindTarget();
    devices.PressKey(engine::KeyCode::W);
    // Stops on the frame in which the swim starts, so he does not walk on across the pond. The cap
    // of 600 frames, ten seconds, turns a swim that never starts into a failed assertion instead
    // of an endless loop.
    for (int i = 0; i < 600 && swims == 0; ++i) world.Step();
    devices.ReleaseKey(engine::KeyCode::W);
    ASSERT_EQ(swims, 1);
    world.RunSeconds(2);
    EXPECT_EQ(character->GetMode(), MovementMode::Swim) << "floats where it started to swim";
    // The expected height uses the character's own swimSinkDepth, so tuning that value does not
    // break the test, while changing the pond's height does.
    EXPECT_NEAR(player->GetTransform().GetPosition().y, 0.35 - character->swimSinkDepth, 0.05);
}

TEST_F(SkirmishTest, FiveEnemiesWaitAheadTwoCompanionsStandBesideThePlayerAndTheHorseByTheGate) {
    ASSERT_NE(player, nullptr);
    const glm::vec3 start = player->GetTransform().GetPosition();
    std::vector<engine::Object*> enemies;
    std::vector<engine::Object*> companions;
    // Every Health in the scene is counted except the player's own. Whatever is not on the Enemy
    // team lands among the companions, so giving Health to some other object would upset the count
    // of two.
    for (Health* health : world.FindObjectsOfType<Health>()) {
        engine::Object& fighter = health->GetGameObject();
        if (&fighter == player) continue;
        (health->team == Team::Enemy ? enemies : companions).push_back(&fighter);
    }
    ASSERT_EQ(enemies.size(), 5u);
    ASSERT_EQ(companions.size(), 2u);
    for (engine::Object* enemy : enemies) {
        const glm::vec3 at = enemy->GetTransform().GetPosition();
        // Depth is measured from where the player starts, but the sideways limit below is measured
        // from the world's x = 0.
        EXPECT_GT(at.z - start.z, 12) << enemy->GetPath() << " stands well ahead";
        EXPECT_LT(std::abs(at.x), 8) << enemy->GetPath() << " stands in the middle of the yard";
    }
    for (engine::Object* companion : companions) {
        EXPECT_LT(glm::distance(companion->GetTransform().GetPosition(), start), 4)
            << companion->GetPath();
    }

    // He comes in on foot, armed with all seven items, and F puts him on the horse.
    auto* items = player->GetComponent<ItemManager>();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->items.size(), 7u);
    EXPECT_NE(player->GetComponent<MeleeCombat>(), nullptr);
    EXPECT_NE(player->GetComponent<ShooterManager>(), nullptr);
    EXPECT_NE(player->GetComponent<LockOnTargeting>(), nullptr);
    auto* rider = player->GetComponent<HorseRider>();
    ASSERT_NE(rider, nullptr);
    EXPECT_FALSE(rider->IsMounted());
    auto* horse = world.FindObjectOfType<Horse>();
    ASSERT_NE(horse, nullptr);
    const glm::vec3 stall = horse->GetTransform().GetPosition();
    // Within 9 units of (0, 0, -20) in any direction, so the horse can be moved about a little
    // without breaking the test.
    EXPECT_LT(glm::distance(stall, glm::vec3(0, 0, -20)), 9) << "by the south gate";

    // Puts him 1.5 units to the -x side of the horse, wherever the scene has it, and lets ten
    // frames pass before the key is pressed.
    player->GetTransform().SetPosition(stall + glm::vec3(-1.5f, 0, 0));
    world.RunFrames(10);
    auto& devices = engine::InputSystem::Of(world);
    // The key is down for exactly one frame, a single press. The two seconds after it leave time
    // for the mounting to finish before the rider is asked.
    devices.PressKey(engine::KeyCode::F);
    world.Step();
    devices.ReleaseKey(engine::KeyCode::F);
    world.RunSeconds(2);
    EXPECT_TRUE(rider->IsMounted());
    EXPECT_EQ(rider->GetHorse(), horse);
}

// Each riding warrior is the same warrior as on foot with the rider's parts added: same
// components in the same order, same children, the same figure and arms, and only HorseRider and
// the seated body besides.
struct WarriorPair {
    // Both paths are relative to the assets directory.
    const char* onFoot;
    const char* riding;
};

// Does not build on SkirmishTest: each case makes its own world and loads no scene, so the two
// warriors are all that is spawned.
class PlayerPrefabsTest : public ::testing::TestWithParam<WarriorPair> {};

// No frame is stepped, so the two are compared just as they come out of their prefabs, before any
// update could change them.
TEST_P(PlayerPrefabsTest, TheRidingWarriorIsTheWarriorOnFootPlusTheRidersParts) {
    engine::RegisterEngineTypes();
    RegisterControllerTypes();
    RegisterHorseTypes();
    engine::World world{AssetsOptions()};
    engine::AddDefaultSystems(world);
    auto spawn = [&](const char* path) -> engine::Object& {
        engine::AssetRef<engine::Prefab> prefab(path, &world.GetAssets());
        return world.Instantiate(prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    };
    // Transform is left out and the order is kept. The lists are compared element by element, so
    // the same components in another order fail.
    auto componentsOf = [](const engine::Object& object) {
        std::vector<std::string> names;
        for (const auto& component : object.Components()) {
            if (component->GetTypeName() != "Transform") names.push_back(component->GetTypeName());
        }
        return names;
    };
    // Direct children only; a difference deeper down does not show here.
    auto childrenOf = [](const engine::Object& object) {
        std::vector<std::string> names;
        for (int i = 0; i < object.GetChildCount(); ++i) {
            names.push_back(object.GetChild(i).GetName());
        }
        return names;
    };
    // One string for each mesh renderer, with its object's name and its red, green and blue. Alpha
    // and the mesh itself are not compared.
    auto figureOf = [](const engine::Object& object) {
        std::vector<std::string> meshes;
        for (const auto* mesh : object.GetComponentsInChildren<engine::MeshRenderer>(true)) {
            const engine::Color c = mesh->GetMaterial().color;
            meshes.push_back(
                fmt::format("{} {} {} {}", mesh->GetGameObject().GetName(), c.r, c.g, c.b));
        }
        return meshes;
    };
    // Compares the items by model path and order only, so a difference in another field of an
    // entry goes unnoticed. Both prefabs need an ItemManager, as the pointer is used unchecked.
    auto itemsOf = [](const engine::Object& object) {
        std::vector<std::string> models;
        for (const ItemEntry& item : object.GetComponent<ItemManager>()->items) {
            models.push_back(item.model.Path());
        }
        return models;
    };
    engine::Object& onFoot = spawn(GetParam().onFoot);
    engine::Object& riding = spawn(GetParam().riding);

    std::vector<std::string> expected = componentsOf(onFoot);
    // HorseRider has to be the last component of the riding prefab: A, B on foot must be A, B,
    // HorseRider in the saddle, and A, HorseRider, B fails.
    expected.push_back("HorseRider");
    EXPECT_EQ(componentsOf(riding), expected);
    std::vector<std::string> children = childrenOf(onFoot);
    children.push_back("SeatedBody");
    EXPECT_EQ(childrenOf(riding), children);
    EXPECT_EQ(onFoot.GetComponent<Health>()->maxHealth, riding.GetComponent<Health>()->maxHealth);
    // The riding warrior's meshes are gathered from all his children, SeatedBody among them, so a
    // mesh renderer added under SeatedBody would make this fail.
    EXPECT_EQ(figureOf(onFoot), figureOf(riding));
    EXPECT_EQ(itemsOf(onFoot), itemsOf(riding));
}

// Without a name generator the cases are numbered by position: case 0 is the player pair, and the
// Warrior pair ending in 0 is case 1. New pairs are best added at the end, to keep those numbers.
INSTANTIATE_TEST_SUITE_P(
    EveryWarrior, PlayerPrefabsTest,
    ::testing::Values(
        WarriorPair{"prefabs/characters/player.prefab.json",
                    "prefabs/characters/player_riding.prefab.json"},
        WarriorPair{"prefabs/Warrior_OnFoot_0.prefab.json", "prefabs/Warrior_Horse_0.prefab.json"},
        WarriorPair{"prefabs/Warrior_OnFoot_1.prefab.json", "prefabs/Warrior_Horse_1.prefab.json"},
        WarriorPair{"prefabs/Warrior_OnFoot_2.prefab.json", "prefabs/Warrior_Horse_2.prefab.json"},
        WarriorPair{"prefabs/Warrior_OnFoot_3.prefab.json",
                    "prefabs/Warrior_Horse_3.prefab.json"}));

}  // namespace
}  // namespace kits::test
