// The boot scene's one behaviour: prepares the run (time scale, screen sleep, first-run
// preferences, the advertising controller), shows the loading screen for a while and loads the
// menu scene.
#pragma once

#include <memory>
#include <string>

#include "engine/core/async_operation.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/reflection/type_builder.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/prefab.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_settings.h"

namespace game {

class Splash : public engine::Component {
  public:
    bool deleteAllWhenStart = false;
    int startDelay = 3;
    int startingScore = 100;
    engine::AssetRef<engine::Prefab> adsManager;
    std::string menuLevelName = "Menu";
    engine::Ref<engine::Object> loadingScreen;
    engine::Ref<engine::Image> loadingRadial;
    engine::Ref<engine::Text> loadingText;
    std::shared_ptr<engine::AsyncOperation> ao;

    static void Reflect(engine::TypeBuilder<Splash>& t);

    void Awake() override;
    void Start() override;

    // Shows the loading screen for startDelay seconds, then loads `name`.
    engine::Routine LoadLevel(std::string name);
    engine::Routine LoadTheLevel(std::string a);
    // Opens this application's page in the app store.
    void GameLink();
    void GameQuit();

  private:
    // The first-run preference values, in the order the game has always written them.
    void WriteFirstRunValues();

    GameSettings settings_;
};

}  // namespace game
