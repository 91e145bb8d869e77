// The tutorial's pointer arrow: a screen arrow that leads the player from goal to goal. It hangs
// over the current goal while that is on screen and pointing down at it; when the goal is off
// screen or behind the camera it sits at the screen's edge, pointing the way to turn.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"

namespace game {

class ArrowIndicator : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;

    // The live pointer of the scene.
    static inline engine::Ref<ArrowIndicator> instance;

    // The arrow itself: a RawImage under a RectTransform, shown by ShowArrow.
    ObjectRef arrow;
    // The route, in order; the arrow points at the first goal still active (a zone that has
    // fired switches itself off, so the arrow moves on by itself).
    std::vector<ObjectRef> goals;
    // Metres above a goal's origin that the arrow points at.
    float goalHeight = 1.5f;
    // Canvas units between the arrow's tip and the goal it hangs over.
    float hoverOffset = 40;
    // Share of the half screen the arrow keeps from the edge when it points off screen.
    float edgeMargin = 0.88f;
    // Screen pixels of the arrow's picture.
    int arrowPixels = 64;

    static void Reflect(engine::TypeBuilder<ArrowIndicator>& t);

    void ShowArrow();
    // The goal the arrow leads to now; nullptr once the route is done.
    engine::Object* CurrentGoal() const;

    // Where the arrow goes for a point in the camera's own frame (+z ahead, +y up): `viewport`
    // from (0, 0) lower-left to (1, 1) upper-right, `radians` the arrow's turn clockwise from
    // pointing up, `onScreen` when it hangs over the point.
    struct Placement {
        glm::vec2 viewport{0.5f, 0.5f};
        float radians = 0;
        bool onScreen = false;
    };
    static Placement Place(glm::vec3 inCamera, float verticalFovDegrees, float aspect,
                           float edgeMargin);

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    float ScreenAspect() const;
};

}  // namespace game
