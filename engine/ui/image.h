#pragma once
// A UI rect drawn with a sprite (or plain colour without one). Filled images show a fraction of
// the sprite: progress bars (Horizontal / Vertical) and radial loading rings (Radial360).

#include <string>

#include "engine/reflection/type_builder.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic {
  public:
    // Asset path under assets/ ("ui/button.png"); empty draws a plain rect of `color`.
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool preserveAspect = false;

    static void Reflect(TypeBuilder<Image>& t);

    // Always in [0, 1], whatever was written.
    float GetFillAmount() const;
    void SetFillAmount(float amount);

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
