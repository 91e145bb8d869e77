/*
 * Registers the components of the task chain and the scene triggers by name, called by
 * RegisterGameplayTypes after its own types and before the battle and presentation groups.
 */
#include "game/gameplay/register_task_types.h"

#include "engine/reflection/registry.h"
#include "game/gameplay/dont_touch_this_object.h"
#include "game/gameplay/door_controller.h"
#include "game/gameplay/enemy_manager.h"
#include "game/gameplay/event_controller.h"
#include "game/gameplay/hide_gameobject.h"
#include "game/gameplay/level_flag.h"
#include "game/gameplay/level_second_task.h"
#include "game/gameplay/level_task.h"
#include "game/gameplay/level_task_controller.h"
#include "game/gameplay/on_trigger_enabler.h"
#include "game/gameplay/task_manager.h"

namespace game {

void RegisterTaskTypes() {
    // Each string here equals its class name, but only these lines tie the two together.
    engine::RegisterComponent<EnemyManager>("EnemyManager");
    engine::RegisterComponent<LevelTaskController>("LevelTaskController");
    // Besides its lists and times, TaskManager reflects an event list and its two delayed steps as
    // methods.
    engine::RegisterComponent<TaskManager>("TaskManager");
    engine::RegisterComponent<LevelFlag>("LevelFlag");
    engine::RegisterComponent<LevelTask>("LevelTask");
    engine::RegisterComponent<LevelSecondTask>("LevelSecondTask");
    engine::RegisterComponent<DoorController>("DoorController");
    engine::RegisterComponent<DontTouchThisObject>("DontTouchThisObject");
    engine::RegisterComponent<OnTriggerEnabler>("OnTriggerEnabler");
    engine::RegisterComponent<EventController>("EventController");
    engine::RegisterComponent<HideGameobject>("HideGameobject");
}

}  // namespace game
