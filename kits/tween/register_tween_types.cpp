/*
 * Makes the tween kit's enums and components known to the reflection registry by name.
 */
#include "kits/tween/register_tween_types.h"

#include "engine/reflection/registry.h"
#include "kits/tween/transform_tween.h"
#include "kits/tween/typewriter_text.h"

namespace kits {

void RegisterTweenTypes() {
    // The values are written out by hand, so a change to either enum's numbering must be repeated
    // in these lists.
    engine::RegisterEnum<TweenChannel>(
        "TweenChannel", {{"LocalPosition", 0}, {"LocalRotation", 1}, {"LocalScale", 2}});
    engine::RegisterEnum<TweenEase>("TweenEase", {{"Linear", 0}, {"EaseInOut", 1}, {"EaseOut", 2}});
    engine::RegisterComponent<TransformTween>("TransformTween");
    engine::RegisterComponent<TypewriterText>("TypewriterText");
}

}  // namespace kits
