/*
 * Forwards lifecycle and trigger callbacks to event lists, one list per callback; only the two
 * trigger callbacks filter, each by its own tag.
 */
#include "game/gameplay/event_controller.h"

#include "engine/physics/collider.h"

namespace game {

void EventController::Reflect(engine::TypeBuilder<EventController>& t) {
    t.Field("EnterTag", &EventController::EnterTag);
    t.Field("useTriggerEnterEvent", &EventController::useTriggerEnterEvent);
    t.Field("ExitTag", &EventController::ExitTag);
    t.Field("useTriggerExitEvent", &EventController::useTriggerExitEvent);
    t.Field("useStartEvent", &EventController::useStartEvent);
    t.Field("useEnableEvent", &EventController::useEnableEvent);
    t.Field("useDisableEvent", &EventController::useDisableEvent);
}

void EventController::Start() {
    useStartEvent.Invoke();
}

void EventController::OnEnable() {
    useEnableEvent.Invoke();
}

void EventController::OnDisable() {
    useDisableEvent.Invoke();
}

// The tags are independent: with EnterTag "Player" and ExitTag "Enemy", a collider tagged "Player"
// fires the enter list on its way in and nothing on its way out.
void EventController::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(EnterTag)) useTriggerEnterEvent.Invoke();
}

void EventController::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag(ExitTag)) useTriggerExitEvent.Invoke();
}

}  // namespace game
