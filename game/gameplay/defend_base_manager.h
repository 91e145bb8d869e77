// The wave modes' controller, as far as the end-of-level screen needs it: the shared instance and
// the kills of the game being played. The wave modes complete it with the waves themselves.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"

namespace game {

class DefendBaseManager : public engine::Component {
  public:
    // The controller of the scene being played.
    static inline engine::Ref<DefendBaseManager> instance;

    // Wave enemies killed in this game; the wave result pays for each.
    int enemiesKilledCounter = 0;

    static void Reflect(engine::TypeBuilder<DefendBaseManager>& t);

    void Awake() override;
};

}  // namespace game
