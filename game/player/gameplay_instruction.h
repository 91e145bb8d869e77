// The instruction line high on the HUD: a short message such as a wave announcement. The
// component's own object is the panel; it shows with each message and hides 2 s after it is
// asked to.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/text.h"

namespace game {

class GameplayInstruction : public engine::Component {
  public:
    engine::Ref<engine::Text> instructionText;

    static void Reflect(engine::TypeBuilder<GameplayInstruction>& t);

    void ShowInstruction(std::string value);
    // Hides the panel after 2 s of game time; a message shown meanwhile does not stop it.
    void HideDialouge();

  private:
    engine::Routine HideLater();
};

}  // namespace game
