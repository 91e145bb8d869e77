#include "game/player/tutorial_trigger.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "game/gameplay/scene_switches.h"
#include "game/player/tutorial_menu_manager.h"
#include "kits/controller/player_input.h"

namespace game {

void TutorialTrigger::Reflect(engine::TypeBuilder<TutorialTrigger>& t) {
    t.Field("triggerType", &TutorialTrigger::triggerType);
}

void TutorialTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    switch (triggerType) {
        case TutorialTriggerType::LockOnEnemy:
            engine::LogInfo("LockOn");
            TutorialMenuManager::instance->ShowLockOnTutorial();
            break;
        case TutorialTriggerType::Crouch:
            engine::LogInfo("Crouch");
            TutorialMenuManager::instance->ShowCrouchTutorial();
            break;
        default:
            // A zone of no known move neither holds the player nor goes away.
            return;
    }
    if (auto* input = other.GetComponentInParent<kits::PlayerInput>()) input->SetLockInput(true);
    GetGameObject().SetActive(false);
}

}  // namespace game
