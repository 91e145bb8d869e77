/*
 * Builds in code the small scene that tests of the level briefing run in: a HUD with player
 * controls, a timer and three briefing panels, plus a level that stays inactive. The constructor
 * fills the game data and wires the references by hand. ShowBriefing then wakes the level, and
 * PlayersSpawned tells whether a warrior has entered the world. The global Constants are cleared
 * at both ends, so choices made in one test do not leak into the next.
 */
#include "briefing_fixture.h"

#include <string_view>

#include "engine/core/log.h"
#include "engine/scene/json_file.h"
#include "engine/scene/prefab.h"
#include "engine/ui/text.h"
#include "game/core/constants.h"
#include "game/gameplay/register_gameplay_types.h"
#include "game/gameplay/time_menu_manager.h"
#include "game/player/player_ui_manager.h"
#include "game/player/register_player_types.h"
#include "kits/controller/register_controller_types.h"
#include "kits/minimap/register_minimap_types.h"
#include "kits/tween/register_tween_types.h"

namespace game::testing {

namespace {

// Only the value under the top-level "root" key goes into the prefab, so the text must have one. A
// parse error is logged under the given name, not thrown.
std::shared_ptr<const engine::Prefab> MakePrefab(std::string_view json, const std::string& name) {
    engine::Json root;
    std::string error;
    if (!engine::ParseJsonText(json, name, &root, &error)) {
        engine::LogError("briefing fixture: {}", error);
    }
    return std::make_shared<engine::Prefab>(root["root"], name, name);
}

// The active flag is set before the caller adds components, so a child meant to be hidden is
// already off when they arrive.
engine::Object& Child(engine::World& world, engine::Object& parent, const char* name,
                      bool active = true) {
    engine::Object& child = world.CreateObject(name, &parent);
    child.SetActive(active);
    return child;
}

}  // namespace

BriefingWorld::BriefingWorld() {
    RegisterGameplayTypes();
    RegisterPlayerTypes();
    kits::RegisterTweenTypes();
    kits::RegisterControllerTypes();
    kits::RegisterMinimapTypes();
    Constants::ClearAll();
    engine::World& w = *world_;

    // The name, objective and hint lists are parallel: index 1 gives "2 - The Ashen Road", "Reach
    // the mill." and "Ride on.".
    data->levelName_StoryOne = {"1 - Trial of Steel", "2 - The Ashen Road", "3 - Wolves"};
    data->levelObjectives_StoryOne = {"Strike every target.", "Reach the mill.", "Hold the ford."};
    data->levelHints_StoryOne = {"Block the heavy blows.", "Ride on.", "Use the bow."};
    data->levelName_StoryTwo = {"1 - Embers"};
    data->levelObjectives_StoryTwo = {"Burn the banners."};
    data->levelHints_StoryTwo = {"Stay in the smoke."};
    data->defendBaseModeObjective = "Hold the gate against every wave.";
    // PlayersSpawned looks for exactly this object name, so the two must change together.
    data->warriorWithoutHorse = {
        GameData::PrefabRef(MakePrefab(R"({"root": {"name": "Warrior"}})", "warrior"))};
    data->cameraWarriorWithoutHorse = GameData::PrefabRef(MakePrefab(
        R"({"root": {"name": "PlayerCamera", "components": [{"type": "FollowCamera"}]}})",
        "camera"));

    // Held until the constructor returns, so that no component starts while the references below
    // are still null.
    auto hold = w.SuspendLifecycle();
    hudObject = &w.CreateObject("HudCanvas");
    hud = &hudObject->AddComponent<HudMenuManager>();
    spawner = &hudObject->AddComponent<PlayerSpawnerMenuManager>();
    // Points at the fixture's own data object, not at a copy.
    hud->gameData = engine::AssetRef<GameData>(std::shared_ptr<const GameData>(data));
    // The HUD and the spawner refer to each other, so both must exist before either link is set.
    hud->playerSpawnerMenuManager = spawner;
    spawner->hudMenu = hud;

    // Controls, timer, briefing and its panels all begin inactive, so one found active later was
    // switched on by the code under test.
    controls = &Child(w, *hudObject, "PlayerControls", false);
    auto& ui = controls->AddComponent<PlayerUIManager>();
    ui.mountButton = &Child(w, *controls, "Mount");
    ui.disMountButton = &Child(w, *controls, "Dismount");
    ui.lockOnButton = &Child(w, *controls, "LockOn");
    hud->playerUI = &ui;
    hud->playerControlsMenu = controls;
    engine::Object& timer = Child(w, *hudObject, "Timer", false);
    auto& time = timer.AddComponent<TimeMenuManager>();
    time.hudMenu = hud;
    time.timerLabel = &timer.AddComponent<engine::Text>();
    hud->timeMenu = &time;

    briefingObject = &Child(w, *hudObject, "Briefing", false);
    briefing = &briefingObject->AddComponent<LevelObjectiveMenuManager>();
    hud->levelObjectiveMenu = briefingObject;
    briefing->hudMenu = hud;

    storyPanel = &Child(w, *briefingObject, "Story", false);
    levelName = &Child(w, *storyPanel, "LevelName").AddComponent<engine::Text>();
    objective = &Child(w, *storyPanel, "Objective").AddComponent<engine::Text>();
    hint = &Child(w, *storyPanel, "Hint").AddComponent<engine::Text>();
    // Inactive by itself, unlike the texts beside it: showing the panel alone does not reveal the
    // button.
    storyPlay = &Child(w, *storyPanel, "PlayButton", false);
    briefing->campaignObjectiveMenu = storyPanel;
    briefing->levelNameText = levelName;
    briefing->objectiveText = objective;
    briefing->hintText = hint;
    briefing->playButton = storyPlay;

    defendPanel = &Child(w, *briefingObject, "DefendTheBase", false);
    // Off on its own account too, so the text needs its own activation besides that of the panel.
    engine::Object& defendTextObject = Child(w, *defendPanel, "Objective", false);
    defendTextObject.AddComponent<engine::Text>();
    defendText = &defendTextObject.AddComponent<kits::TextTween>();
    // Makes six hidden images, Bow0 to Bow5. The temporary string behind c_str() lives until the
    // whole push_back statement ends, which covers the call to Child.
    for (int i = 0; i < 6; ++i) {
        briefing->defendBaseWeaponImages.push_back(
            &Child(w, *defendPanel, ("Bow" + std::to_string(i)).c_str(), false));
    }
    defendPlay = &Child(w, *defendPanel, "PlayButton", false);
    briefing->defendBaseObjectiveMenu = defendPanel;
    briefing->defendBaseObjectiveText = defendText;
    briefing->defendBasePlayButton = defendPlay;

    zombiePanel = &Child(w, *briefingObject, "Zombie", false);
    engine::Object& zombieTextObject = Child(w, *zombiePanel, "Objective", false);
    zombieTextObject.AddComponent<engine::Text>();
    zombieText = &zombieTextObject.AddComponent<kits::TextTween>();
    // The zombie text is set on the tween here, whereas the defend objective is supplied through
    // the game data above.
    zombieText->endValue = "Survive the horde.";
    zombiePlay = &Child(w, *zombiePanel, "PlayButton", false);
    briefing->zombieObjectiveMenu = zombiePanel;
    briefing->objectiveZobieText = zombieText;
    briefing->zombiePlayButton = zombiePlay;

    levelObject = &w.CreateObject("Level", nullptr);
    // Switched off before LevelManager is added, so the level does not start when the constructor
    // releases the lifecycle.
    levelObject->SetActive(false);
    level = &levelObject->AddComponent<LevelManager>();
    level->playerInsPos = &Child(w, *levelObject, "PlayerStart");
    // Active in itself but hidden by its inactive parent, so it comes up together with the level.
    cutScene = &Child(w, *levelObject, "CutScene");
    level->cutSceneObjects = {cutScene};
}

BriefingWorld::~BriefingWorld() {
    Constants::ClearAll();
}

void BriefingWorld::ShowBriefing() {
    // The level registers with the HUD when it starts, which shows the briefing.
    levelObject->SetActive(true);
    // One frame is run so that start-up work left to the frame loop is done before the test looks
    // at the result.
    world_->RunFrames(1);
}

int BriefingWorld::PlayersSpawned() {
    int count = 0;
    // Only root objects are compared, so a warrior placed under a parent would not be counted.
    for (engine::Object* root : world_->RootObjects()) {
        if (root->GetName() == "Warrior") ++count;
    }
    return count;
}

}  // namespace game::testing
