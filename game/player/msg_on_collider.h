// A message shown while the player touches an object (a signpost, a gate): the panel opens with
// the object's text when contact begins and closes when it ends.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/text.h"

namespace game {

class MsgOnCollider : public engine::Component {
  public:
    // The message panel.
    engine::Ref<engine::Object> gameplayInfo;
    engine::Ref<engine::Text> gameplayInfoText;
    std::string msg;
    // Kept for the scenes that set it; the message stays until contact ends.
    int timeDelay = 0;

    static void Reflect(engine::TypeBuilder<MsgOnCollider>& t);

    // `hideTime` is not read: the panel closes when contact ends.
    void ShowGameplayInfo(std::string message, int hideTime);

  protected:
    void OnCollisionEnter(engine::Collider& other) override;
    void OnCollisionExit(engine::Collider& other) override;
};

}  // namespace game
