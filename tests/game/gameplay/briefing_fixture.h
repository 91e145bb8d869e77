// A gameplay scene cut down to what the briefing touches: the HUD controller with its spawner,
// controls layer and timer, the three briefing panels with their play buttons, a level whose
// cut scene settings each test chooses, and templates small enough to count what is spawned.
#pragma once

#include <memory>
#include <string>

#include "core_world.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/game_data.h"
#include "game/gameplay/hud_menu_manager.h"
#include "game/gameplay/level_manager.h"
#include "game/gameplay/level_objective_menu_manager.h"
#include "game/gameplay/player_spawner_menu_manager.h"
#include "kits/tween/text_tween.h"
#include "temp_dir.h"

namespace game::testing {

class BriefingWorld {
  public:
    BriefingWorld();
    ~BriefingWorld();

    engine::World& World() { return *world_; }
    // Shows the briefing for the level, as the HUD does when the level registers.
    void ShowBriefing();
    // Root objects the spawner made from the player template so far.
    int PlayersSpawned();
    // Frames of the default virtual clock (1/60 s) in a number of seconds.
    static int Frames(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }

    TempDir dir;
    CoreWorld world_{dir.Path()};
    std::shared_ptr<GameData> data = std::make_shared<GameData>();

    engine::Object* hudObject = nullptr;
    HudMenuManager* hud = nullptr;
    PlayerSpawnerMenuManager* spawner = nullptr;
    engine::Object* controls = nullptr;
    engine::Object* briefingObject = nullptr;
    LevelObjectiveMenuManager* briefing = nullptr;

    engine::Object* storyPanel = nullptr;
    engine::Text* levelName = nullptr;
    engine::Text* objective = nullptr;
    engine::Text* hint = nullptr;
    engine::Object* storyPlay = nullptr;
    engine::Object* defendPanel = nullptr;
    kits::TextTween* defendText = nullptr;
    engine::Object* defendPlay = nullptr;
    engine::Object* zombiePanel = nullptr;
    kits::TextTween* zombieText = nullptr;
    engine::Object* zombiePlay = nullptr;

    engine::Object* levelObject = nullptr;
    LevelManager* level = nullptr;
    engine::Object* cutScene = nullptr;
};

}  // namespace game::testing
