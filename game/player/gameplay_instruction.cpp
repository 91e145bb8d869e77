/*
 * Shows a message by filling the text and switching its own panel on, and hides it through a
 * coroutine that waits before switching the same object off.
 */
#include "game/player/gameplay_instruction.h"

#include <utility>

#include "engine/core/object.h"

namespace game {

void GameplayInstruction::Reflect(engine::TypeBuilder<GameplayInstruction>& t) {
    t.Field("instructionText", &GameplayInstruction::instructionText);
    t.Method("ShowInstruction", &GameplayInstruction::ShowInstruction);
    t.Method("HideDialouge", &GameplayInstruction::HideDialouge);
}

void GameplayInstruction::ShowInstruction(std::string value) {
    // The text is set first, so the panel does not open on the previous message.
    instructionText->text = std::move(value);
    GetGameObject().SetActive(true);
}

void GameplayInstruction::HideDialouge() {
    // A hidden panel has nothing to hide, and could not run the wait.
    if (!GetGameObject().ActiveInHierarchy()) return;
    StartCoroutine(HideLater());
}

engine::Routine GameplayInstruction::HideLater() {
    co_await engine::WaitForSeconds{2.0f};
    GetGameObject().SetActive(false);
}

}  // namespace game
