// The trigger world with the tutorial's overlay added: the guide with three instruction cards and
// the three prompt cards, and the pointer arrow with a two-goal route, all wired to the control
// panel and the spawned warrior as the tutorial level wires them.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "game/player/arrow_indicator.h"
#include "game/player/tutorial_menu_manager.h"
#include "kits/controller/lock_on_targeting.h"
#include "kits/controller/player_input.h"
#include "kits/controller/third_person_character.h"
#include "trigger_world.h"

namespace game::testing {

class TutorialWorldTest : public TriggerWorldTest {
  public:
    TutorialWorldTest();

    void StartGame();

    TutorialMenuManager* guide = nullptr;
    std::vector<engine::Object*> cards;
    engine::Object* crouchCard = nullptr;
    engine::Object* jumpCard = nullptr;
    engine::Object* lockOnCard = nullptr;
    ArrowIndicator* pointer = nullptr;
    engine::Object* pointerArrow = nullptr;
    kits::PlayerInput* input = nullptr;
    kits::ThirdPersonCharacter* body = nullptr;
    kits::LockOnTargeting* lockOn = nullptr;
};

}  // namespace game::testing
