// A level's own tune. The boot scene's background music runs through every scene, so while a
// level's music source plays this mutes that background source (muted, not stopped: the menu's
// tune carries on from where it was once the level is left) and two tunes never sound at once.
#pragma once

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace game {

class LevelMusic : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<LevelMusic>& t);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Level tunes enabled anywhere; the background comes back when the last one goes.
    static inline int playing_ = 0;
};

}  // namespace game
