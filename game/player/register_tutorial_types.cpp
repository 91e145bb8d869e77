/*
 * Enters the tutorial and training-range types in the reflection registry, the two enums first and
 * then the seven components, when the player registration calls it.
 */
#include "game/player/register_tutorial_types.h"

#include "engine/reflection/registry.h"
#include "game/player/arrow_indicator.h"
#include "game/player/msg_on_collider.h"
#include "game/player/training_level_handler.h"
#include "game/player/training_prop.h"
#include "game/player/tutorial_menu_manager.h"
#include "game/player/tutorial_trigger.h"
#include "game/player/varkel_ui_control.h"

namespace game {

void RegisterTutorialTypes() {
    // The names and numbers are written out by hand, so a new or renumbered trigger type has to be
    // added here as well.
    engine::RegisterEnum<TutorialTriggerType>("TutorialTriggerType",
                                              {{"Crouch", 0}, {"LockOnEnemy", 1}});
    // Target is the sole entry, with value 0; another prop type needs its own pair.
    engine::RegisterEnum<TrainingPropType>("TrainingPropType", {{"Target", 0}});
    engine::RegisterComponent<TutorialMenuManager>("TutorialMenuManager");
    engine::RegisterComponent<TutorialTrigger>("TutorialTrigger");
    engine::RegisterComponent<VarkelUIControl>("VarkelUIControl");
    engine::RegisterComponent<TrainingLevelHandler>("TrainingLevelHandler");
    engine::RegisterComponent<TrainingProp>("TrainingProp");
    engine::RegisterComponent<MsgOnCollider>("MsgOnCollider");
    engine::RegisterComponent<ArrowIndicator>("ArrowIndicator");
}

}  // namespace game
