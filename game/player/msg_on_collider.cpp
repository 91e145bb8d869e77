/*
 * Opens a message panel when the player makes contact with the object and closes it when contact
 * ends, ignoring whatever else touches it.
 */
#include "game/player/msg_on_collider.h"

#include "engine/physics/collider.h"
#include "game/gameplay/scene_switches.h"

namespace game {

void MsgOnCollider::Reflect(engine::TypeBuilder<MsgOnCollider>& t) {
    t.Field("gameplayInfo", &MsgOnCollider::gameplayInfo);
    t.Field("gameplayInfoText", &MsgOnCollider::gameplayInfoText);
    t.Field("msg", &MsgOnCollider::msg);
    t.Field("timeDelay", &MsgOnCollider::timeDelay);
}

void MsgOnCollider::ShowGameplayInfo(std::string message, int /*hideTime*/) {
    // Going off and on again makes a panel that is already open start afresh, with the old text
    // cleared before it reappears.
    gameplayInfo->SetActive(false);
    gameplayInfoText->text.clear();
    gameplayInfo->SetActive(true);
    gameplayInfoText->text = std::move(message);
}

void MsgOnCollider::OnCollisionEnter(engine::Collider& other) {
    if (IsPlayer(other)) ShowGameplayInfo(msg, timeDelay);
}

void MsgOnCollider::OnCollisionExit(engine::Collider& other) {
    if (IsPlayer(other)) gameplayInfo->SetActive(false);
}

}  // namespace game
