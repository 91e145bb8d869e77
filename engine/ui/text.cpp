#include "engine/ui/text.h"

namespace engine {

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("color", &Text::color);
    t.Field("alignment", &Text::alignment);
    t.Field("raycastTarget", &Text::raycastTarget);
}

}  // namespace engine
