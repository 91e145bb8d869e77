#include "engine/ui/raw_image.h"

#include <cmath>

namespace engine {

void RawImage::Reflect(TypeBuilder<RawImage>&) {}

void RawImage::SetUvRect(glm::vec2 min, glm::vec2 max) {
    uvCorners = {{{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}}};
}

void RawImage::SetUvTurned(glm::vec2 center, glm::vec2 halfSize, float radians) {
    // Turning the picture clockwise on screen means sampling from corners turned the other way.
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const std::array<glm::vec2, 4> offsets{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec2 o = offsets[i];
        uvCorners[i] = center + glm::vec2(c * o.x + s * o.y, -s * o.x + c * o.y) * halfSize;
    }
}

}  // namespace engine
