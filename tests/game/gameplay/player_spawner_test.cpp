/*
 * Spawns a level's player, companions, horses and camera from small in-memory templates and checks
 * which copies appear and how they are linked. A test changes the level, its points, the stored
 * character or the template lists; Spawn() then hands the data to the HUD, runs the spawner and
 * steps one frame. What was made is read back from the names of the root objects and from the
 * spawner's currentPlayer and currentMainCamera. Changes made after Spawn() come too late for that
 * spawn.
 */
#include "game/gameplay/player_spawner_menu_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core_world.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/prefab.h"
#include "game/core/game_data.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/hud_menu_manager.h"
#include "game/gameplay/level_manager.h"
#include "gameplay_world.h"
#include "kits/controller/follow_camera.h"
#include "kits/minimap/mini_map.h"
#include "temp_dir.h"

namespace game {
namespace {

using PrefabRef = GameData::PrefabRef;

// The name given here becomes the name of the copies, which is how the tests tell one template
// from another. Without components the result is a bare object.
PrefabRef Template(const std::string& name, engine::Json components = engine::Json::array()) {
    engine::Json root = {{"name", name}, {"components", std::move(components)}};
    return PrefabRef(std::make_shared<const engine::Prefab>(root, "test/" + name, name));
}

// The spawner aims the FollowCamera at the new player, so a camera template without that component
// would leave nothing to link.
PrefabRef CameraTemplate(const std::string& name) {
    return Template(name, engine::Json::array({{{"type", "Camera"}}, {{"type", "FollowCamera"}}}));
}

class SpawnerTest : public ::testing::Test {
  protected:
    SpawnerTest() {
        // Camera and FollowCamera are named as strings in the templates, so their types have to be
        // registered before copies are made.
        testing::RegisterSceneTypes();
        data = std::make_shared<GameData>();
        data->warriorWithoutHorse = {Template("Walker0"), Template("Walker1")};
        data->warriorWithHorse = {Template("Rider0"), Template("Rider1")};
        data->companions = {Template("CompanionA"), Template("CompanionB")};
        data->horseTemplates = {Template("HorseA"), Template("HorseB")};
        data->cameraWarriorWithoutHorse = CameraTemplate("FootCamera");
        data->cameraWarriorWithHorse = CameraTemplate("RidingCamera");

        engine::Object& hudObject = world->CreateObject("Hud");
        // Kept inactive while the components are added and linked; the fixture's last line
        // switches it on once the things they refer to are set.
        hudObject.SetActive(false);
        hud = &hudObject.AddComponent<HudMenuManager>();
        spawner = &hudObject.AddComponent<PlayerSpawnerMenuManager>();
        spawner->hudMenu = hud;
        engine::Object& mapRoot = world->CreateObject("MapRoot");
        mapRoot.SetActive(false);
        engine::Object& mapObject = world->CreateObject("Map", &mapRoot);
        hud->miniMap = &mapObject.AddComponent<kits::MiniMap>();

        engine::Object& levelObject = world->CreateObject("Level");
        level = &levelObject.AddComponent<LevelManager>();
        level->SetEnabled(false);  // it would register with the scene's HUD when it starts
        level->playerInsPos = &Point("PlayerSpawn", {4, 0, -6});
        hud->currentlyActiveLevel = level;
        hudObject.SetActive(true);
    }

    // Making the points children of the level is essential: Created() looks at root objects by
    // prefix, and a root called HorsePoint0 or CompanionPoint0 would be counted as a horse or
    // companion.
    engine::Object& Point(const std::string& name, glm::vec3 position) {
        engine::Object& point = world->CreateObject(name, &level->GetGameObject());
        point.GetTransform().SetPosition(position);
        return point;
    }
    void AddPoints(std::vector<engine::Ref<engine::Object>>& list, const char* stem, int count) {
        for (int i = 0; i < count; ++i) {
            list.emplace_back(&Point(stem + std::to_string(i), {float(i), 0, 3}));
        }
    }

    void Spawn() {
        hud->gameData = engine::AssetRef<GameData>(std::shared_ptr<const GameData>(data));
        spawner->SpawnPlayer();
        world->Step();
    }

    // Created copies by template name.
    std::map<std::string, int> Created() {
        std::map<std::string, int> created;
        for (engine::Object* root : world->RootObjects()) {
            const std::string& name = root->GetName();
            for (const char* stem : {"Walker", "Rider", "Companion", "Horse", "FootCamera"}) {
                // rfind with position 0 is a prefix test, so Rider0 and Rider1 both count as
                // Rider. RidingCamera matches no stem, which is why the horse level's expected map
                // has no camera and the test checks it by name.
                if (name.rfind(stem, 0) == 0) ++created[stem];
            }
        }
        return created;
    }

    testing::TempDir dir;
    testing::CoreWorld world{dir.Path()};
    std::shared_ptr<GameData> data;
    HudMenuManager* hud = nullptr;
    PlayerSpawnerMenuManager* spawner = nullptr;
    LevelManager* level = nullptr;
    engine::LogCapture log;
};

TEST_F(SpawnerTest, AHorseLevelCreatesTheRiderCompanionsAndHorses) {
    PlayerPrefsManager::SetCurrentlySelectedCharacter(1);
    level->levelType = LevelType::WarriorWithHorse;
    AddPoints(level->horseInsPositions, "HorsePoint", 2);
    AddPoints(level->companionInsPosition, "CompanionPoint", 3);
    Spawn();
    EXPECT_EQ(Created(),
              (std::map<std::string, int>{{"Companion", 3}, {"Horse", 2}, {"Rider", 1}}));
    EXPECT_EQ(spawner->currentPlayer->GetName(), "Rider1");
    EXPECT_EQ(spawner->currentMainCamera->GetName(), "RidingCamera");
    EXPECT_EQ(spawner->currentCharacterIndex, 1);
    EXPECT_EQ(spawner->currentPlayer->GetTransform().GetPosition(), glm::vec3(4, 0, -6));
    auto* follow = spawner->currentMainCamera->GetComponent<kits::FollowCamera>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->target.Get(), spawner->currentPlayer.Get());
}

TEST_F(SpawnerTest, AnOnFootLevelNeverCreatesAHorse) {
    level->levelType = LevelType::WarriorWithoutHorse;
    // The points are there, so the missing horses are due to the level type and not to a lack of
    // places.
    AddPoints(level->horseInsPositions, "HorsePoint", 2);
    AddPoints(level->companionInsPosition, "CompanionPoint", 1);
    Spawn();
    EXPECT_EQ(Created(),
              (std::map<std::string, int>{{"Companion", 1}, {"FootCamera", 1}, {"Walker", 1}}));
    EXPECT_EQ(spawner->currentPlayer->GetName(), "Walker0");
    EXPECT_EQ(spawner->currentMainCamera->GetName(), "FootCamera");
}

TEST_F(SpawnerTest, CompanionsAndHorsesAreDrawnAtRandomForEachPoint) {
    level->levelType = LevelType::WarriorWithHorse;
    AddPoints(level->horseInsPositions, "HorsePoint", 6);
    AddPoints(level->companionInsPosition, "CompanionPoint", 6);
    Spawn();
    std::map<std::string, int> byTemplate;
    // Counted by full name, as Created() would merge A and B. With fair draws, one template would
    // take all six places in 2 of 64 cases, so the check relies on the fixed seed.
    for (engine::Object* root : world->RootObjects()) ++byTemplate[root->GetName()];
    // Six draws from two templates each: both turn up (seed 1), none is fixed per level.
    EXPECT_GT(byTemplate["CompanionA"], 0);
    EXPECT_GT(byTemplate["CompanionB"], 0);
    EXPECT_GT(byTemplate["HorseA"], 0);
    EXPECT_GT(byTemplate["HorseB"], 0);
    EXPECT_EQ(byTemplate["CompanionA"] + byTemplate["CompanionB"], 6);
    EXPECT_EQ(byTemplate["HorseA"] + byTemplate["HorseB"], 6);
}

TEST_F(SpawnerTest, TheMinimapIsSwitchedOnAndFollowsThePlayerOnlyWhenTheLevelUsesIt) {
    // The unused case comes first, while the map root is still off from the fixture. The second
    // Spawn() makes another player, and the map must follow that newer one.
    for (bool used : {false, true}) {
        level->useMinimap = used;
        Spawn();
        EXPECT_EQ(world->Find("MapRoot")->ActiveSelf(), used);
        EXPECT_EQ(hud->miniMap->target.Get() == spawner->currentPlayer.Get(), used);
    }
}

TEST_F(SpawnerTest, ACharacterWithoutTemplateFallsBackToTheFirst) {
    PlayerPrefsManager::SetCurrentlySelectedCharacter(7);
    Spawn();
    EXPECT_EQ(spawner->currentPlayer->GetName(), "Walker0");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no template for character 7"));
}

TEST_F(SpawnerTest, EmptyTemplateListsCreateNothingAndSayWhy) {
    data->warriorWithoutHorse.clear();
    data->companions.clear();
    AddPoints(level->companionInsPosition, "CompanionPoint", 2);
    Spawn();
    EXPECT_EQ(spawner->currentPlayer.Get(), nullptr);
    // The camera does not depend on a player, so it is still created when both lists are empty.
    EXPECT_EQ(Created(), (std::map<std::string, int>{{"FootCamera", 1}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "warriorWithoutHorse is empty"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "companions is empty"));
}

}  // namespace
}  // namespace game
