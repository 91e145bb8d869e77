// The mode selection screen: the player picks one of five modes, stored in "Mode". The story
// modes go on to level selection; the wave and arena modes load their scene at once. Defend the
// base opens once the player has reached the third story level.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class CanvasHandler;

class ModeSelectionMenuManager : public engine::Component {
  public:
    engine::Ref<CanvasHandler> canvasHandler;
    // Each group's button image, with its two sprites: 0 not chosen, 1 chosen.
    engine::Ref<engine::Image> campaignButton;
    engine::Ref<engine::Image> pvpButton;
    engine::Ref<engine::Image> defendModeButton;
    engine::Ref<engine::Image> zombieButton;
    std::vector<std::string> campaignModeButtons;
    std::vector<std::string> pvpModeButtons;
    std::vector<std::string> defendModeButtons;
    std::vector<std::string> zombieModeButtons;
    // The lock overlay of the defend button; the scene starts it locked.
    engine::Ref<engine::Object> defenceLocked;
    std::string pvpMode = "DefendTheBase";
    std::string defendBaseName = "DefendTheBase";
    std::string zombieModeName = "ZombieMode";
    engine::Ref<engine::Object> Loading;
    engine::Ref<engine::Image> loadingRadial;
    engine::Ref<engine::Text> loadingText;
    std::shared_ptr<engine::AsyncOperation> ao;

    static void Reflect(engine::TypeBuilder<ModeSelectionMenuManager>& t);

    // The first showing in a scene chooses story one.
    void Start() override;
    void OnEnable() override;

    // 1 story one, 2 story two, 3 team battle, 4 defend the base, 5 zombie rush.
    void OnClick_SelectMode(int index);
    void OnClick_Next();

    engine::Routine LoadTheLevel(std::string a);
    void StartLoadTheLevel(std::string a);

  private:
    void ShowChosen(const engine::Image* chosen);
};

}  // namespace game
