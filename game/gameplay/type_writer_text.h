// A marker component that older scenes carry beside their typed texts; the typing itself is the
// tween kit's TypewriterText, so this one does nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace game {

class TypeWriterText : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<TypeWriterText>&) {}
};

}  // namespace game
