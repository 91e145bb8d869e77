// Lets scene events and animation events hide this object, or stop its animation controller
// (a figure frozen in its last pose).
#pragma once

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace game {

class HideGameobject : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<HideGameobject>& t);

    void HideThis();
    void HideAnimator();
};

}  // namespace game
