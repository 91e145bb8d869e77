// Keeps a world-space marker over its owner readable: turned toward the camera about the upright
// axis and gently bobbing about where it was placed.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace game {

class HoverMarker : public engine::Component {
  public:
    // Metres above and below its place, and full bobs per second.
    float bobHeight = 0.08f;
    float bobRate = 1.2f;

    static void Reflect(engine::TypeBuilder<HoverMarker>& t);

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

  private:
    glm::vec3 place_{0, 0, 0};
    double shownAt_ = 0;
};

}  // namespace game
