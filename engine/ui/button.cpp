/*
 * Exposes the click event to reflection and fires it on pointer clicks.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(const PointerEvent&) {
    onClick.Invoke();
}

}  // namespace engine
