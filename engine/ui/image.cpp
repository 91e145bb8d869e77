#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite);
    t.Property("fillAmount", &Image::GetFillAmount, &Image::SetFillAmount);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("type", &Image::type);
    // Scene files use "type" for the component's own type name, so they set this one instead.
    t.Field("imageType", &Image::type);
    t.Field("preserveAspect", &Image::preserveAspect);
}

float Image::GetFillAmount() const {
    return fillAmount_;
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
