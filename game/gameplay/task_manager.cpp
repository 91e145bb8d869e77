/*
 * Works along two paths: timed steps scheduled in OnEnable, which do not wait for the player, and
 * trigger callbacks that switch objects when the player enters. The switching goes through shared
 * helpers that log an empty slot and carry on. Nothing here records that the trigger has fired, so
 * each entry of the player repeats its steps.
 */
#include "game/gameplay/task_manager.h"

#include "engine/physics/collider.h"
#include "game/gameplay/scene_switches.h"

namespace game {

void TaskManager::Reflect(engine::TypeBuilder<TaskManager>& t) {
    t.Field("enableObjs", &TaskManager::enableObjs);
    t.Field("disableObjs", &TaskManager::disableObjs);
    t.Field("invokeEnableTime", &TaskManager::invokeEnableTime);
    t.Field("invokeEnableObjs", &TaskManager::invokeEnableObjs);
    t.Field("invokeBoxCollider", &TaskManager::invokeBoxCollider);
    t.Field("invokeDisableTime", &TaskManager::invokeDisableTime);
    t.Field("invokeDisableObjs", &TaskManager::invokeDisableObjs);
    t.Field("invokeNonBoxCollider", &TaskManager::invokeNonBoxCollider);
    t.Field("exitInteraction", &TaskManager::exitInteraction);
    t.Field("useEvent", &TaskManager::useEvent);
    t.Field("Task", &TaskManager::Task);
    t.Method("delayEnable", &TaskManager::delayEnable);
    t.Method("delayDisable", &TaskManager::delayDisable);
}

void TaskManager::OnEnable() {
    Invoke([this] { delayEnable(); }, invokeEnableTime, "delayEnable");
    Invoke([this] { delayDisable(); }, invokeDisableTime, "delayDisable");
}

void TaskManager::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    // Enabling comes before disabling, so an object in both lists ends up inactive. The event runs
    // last, when the objects are already switched.
    SetAllActive(*this, enableObjs, true, "enableObjs");
    SetAllActive(*this, disableObjs, false, "disableObjs");
    if (useEvent) Task.Invoke();
}

void TaskManager::OnTriggerExit(engine::Collider& /*other*/) {
    // Takes back enableObjs only; whatever disableObjs switched off stays off.
    if (exitInteraction) SetAllActive(*this, enableObjs, false, "enableObjs");
}

void TaskManager::delayEnable() {
    EnableAll(*this, invokeBoxCollider, "invokeBoxCollider");
    SetAllActive(*this, invokeEnableObjs, true, "invokeEnableObjs");
}

void TaskManager::delayDisable() {
    EnableAll(*this, invokeNonBoxCollider, "invokeNonBoxCollider");
    SetAllActive(*this, invokeDisableObjs, true, "invokeDisableObjs");
}

}  // namespace game
