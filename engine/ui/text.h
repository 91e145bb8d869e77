#pragma once
// A UI label. Shaping and rendering are the frontend's; the model holds what to show and how.

#include <string>

#include "engine/reflection/type_builder.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    // Labels usually sit on a button's image and must not steal its presses.
    Text() {
        color = {0.196f, 0.196f, 0.196f, 1.0f};
        raycastTarget = false;
    }

    static void Reflect(TypeBuilder<Text>& t);
    // What the screen says (cash, a timer, a name) is state a replay must find again.
    void HashState(StateHasher& hasher) const override;
};

}  // namespace engine
