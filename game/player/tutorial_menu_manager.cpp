/*
 * Runs the tutorial's card sequence and its move prompts. The game start event leads to
 * GameStarted, which shows the card at tutorialIndex after a delay; each confirm hides that card,
 * brings in the control tied to it, if any, and schedules the next until the list ends. Prompts
 * take another path: a Show method raises a card, and its button handler goes through ClosePrompt,
 * which hides the card and unlocks input, before asking the player's component for the move. Awake
 * publishes the instance through which tutorial zones reach the Show methods.
 */
#include "game/player/tutorial_menu_manager.h"

#include "engine/core/log.h"
#include "game/core/game_start_event.h"
#include "game/gameplay/player_spawner_menu_manager.h"
#include "game/gameplay/scene_switches.h"
#include "game/menu/button_sounds.h"
#include "game/player/arrow_indicator.h"
#include "game/player/player_ui_manager.h"
#include "kits/controller/lock_on_targeting.h"
#include "kits/controller/player_input.h"
#include "kits/controller/third_person_character.h"

namespace game {

namespace {

// The card whose confirm brings the movement stick, and the one that brings the pointer arrow.
constexpr int kJoystickCard = 0;
constexpr int kPointerCard = 1;

// Searches the player object itself before its children. A null player comes back as nullptr, so
// callers can pass on the result of ClosePrompt or CurrentPlayer untested and check just the final
// pointer.
template <class T>
T* OnPlayer(engine::Object* player) {
    if (player == nullptr) return nullptr;
    if (T* found = player->GetComponent<T>()) return found;
    return player->GetComponentInChildren<T>();
}

}  // namespace

void TutorialMenuManager::Reflect(engine::TypeBuilder<TutorialMenuManager>& t) {
    t.Field("uiMan", &TutorialMenuManager::uiMan);
    t.Field("tutorialObjects", &TutorialMenuManager::tutorialObjects);
    t.Field("delayInTutorial", &TutorialMenuManager::delayInTutorial);
    t.Field("crouchTutorial", &TutorialMenuManager::crouchTutorial);
    t.Field("jumpTutorial", &TutorialMenuManager::jumpTutorial);
    t.Field("lockOnTutorial", &TutorialMenuManager::lockOnTutorial);
    t.Field("LockOn", &TutorialMenuManager::LockOn);
    t.Field("tutorialIndex", &TutorialMenuManager::tutorialIndex);
    t.Method("GameStarted", &TutorialMenuManager::GameStarted);
    t.Method("OnClick_PlayedTutorial", &TutorialMenuManager::OnClick_PlayedTutorial);
    t.Method("ShowCrouchTutorial", &TutorialMenuManager::ShowCrouchTutorial);
    t.Method("ShowJumpTutorial", &TutorialMenuManager::ShowJumpTutorial);
    t.Method("ShowLockOnTutorial", &TutorialMenuManager::ShowLockOnTutorial);
    t.Method("OnClick_PressCrouchButton", &TutorialMenuManager::OnClick_PressCrouchButton);
    t.Method("OnClick_PressJumpButton", &TutorialMenuManager::OnClick_PressJumpButton);
    t.Method("OnClick_PressLockOnButton", &TutorialMenuManager::OnClick_PressLockOnButton);
    t.Method("OnClick_PressLockOnGameplay", &TutorialMenuManager::OnClick_PressLockOnGameplay);
}

void TutorialMenuManager::Awake() {
    instance = this;
}

void TutorialMenuManager::OnEnable() {
    // The token is what OnDisable needs to unsubscribe. Without that removal the event would keep
    // a lambda that captures this manager.
    subscription_ = GameStartEvent().Add([this] { GameStarted(); });
}

void TutorialMenuManager::OnDisable() {
    GameStartEvent().Remove(subscription_);
    subscription_ = 0;
}

void TutorialMenuManager::Start() {
    // The index is a reflected field and may hold another value by now; the reset makes the
    // sequence begin with the first card.
    tutorialIndex = 0;
}

void TutorialMenuManager::GameStarted() {
    StartCoroutine(ShowCardAfter(delayInTutorial));
}

engine::Routine TutorialMenuManager::ShowCardAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // The index is read after the wait, so it names the card that is current then, not the one
    // current when the routine began.
    engine::At(tutorialObjects, tutorialIndex)->SetActive(true);
}

void TutorialMenuManager::OnClick_PlayedTutorial() {
    PlayButtonClick();
    // Until the increment further down, the index still names the card being confirmed, and both
    // control checks below rely on that.
    engine::At(tutorialObjects, tutorialIndex)->SetActive(false);
    // A missing panel or pointer is logged and skipped, so the cards still run to the end.
    if (tutorialIndex == kJoystickCard) {
        if (PlayerUIManager* panel = uiMan.Get()) {
            panel->ShowJoyStickButton();
        } else {
            engine::LogError("{}: TutorialMenuManager: uiMan is empty", GetGameObject().GetPath());
        }
    }
    if (tutorialIndex == kPointerCard) {
        if (ArrowIndicator* pointer = ArrowIndicator::instance.Get()) {
            pointer->ShowArrow();
        } else {
            engine::LogError("{}: TutorialMenuManager: the scene has no pointer arrow",
                             GetGameObject().GetPath());
        }
    }
    // With three cards, confirming index 2 gives 2 + 1 >= 3 and ends here, with the index left on
    // the last card. The cast keeps the comparison signed.
    if (tutorialIndex + 1 >= static_cast<int>(tutorialObjects.size())) {
        engine::LogInfo("Tutorial Completed");
        return;
    }
    ++tutorialIndex;
    // With the default delay of 1, the next card appears after 0.5 game seconds.
    StartCoroutine(ShowCardAfter(delayInTutorial / 2));
}

void TutorialMenuManager::ShowCrouchTutorial() {
    crouchTutorial->SetActive(true);
}

void TutorialMenuManager::ShowJumpTutorial() {
    jumpTutorial->SetActive(true);
}

void TutorialMenuManager::ShowLockOnTutorial() {
    lockOnTutorial->SetActive(true);
}

// Asks the spawner on each call and stores nothing here. A missing spawner and a player not yet
// spawned both give nullptr.
engine::Object* TutorialMenuManager::CurrentPlayer() {
    PlayerSpawnerMenuManager* spawner = PlayerSpawnerMenuManager::instance.Get();
    return spawner != nullptr ? spawner->currentPlayer.Get() : nullptr;
}

// The shared first half of the three prompt buttons. The card is hidden before the player is
// looked up, so it closes even when there is nobody to release; the nullptr then makes the caller
// skip the move.
engine::Object* TutorialMenuManager::ClosePrompt(const ObjectRef& card, const char* name) {
    PlayButtonClick();
    SetActiveChecked(*this, card, false, name);
    engine::Object* player = CurrentPlayer();
    if (player == nullptr) {
        engine::LogError("{}: TutorialMenuManager: no spawned warrior to release",
                         GetGameObject().GetPath());
        return nullptr;
    }
    // Lifts the lock that TutorialTrigger set on entry. It happens before the caller asks for the
    // move, so the move starts with input already unlocked.
    if (auto* input = OnPlayer<kits::PlayerInput>(player)) input->SetLockInput(false);
    return player;
}

void TutorialMenuManager::OnClick_PressCrouchButton() {
    engine::Object* player = ClosePrompt(crouchTutorial, "crouchTutorial");
    if (auto* body = OnPlayer<kits::ThirdPersonCharacter>(player)) body->Crouch();
}

void TutorialMenuManager::OnClick_PressJumpButton() {
    engine::LogInfo("jump 2");
    engine::Object* player = ClosePrompt(jumpTutorial, "jumpTutorial");
    if (auto* body = OnPlayer<kits::ThirdPersonCharacter>(player)) body->Jump(false);
}

void TutorialMenuManager::OnClick_PressLockOnButton() {
    engine::Object* player = ClosePrompt(lockOnTutorial, "lockOnTutorial");
    if (auto* lockOn = OnPlayer<kits::LockOnTargeting>(player)) lockOn->AutoLockTrigger();
}

void TutorialMenuManager::OnClick_PressLockOnGameplay() {
    PlayButtonClick();
    auto* lockOn = OnPlayer<kits::LockOnTargeting>(CurrentPlayer());
    // Covers both cases, no player and a player without the component, since OnPlayer returns
    // nullptr for either.
    if (lockOn == nullptr) {
        engine::LogError("{}: TutorialMenuManager: the spawned warrior has no lock-on",
                         GetGameObject().GetPath());
        return;
    }
    // The flag picks the call for this press and is then flipped; it is not read back from the
    // targeting component, and OnClick_PressLockOnButton does not change it. From the default
    // false, successive presses call AutoLockTriggerOff, AutoLockTrigger, AutoLockTriggerOff and
    // so on.
    if (LockOn) {
        lockOn->AutoLockTrigger();
        LockOn = false;
    } else {
        lockOn->AutoLockTriggerOff();
        LockOn = true;
    }
}

}  // namespace game
