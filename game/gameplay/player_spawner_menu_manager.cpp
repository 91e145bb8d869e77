/*
 * Builds the playable cast of a level: a camera, the chosen character, companions and, in horse
 * levels, horses. SpawnPlayer reads the level's spawn points and the templates of the game data
 * through hudMenu, then ties the camera and the optional minimap to the new player. The helpers
 * log an unset template or an empty list and carry on, so one gap in the data doesn't stop the
 * rest. The created player and camera are kept in fields, and each call creates a new set without
 * removing the earlier one.
 */
#include "game/gameplay/player_spawner_menu_manager.h"

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/reflection/field_traits.h"
#include "engine/scene/prefab.h"
#include "game/core/game_data.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/hud_menu_manager.h"
#include "game/gameplay/level_manager.h"
#include "kits/controller/follow_camera.h"
#include "kits/minimap/mini_map.h"

namespace game {

namespace {

using PrefabRef = GameData::PrefabRef;

// The defaults are the origin and no rotation; glm takes the quaternion's w first.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

Pose PoseOf(const engine::Object& point) {
    return {point.GetTransform().GetPosition(), point.GetTransform().GetRotation()};
}

// Where a template places its own root, for copies made "where the template stands".
Pose PoseOf(engine::World& world, const PrefabRef& ref) {
    // Every early return below hands back this default pose, so a template without a usable
    // transform is placed at the origin.
    Pose pose;
    std::shared_ptr<const engine::Prefab> prefab = ref.Shared();
    // Loads by path only when the reference doesn't already hold the prefab.
    if (!prefab && !ref.Path().empty()) prefab = world.GetAssets().Load<engine::Prefab>(ref.Path());
    if (!prefab) return pose;
    auto transform = prefab->Root().find("transform");
    if (transform == prefab->Root().end() || !transform->is_object()) return pose;
    // Position and rotation are read independently, so either may be absent. A value that can't be
    // read raises no error here, because the details are dropped.
    engine::FieldError ignored;
    if (auto p = transform->find("position"); p != transform->end()) {
        engine::FieldTraits<glm::vec3>::FromJson(*p, &pose.position, nullptr, &ignored);
    }
    if (auto r = transform->find("rotation"); r != transform->end()) {
        engine::FieldTraits<glm::quat>::FromJson(*r, &pose.rotation, nullptr, &ignored);
    }
    return pose;
}

// Returns null for an unset template, so callers must check before using the object. The pose is
// passed explicitly, which is why cameras first need their template's own pose looked up.
engine::Object* Create(engine::World& world, const PrefabRef& ref, const Pose& pose) {
    if (!ref.IsSet()) {
        engine::LogError("a template of the game data is not set; nothing created");
        return nullptr;
    }
    return &world.Instantiate(ref, pose.position, pose.rotation);
}

// The template for `index`; the first one when the index has none, nothing when there are none.
const PrefabRef* CharacterTemplate(const std::vector<PrefabRef>& templates, int index,
                                   const char* list) {
    if (templates.empty()) {
        engine::LogError("GameData.{} is empty: no player character created", list);
        return nullptr;
    }
    // With 3 templates, the indexes 0 to 2 are valid; both -1 and 3 log an error and fall back to
    // the first, so the level still gets a player.
    if (index < 0 || index >= static_cast<int>(templates.size())) {
        engine::LogError(
            "GameData.{} has no template for character {} ({} templates); using the "
            "first",
            list, index, templates.size());
        return &templates.front();
    }
    return &templates[static_cast<size_t>(index)];
}

// One copy of a template drawn at random from `templates` at each point, a fresh draw each.
void CreateAtEach(engine::World& world, const std::vector<engine::Ref<engine::Object>>& points,
                  const std::vector<PrefabRef>& templates, const char* list) {
    // A level without points wants nothing created, so this passes silently; points without
    // templates are reported as an error instead.
    if (points.empty()) return;
    if (templates.empty()) {
        engine::LogError("GameData.{} is empty: nothing created at the level's {} spawn points",
                         list, points.size());
        return;
    }
    for (const engine::Ref<engine::Object>& point : points) {
        // The pick is used directly as an index, so the upper bound has to be exclusive: 3
        // templates give 0, 1 or 2. Draws are independent, so neighbouring points may get the same
        // template.
        int pick = world.GetRandom().Range(0, static_cast<int>(templates.size()));
        Create(world, templates[static_cast<size_t>(pick)], PoseOf(*point));
    }
}

}  // namespace

void PlayerSpawnerMenuManager::Reflect(engine::TypeBuilder<PlayerSpawnerMenuManager>& t) {
    t.Field("hudMenu", &PlayerSpawnerMenuManager::hudMenu);
    t.Field("currentPlayer", &PlayerSpawnerMenuManager::currentPlayer);
    t.Field("currentMainCamera", &PlayerSpawnerMenuManager::currentMainCamera);
    t.Field("currentCharacterIndex", &PlayerSpawnerMenuManager::currentCharacterIndex);
    t.Method("SpawnPlayer", &PlayerSpawnerMenuManager::SpawnPlayer);
}

// Publishes this spawner for other code; if several wake, the last one replaces the others.
void PlayerSpawnerMenuManager::Awake() {
    instance = this;
}

// Needs hudMenu with its game data and active level set, and a player spawn point on that level,
// before it is called.
void PlayerSpawnerMenuManager::SpawnPlayer() {
    engine::World& world = GetWorld();
    const GameData& data = *hudMenu->gameData;
    const LevelManager& level = *hudMenu->currentlyActiveLevel;
    // Read afresh on every spawn, so a value set in the scene for this field is overwritten.
    currentCharacterIndex = PlayerPrefsManager::GetCurrentlySelectedCharacter();
    const Pose playerPose = PoseOf(*level.playerInsPos);

    // Shared by both level types, which differ only in the template list. When no template is
    // found, currentPlayer is cleared, so it never keeps pointing at a player from an earlier
    // call.
    auto createPlayer = [&](const std::vector<PrefabRef>& templates, const char* list) {
        const PrefabRef* chosen = CharacterTemplate(templates, currentCharacterIndex, list);
        currentPlayer = chosen ? Create(world, *chosen, playerPose) : nullptr;
    };
    // Only this branch creates horses; horse points in any other level type are ignored.
    if (level.levelType == LevelType::WarriorWithHorse) {
        currentMainCamera =
            Create(world, data.cameraWarriorWithHorse, PoseOf(world, data.cameraWarriorWithHorse));
        createPlayer(data.warriorWithHorse, "warriorWithHorse");
        CreateAtEach(world, level.companionInsPosition, data.companions, "companions");
        CreateAtEach(world, level.horseInsPositions, data.horseTemplates, "horseTemplates");
    } else {
        currentMainCamera = Create(world, data.cameraWarriorWithoutHorse,
                                   PoseOf(world, data.cameraWarriorWithoutHorse));
        CreateAtEach(world, level.companionInsPosition, data.companions, "companions");
        createPlayer(data.warriorWithoutHorse, "warriorWithoutHorse");
    }

    // Comes after both branches because the camera is created before the player, so its target
    // exists only now.
    if (engine::Object* camera = currentMainCamera.Get()) {
        // The FollowCamera may sit on a child of the camera template. Without one the camera stays
        // in the scene with no target, and the error gives its path.
        if (auto* follow = camera->GetComponentInChildren<kits::FollowCamera>(true)) {
            follow->SetTarget(currentPlayer.Get());
        } else {
            engine::LogError("{}: the camera {} has no FollowCamera", Describe(),
                             camera->GetPath());
        }
    }
    // Only levels that use the map touch hudMenu's miniMap, so the others may leave it unset.
    if (level.useMinimap) {
        kits::MiniMap& map = *hudMenu->miniMap;
        // The map sits under its own root, which stays off in levels without a map.
        for (engine::Object* each = &map.GetGameObject(); each; each = each->GetParent()) {
            each->SetActive(true);
        }
        // The target is set after the map and all its parents have been switched on.
        map.SetTarget(currentPlayer.Get());
    }
}

}  // namespace game
