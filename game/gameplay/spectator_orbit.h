// A spectator's view of a fight nobody steers: the camera circles a point at a fixed distance
// and height, slowly, always looking at it. It counts game time, so it stops while the game is
// paused.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"

namespace game {

class SpectatorOrbit : public engine::Component {
  public:
    // What is circled; the camera looks at it, `lookHeight` metres up.
    engine::Ref<engine::Object> center;
    float radius = 18;
    float height = 7;
    float lookHeight = 1;
    // Degrees of the circle per second; negative turns the other way.
    float degreesPerSecond = 5;
    // Where on the circle the camera is, degrees clockwise from the centre's south seen from
    // above (0: south of it looking north).
    float angle = 0;

    static void Reflect(engine::TypeBuilder<SpectatorOrbit>& t);

    void Start() override;
    void LateUpdate() override;

  private:
    void Place();
};

}  // namespace game
