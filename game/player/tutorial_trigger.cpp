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
    TutorialMenuManager* guide = TutorialMenuManager::instance.Get();
    if (guide == nullptr || !guide->IsActiveAndEnabled()) {
        // The yard walked without its guide (opened in another mode): a freeze would have no card
        // to lift it, so the zone leaves the player be.
        engine::LogWarning(
            "{}: TutorialTrigger: no tutorial guide is running; the zone does nothing",
            GetGameObject().GetPath());
        return;
    }
    switch (triggerType) {
        case TutorialTriggerType::LockOnEnemy:
            engine::LogInfo("LockOn");
            guide->ShowLockOnTutorial();
            break;
        case TutorialTriggerType::Crouch:
            engine::LogInfo("Crouch");
            guide->ShowCrouchTutorial();
            break;
        default:
            // A zone of no known move neither holds the player nor goes away.
            return;
    }
    if (auto* input = other.GetComponentInParent<kits::PlayerInput>()) input->SetLockInput(true);
    GetGameObject().SetActive(false);
}

}  // namespace game
