#include "kits/tween/register_tween_types.h"

#include "engine/reflection/registry.h"
#include "kits/tween/text_tween.h"
#include "kits/tween/typewriter_text.h"

namespace kits {

void RegisterTweenTypes() {
    engine::RegisterComponent<TypewriterText>("TypewriterText");
    engine::RegisterComponent<TextTween>("TextTween");
}

}  // namespace kits
