// The tutorial level's guide: after the player taps start it shows the instruction cards one at a
// time, each waiting for its confirm button, and it owns the prompt cards that freeze zones raise
// (crouch, jump, lock on), whose buttons release the player and perform the prompted move.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/reflection/type_builder.h"

namespace game {

class PlayerUIManager;

class TutorialMenuManager : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;

    // The live manager of the scene.
    static inline engine::Ref<TutorialMenuManager> instance;

    engine::Ref<PlayerUIManager> uiMan;
    // The instruction cards, shown one at a time in this order.
    std::vector<ObjectRef> tutorialObjects;
    // Game seconds before the first card; each later card waits half of it.
    float delayInTutorial = 1;
    ObjectRef crouchTutorial;
    ObjectRef jumpTutorial;
    ObjectRef lockOnTutorial;
    // The in-game lock-on toggle's state.
    bool LockOn = false;
    int tutorialIndex = 0;

    static void Reflect(engine::TypeBuilder<TutorialMenuManager>& t);

    void GameStarted();
    void OnClick_PlayedTutorial();

    void ShowCrouchTutorial();
    void ShowJumpTutorial();
    void ShowLockOnTutorial();
    void OnClick_PressCrouchButton();
    void OnClick_PressJumpButton();
    void OnClick_PressLockOnButton();
    void OnClick_PressLockOnGameplay();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    engine::Routine ShowCardAfter(float seconds);
    static engine::Object* CurrentPlayer();
    // Hides a prompt card and gives the warrior his controls back; his object, or nullptr.
    engine::Object* ClosePrompt(const ObjectRef& card, const char* name);

    engine::StaticEvent<>::Token subscription_ = 0;
};

}  // namespace game
