/*
 * Draws icons from signed distances. ShapeOf gives an outline, SignedDistance measures each pixel
 * centre against it, and DrawMiniMapIcon turns that distance into edge coverage and a rim-to-white
 * blend.
 */
#include "kits/minimap/minimap_icon.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace kits {
namespace {

// Shapes in a unit frame: centre (0, 0), y down, the enclosed circle of radius 1.
using Polygon = std::vector<glm::vec2>;

Polygon ShapeOf(MiniMapIcon icon) {
    switch (icon) {
        case MiniMapIcon::Arrow:
            return {{0, -0.9f}, {0.62f, 0.72f}, {0, 0.38f}, {-0.62f, 0.72f}};
        case MiniMapIcon::Diamond:
            return {{0, -0.85f}, {0.62f, 0}, {0, 0.85f}, {-0.62f, 0}};
        case MiniMapIcon::Square:
            return {{-0.6f, -0.6f}, {0.6f, -0.6f}, {0.6f, 0.6f}, {-0.6f, 0.6f}};
        case MiniMapIcon::Triangle:
            return {{0, -0.82f}, {0.74f, 0.5f}, {-0.74f, 0.5f}};
        case MiniMapIcon::Star: {
            Polygon star;
            for (int i = 0; i < 10; ++i) {
                // Ten points 36 degrees apart alternate between tip and notch. The first is (0,
                // -0.9), a tip pointing up because y runs down.
                const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 5;
                const float radius = i % 2 == 0 ? 0.9f : 0.4f;
                star.push_back({radius * std::sin(angle), -radius * std::cos(angle)});
            }
            return star;
        }
        case MiniMapIcon::Dot:
            break;
    }
    // An empty outline stands for the dot, which SignedDistance handles as a circle.
    return {};
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    // Clamping t keeps the nearest point on the segment rather than on its endless line. The ends
    // must differ, or the division is by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// Negative inside.
float SignedDistance(const Polygon& shape, glm::vec2 p) {
    if (shape.empty()) return glm::length(p) - 0.62f;  // the dot
    float nearest = std::numeric_limits<float>::max();
    bool inside = false;
    // j trails i by one, starting at the last point, so the closing edge is covered too.
    for (std::size_t i = 0, j = shape.size() - 1; i < shape.size(); j = i++) {
        const glm::vec2 a = shape[i];
        const glm::vec2 b = shape[j];
        nearest = std::min(nearest, SegmentDistance(p, a, b));
        // Even-odd test: each edge crossed to the right of p flips inside. The first condition
        // also rules out level edges, so b.y - a.y is never zero here.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside ? -nearest : nearest;
}

}  // namespace

std::shared_ptr<engine::UiTexture> DrawMiniMapIcon(MiniMapIcon icon, int pixels) {
    const Polygon shape = ShapeOf(icon);
    auto texture = std::make_shared<engine::UiTexture>(pixels, pixels);
    const int size = texture->Width();
    const float pixel = 2.0f / static_cast<float>(size);  // one pixel in the unit frame
    // At 64 pixels, 2.5 pixels is about 0.08, so 0.14 wins; below about 36 pixels the pixel term
    // takes over and keeps the rim visible.
    const float rim = std::max(0.14f, 2.5f * pixel);
    const engine::Color rimColor{0.08f, 0.07f, 0.06f, 1};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p{(static_cast<float>(x) + 0.5f) * pixel - 1,
                              (static_cast<float>(y) + 0.5f) * pixel - 1};
            const float d = SignedDistance(shape, p);
            // Coverage fades over one pixel: 1 from half a pixel inside, 0.5 on the edge, 0 from
            // half a pixel outside.
            const float outer = std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
            if (outer <= 0) continue;
            // The same ramp moved inward by the rim's width, so the colour turns white only deeper
            // than the rim.
            const float fill = std::clamp(0.5f - (d + rim) / pixel, 0.0f, 1.0f);
            const engine::Color c{rimColor.r + (1 - rimColor.r) * fill,
                                  rimColor.g + (1 - rimColor.g) * fill,
                                  rimColor.b + (1 - rimColor.b) * fill, outer};
            texture->SetPixel(x, y, c);
        }
    }
    texture->MarkChanged();
    return texture;
}

}  // namespace kits
