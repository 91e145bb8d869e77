/*
 * Builds the tutorial overlay and route on top of the trigger world, then looks up the player
 * components that tests inspect. Objects are created and wired with the lifecycle suspended, and
 * one frame runs afterwards, so a test body starts in a world that has already ticked. Starting
 * the game is a separate step that raises the start event.
 */
#include "tutorial_world.h"

#include "engine/core/world.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_start_event.h"

namespace game::testing {

TutorialWorldTest::TutorialWorldTest() {
    {
        // hold lasts to the end of this block, so the references below are set before the
        // lifecycle resumes.
        auto hold = world->SuspendLifecycle();
        engine::Object& overlay = world->CreateObject("Tutorial");
        guide = &overlay.AddComponent<TutorialMenuManager>();
        guide->uiMan = panel;
        auto card = [&](const char* name) {
            engine::Object& object = world->CreateObject(name, &overlay);
            object.SetActive(false);
            return &object;
        };
        // Each card goes into both lists in the same order, so cards[1] is also the guide's second
        // card, Look.
        for (const char* name : {"Move", "Look", "Pointer"}) {
            cards.push_back(card(name));
            guide->tutorialObjects.push_back(cards.back());
        }
        crouchCard = card("CrouchPrompt");
        jumpCard = card("JumpPrompt");
        lockOnCard = card("LockOnPrompt");
        guide->crouchTutorial = crouchCard;
        guide->jumpTutorial = jumpCard;
        guide->lockOnTutorial = lockOnCard;

        engine::Object& route = world->CreateObject("Route");
        pointer = &route.AddComponent<ArrowIndicator>();
        pointerArrow = card("PointerArrow");
        // card() parents to the overlay, so the arrow has to be moved under the route.
        pointerArrow->SetParent(&route);
        pointerArrow->AddComponent<engine::RectTransform>();
        pointerArrow->AddComponent<engine::RawImage>();
        pointer->arrow = pointerArrow;
    }
    input = player->GetComponent<kits::PlayerInput>();
    body = player->GetComponent<kits::ThirdPersonCharacter>();
    lockOn = player->GetComponent<kits::LockOnTargeting>();
    world->RunFrames(1);
}

void TutorialWorldTest::StartGame() {
    GameStartEvent().Raise();
}

}  // namespace game::testing
