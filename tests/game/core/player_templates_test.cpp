// The templates the game data hands the level set-up: every warrior, companion, horse and camera
// rig builds into a headless world and carries what the spawner and the fight rely on, the
// player's choices look like different people and horses, riders get on the horses, and the
// companions follow the player and fight his enemies.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core_world.h"
#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/assets.h"
#include "engine/scene/prefab.h"
#include "game/core/game_data.h"
#include "game/gameplay/register_battle_types.h"
#include "game/player/register_marker_types.h"
#include "kits/controller/ai/ai_fighter.h"
#include "kits/controller/character_control.h"
#include "kits/controller/follow_camera.h"
#include "kits/controller/health.h"
#include "kits/controller/item_manager.h"
#include "kits/controller/lock_on_targeting.h"
#include "kits/controller/melee_combat.h"
#include "kits/controller/player_input.h"
#include "kits/controller/register_controller_types.h"
#include "kits/controller/shooter_manager.h"
#include "kits/controller/third_person_character.h"
#include "kits/controller/weapon_data.h"
#include "kits/horse/horse.h"
#include "kits/horse/horse_rider.h"
#include "kits/horse/register_horse_types.h"
#include "kits/minimap/register_minimap_types.h"
#include "temp_dir.h"
#include "tests/kits/controller/environment_box.h"

namespace game {
namespace {

using kits::Team;

class PlayerTemplatesTest : public ::testing::Test {
  protected:
    PlayerTemplatesTest() {
        kits::RegisterControllerTypes();
        kits::RegisterHorseTypes();
        // The templates carry the game's death reports and minimap marks.
        kits::RegisterMinimapTypes();
        RegisterMarkerTypes();
        RegisterBattleTypes();
    }

    void SetUp() override {
        std::vector<engine::LoadError> errors;
        data = world->GetAssets().Load<GameData>(GameData::AssetPath, &errors);
        for (const auto& e : errors) ADD_FAILURE() << e.Text();
        ASSERT_NE(data, nullptr);
        kits::test::AddEnvironmentBox(*world, "Ground", {0, -0.5f, 0}, {200, 1, 200});
    }

    // Builds a copy the way the spawner does; every problem in the template (or a prefab it
    // carries) fails the test.
    engine::Object& Spawn(const GameData::PrefabRef& ref, glm::vec3 at, float yawDegrees = 0) {
        const engine::Prefab* prefab = ref.Get();
        EXPECT_NE(prefab, nullptr) << ref.Path();
        if (!prefab) return world->CreateObject("missing " + ref.Path());
        std::vector<engine::LoadError> errors;
        engine::Object& object = engine::Instantiate(
            *world, *prefab, at, glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)),
            nullptr, &errors);
        for (const auto& e : errors) ADD_FAILURE() << e.Text();
        return object;
    }

    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world->Step();
    }

    testing::TempDir dir;
    testing::CoreWorld world{dir.Path()};
    std::shared_ptr<const GameData> data;
};

float Distance(const engine::Object& a, const engine::Object& b) {
    return glm::distance(a.GetTransform().GetPosition(), b.GetTransform().GetPosition());
}

// What a figure looks like: every mesh by name, and the same with its colour.
struct Look {
    std::set<std::string> shapes;
    std::set<std::string> colouredShapes;
};

Look LookOf(const engine::Object& object) {
    Look look;
    for (const auto* renderer : object.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const std::string& name = renderer->GetGameObject().GetName();
        const engine::Color c = renderer->GetMaterial().color;
        char colour[64];
        std::snprintf(colour, sizeof colour, ":%.3f,%.3f,%.3f", c.r, c.g, c.b);
        look.shapes.insert(name);
        look.colouredShapes.insert(name + colour);
    }
    return look;
}

std::string ShieldOf(const engine::Object& warrior) {
    const auto* items = warrior.GetComponent<kits::ItemManager>();
    if (!items || items->items.size() <= kits::ItemManager::kShieldItem) return "";
    return items->items[kits::ItemManager::kShieldItem].model.Path();
}

void ExpectThePlayersWarrior(const engine::Object& warrior, const std::string& path) {
    SCOPED_TRACE(path);
    EXPECT_EQ(warrior.GetTag(), "Player");
    for (bool present : {warrior.GetComponent<kits::CharacterControl>() != nullptr,
                         warrior.GetComponent<kits::ThirdPersonCharacter>() != nullptr,
                         warrior.GetComponent<kits::PlayerInput>() != nullptr,
                         warrior.GetComponent<kits::MeleeCombat>() != nullptr,
                         warrior.GetComponent<kits::ShooterManager>() != nullptr,
                         warrior.GetComponent<kits::LockOnTargeting>() != nullptr}) {
        EXPECT_TRUE(present);
    }
    const auto* health = warrior.GetComponent<kits::Health>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->team, Team::Player);
    EXPECT_GT(health->maxHealth, 0);
    // Every weapon kind, each with its model and its data.
    const auto* items = warrior.GetComponent<kits::ItemManager>();
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->items.size(), 7u);
    engine::Assets& assets = warrior.GetWorld().GetAssets();
    for (const kits::ItemEntry& item : items->items) {
        EXPECT_NE(assets.Load<engine::Prefab>(item.model.Path()), nullptr) << item.name;
        EXPECT_NE(assets.Load<kits::WeaponData>(item.weapon.Path()), nullptr) << item.name;
    }
    EXPECT_EQ(items->items[kits::ItemManager::kShieldItem].kind, kits::ItemKind::Shield);
    EXPECT_EQ(items->items[kits::ItemManager::kBowItem].kind, kits::ItemKind::Bow);
    EXPECT_NE(warrior.GetComponentInChildren<engine::Animator>(true), nullptr);
    // The spawner makes the camera from its own template.
    EXPECT_EQ(warrior.GetComponentInChildren<engine::Camera>(true), nullptr);
    EXPECT_EQ(warrior.GetComponentInChildren<kits::FollowCamera>(true), nullptr);
}

TEST_F(PlayerTemplatesTest, EveryWarriorIsThePlayersFighterOnFootAndItsVariantRides) {
    ASSERT_EQ(data->warriorWithoutHorse.size(), 4u);
    ASSERT_EQ(data->warriorWithHorse.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        engine::Object& onFoot = Spawn(data->warriorWithoutHorse[i], {3.0f * i, 0, 0});
        engine::Object& riding = Spawn(data->warriorWithHorse[i], {3.0f * i, 0, 5});
        ExpectThePlayersWarrior(onFoot, data->warriorWithoutHorse[i].Path());
        ExpectThePlayersWarrior(riding, data->warriorWithHorse[i].Path());
        EXPECT_EQ(onFoot.GetComponent<kits::HorseRider>(), nullptr);
        EXPECT_NE(riding.GetComponent<kits::HorseRider>(), nullptr);
        // The riding variant is the same man with the same arms.
        EXPECT_EQ(LookOf(onFoot).colouredShapes, LookOf(riding).colouredShapes) << i;
        EXPECT_EQ(ShieldOf(onFoot), ShieldOf(riding)) << i;
    }
}

// The character choice means something: no two warriors share their colours, their silhouette
// or their shield; and no two horses share their coat or their marks.
TEST_F(PlayerTemplatesTest, TheChoicesAreDifferentPeopleAndHorses) {
    struct Row {
        const std::vector<GameData::PrefabRef>* templates;
        bool ownShapes;  // a detail of its own, not only other colours
        bool ownShield;
    };
    const Row rows[] = {{&data->warriorWithoutHorse, true, true},
                        {&data->horseTemplates, true, false},
                        {&data->companions, false, false}};
    float z = 0;
    for (const Row& row : rows) {
        std::vector<Look> looks;
        std::vector<std::string> shields;
        for (size_t i = 0; i < row.templates->size(); ++i) {
            engine::Object& object = Spawn((*row.templates)[i], {4.0f * i, 0, z});
            looks.push_back(LookOf(object));
            shields.push_back(ShieldOf(object));
        }
        z += 6;
        for (size_t a = 0; a < looks.size(); ++a) {
            for (size_t b = a + 1; b < looks.size(); ++b) {
                const std::string pair =
                    (*row.templates)[a].Path() + " / " + (*row.templates)[b].Path();
                EXPECT_NE(looks[a].colouredShapes, looks[b].colouredShapes) << pair;
                if (row.ownShapes) {
                    EXPECT_NE(looks[a].shapes, looks[b].shapes) << pair;
                }
                if (row.ownShield) {
                    EXPECT_NE(shields[a], shields[b]) << pair;
                }
            }
        }
    }
}

TEST_F(PlayerTemplatesTest, CompanionsAreAIFightersOnThePlayersSide) {
    ASSERT_EQ(data->companions.size(), 3u);
    for (size_t i = 0; i < data->companions.size(); ++i) {
        engine::Object& companion = Spawn(data->companions[i], {2.0f * i, 0, 0});
        SCOPED_TRACE(data->companions[i].Path());
        EXPECT_NE(companion.GetTag(), "Player");
        EXPECT_EQ(companion.GetComponent<kits::PlayerInput>(), nullptr);
        EXPECT_NE(companion.GetComponent<kits::AIFighter>(), nullptr);
        EXPECT_NE(companion.GetComponent<kits::ThirdPersonCharacter>(), nullptr);
        const auto* health = companion.GetComponent<kits::Health>();
        ASSERT_NE(health, nullptr);
        EXPECT_EQ(health->team, Team::Player);
        EXPECT_EQ(companion.GetComponentInChildren<engine::Camera>(true), nullptr);
    }
}

TEST_F(PlayerTemplatesTest, HorsesCarryTheHorseBodyAndASaddle) {
    ASSERT_EQ(data->horseTemplates.size(), 4u);
    for (size_t i = 0; i < data->horseTemplates.size(); ++i) {
        engine::Object& horse = Spawn(data->horseTemplates[i], {4.0f * i, 0, 0});
        SCOPED_TRACE(data->horseTemplates[i].Path());
        auto* body = horse.GetComponent<kits::Horse>();
        ASSERT_NE(body, nullptr);
        EXPECT_NE(body->SaddleSocket(), nullptr);
        EXPECT_NE(horse.GetComponent<kits::CharacterControl>(), nullptr);
    }
}

TEST_F(PlayerTemplatesTest, CameraRigsCarryAFollowCameraAndTheRidingOneStandsBack) {
    engine::Object& onFoot = Spawn(data->cameraWarriorWithoutHorse, {0, 2, -5});
    engine::Object& riding = Spawn(data->cameraWarriorWithHorse, {0, 2, -5});
    for (engine::Object* rig : {&onFoot, &riding}) {
        EXPECT_EQ(rig->GetTag(), "MainCamera");
        ASSERT_NE(rig->GetComponent<kits::FollowCamera>(), nullptr);
        ASSERT_NE(rig->GetComponent<engine::Camera>(), nullptr);
    }
    // The riding rig stands farther back and higher and sees wider.
    const auto& foot = *onFoot.GetComponent<kits::FollowCamera>();
    const auto& saddle = *riding.GetComponent<kits::FollowCamera>();
    EXPECT_GT(saddle.ridingDistance, foot.ridingDistance);
    EXPECT_GT(saddle.distance, foot.distance);
    EXPECT_GT(saddle.pivotHeight, foot.pivotHeight);
    EXPECT_GT(riding.GetComponent<engine::Camera>()->fieldOfView,
              onFoot.GetComponent<engine::Camera>()->fieldOfView);
}

// Each riding warrior starts in the saddle of the horse beside him, the camera the spawner gives
// him stands back for riding, and he gets off and on again.
TEST_F(PlayerTemplatesTest, EveryRidingWarriorMountsAHorse) {
    for (size_t i = 0; i < data->warriorWithHorse.size(); ++i) {
        SCOPED_TRACE(data->warriorWithHorse[i].Path());
        const glm::vec3 at(12.0f * i, 0, 0);
        // In the spawner's order: the camera, the player, then the horses.
        engine::Object& camera = Spawn(data->cameraWarriorWithHorse, at + glm::vec3(0, 2, -6));
        engine::Object& warrior = Spawn(data->warriorWithHorse[i], at + glm::vec3(-1.5f, 0, 0));
        engine::Object& horse = Spawn(data->horseTemplates[i % data->horseTemplates.size()], at);
        auto* follow = camera.GetComponent<kits::FollowCamera>();
        ASSERT_NE(follow, nullptr);
        follow->SetTarget(&warrior);
        world->Step();
        auto* rider = warrior.GetComponent<kits::HorseRider>();
        ASSERT_NE(rider, nullptr);
        EXPECT_TRUE(rider->IsMounted());
        EXPECT_EQ(rider->GetHorse(), horse.GetComponent<kits::Horse>());
        EXPECT_TRUE(follow->riding);
        rider->Dismount();
        EXPECT_FALSE(rider->IsMounted());
        EXPECT_FALSE(follow->riding);
        EXPECT_TRUE(rider->Mount(horse.GetComponent<kits::Horse>()));
        // Done with this pair: out of the next one's way.
        rider->Dismount();
        warrior.SetActive(false);
        horse.SetActive(false);
        camera.SetActive(false);
    }
}

// Left alone, a companion walks up to the player; when an enemy comes, it fights him.
TEST_F(PlayerTemplatesTest, CompanionsFollowThePlayerAndFightHisEnemies) {
    const GameData::PrefabRef raider("prefabs/characters/enemy_raider.prefab.json",
                                     &world->GetAssets());
    for (size_t i = 0; i < data->companions.size(); ++i) {
        SCOPED_TRACE(data->companions[i].Path());
        const glm::vec3 at(40.0f * i, 0, 0);
        engine::Object& player = Spawn(data->warriorWithoutHorse[0], at);
        engine::Object& companion = Spawn(data->companions[i], at + glm::vec3(0, 0, -14));
        auto* fighter = companion.GetComponent<kits::AIFighter>();
        ASSERT_NE(fighter, nullptr);
        // No leader is set: as the spawner leaves it, the companion finds the player by his tag.
        Run(8);
        EXPECT_LT(Distance(companion, player), 6.0f);

        // Ahead and to the side, coming for the player.
        engine::Object& enemy = Spawn(raider, at + glm::vec3(7, 0, 6), -131);
        auto* swings = companion.GetComponent<kits::MeleeCombat>();
        auto* shots = companion.GetComponent<kits::ShooterManager>();
        ASSERT_NE(swings, nullptr);
        auto blows = [&] { return swings->SwingCount() + (shots ? shots->ShotCount() : 0); };
        // The player stands idle; it is the companion that takes the raider on.
        for (int frame = 0; frame < 60 * 15 && blows() == 0; ++frame) world->Step();
        EXPECT_GT(blows(), 0);
        EXPECT_EQ(fighter->GetTarget(), &enemy);
        for (engine::Object* done : {&player, &companion, &enemy}) done->SetActive(false);
    }
}

}  // namespace
}  // namespace game
