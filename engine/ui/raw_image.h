// A UI rect showing a texture made by code (UiTexture) instead of a sprite file. One texture
// coordinate per corner picks what shows, so the owner can pan, zoom and turn the picture inside
// a fixed rect (a map that turns with its player) without the rect itself turning. Beyond the
// texture's edge its border pixels repeat.
#pragma once

#include <array>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/reflection/type_builder.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_texture.h"

namespace engine {

class RawImage : public Graphic {
  public:
    // Empty draws a plain rect of `color`; set by code, not by scene data.
    std::shared_ptr<const UiTexture> texture;
    // Top-left, top-right, bottom-right, bottom-left of the rect, in texture coordinates (0, 0)
    // the texture's top-left, (1, 1) its bottom-right.
    std::array<glm::vec2, 4> uvCorners{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

    static void Reflect(TypeBuilder<RawImage>& t);

    // The axis-aligned part from `min` to `max`.
    void SetUvRect(glm::vec2 min, glm::vec2 max);
    // The part `halfSize` either side of `center`, turned by `radians` (positive turns the
    // picture clockwise on screen): an icon that points where its object faces.
    void SetUvTurned(glm::vec2 center, glm::vec2 halfSize, float radians);
};

}  // namespace engine
