/*
 * Registers the label's own fields and adds just the string to the state hash, not font size or
 * alignment.
 */
#include "engine/ui/text.h"

#include "engine/core/state_hasher.h"

namespace engine {

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
}

void Text::HashState(StateHasher& hasher) const {
    hasher.Add(std::string_view(text));
}

}  // namespace engine
