// The in-game controller of a gameplay scene: it knows the level being played, switches the
// HUD's screens (briefing, controls, timer, pause, end of level, stores, fade), starts the game
// when the briefing's play button is pressed, opens the end-of-level screen at once or after a
// delay of game time, and leaves the scene through the shared loading routine.
#pragma once

#include <memory>
#include <string>

#include "engine/core/async_operation.h"
#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/reflection/type_builder.h"
#include "engine/scene/asset_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_data.h"
#include "game/core/game_start_event.h"
#include "game/menu/info_dialoge.h"

namespace kits {
class MiniMap;
}

namespace game {

class LevelManager;
class PlayerSpawnerMenuManager;
class GameplayInstruction;
class PlayerUIManager;
class TimeMenuManager;

class HudMenuManager : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;

    // The scene's HUD controller.
    static inline engine::Ref<HudMenuManager> instance;
    // Raised once per level, when the player starts it.
    static inline engine::StaticEvent<>& onGameStart = GameStartEvent();

    engine::AssetRef<GameData> gameData;
    engine::Ref<LevelManager> currentlyActiveLevel;
    ObjectRef sadasd;
    // The briefing screen.
    ObjectRef levelObjectiveMenu;
    engine::Ref<TimeMenuManager> timeMenu;
    engine::Ref<PlayerUIManager> playerUI;
    // The instruction line the waves announce on.
    engine::Ref<GameplayInstruction> instructionPopup;
    ObjectRef playerControlsMenu;
    ObjectRef gamePauseMenu;
    ObjectRef gameOverMenu;
    ObjectRef storeMenu;
    ObjectRef grenadeStoreMenu;
    ObjectRef healthKitStoreMenu;
    engine::Ref<InfoDialoge> infoMenu;
    ObjectRef fadeImage;
    engine::Ref<PlayerSpawnerMenuManager> playerSpawnerMenuManager;
    engine::Ref<kits::MiniMap> miniMap;
    std::string canvasSceneName = "Menus";
    // Loaded when the player goes straight on to the next level.
    std::string gamePlaySceneName = "StoryOne_Levels";
    std::shared_ptr<engine::AsyncOperation> ao;
    ObjectRef loading;
    engine::Ref<engine::Image> loadingRadial;
    engine::Ref<engine::Text> loadingText;

    static void Reflect(engine::TypeBuilder<HudMenuManager>& t);

    void Awake() override;

    void SetCurrentLevel(LevelManager* currentLevel);
    void OnClick_StartGame();
    void OnClick_PauseMenu();
    // Shows the end-of-level screen now (the timer's form).
    void GameOver();
    // Shows it after `delayTime` seconds of game time, so a paused game keeps it waiting. Scene
    // event lists reach this form under the name "GameOver".
    void GameOver(float delayTime);
    void OpenGameOverMenu();
    void LevelComplete();
    void LevelFail();
    void ShowRespawnMenu();
    void OpenGrenadeMenu();
    void OpenHealthKitMenu();
    void OnClick_OpenStore();
    void OpenFadeImage();
    // Next level ("Next" is 1) or back to the menu, which opens the screen "Next" names.
    void LoadMenuLevel();

    engine::Routine LoadTheLevel(std::string a);
    // Starts LoadTheLevel; the form that buttons and event lists call.
    void StartLoadTheLevel(std::string a);
};

}  // namespace game
