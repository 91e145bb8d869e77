/*
 * Paints a top-down picture of the world into a texture and returns it with the area it covers.
 * Static colliders and thin flat meshes are first reduced to footprints, which also set the area
 * when there is no terrain. The ground is then painted pixel by pixel, the footprints over it from
 * low to high, dark rims around the solid ones, and last a ring of the outside colour. That order
 * matters, since each pass overwrites the one before. Pixels and world points are converted
 * through the one MapArea, so the picture lines up with whoever uses the returned area.
 */
#include "kits/minimap/map_background.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/terrain_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/terrain/terrain.h"

namespace kits {
namespace {

// One object as seen from above. min and max are world x and z, with z held in y; they bound the
// pixels that have to be tested against the shape.
struct Footprint {
    engine::Shape shape;
    engine::Color color;
    float top = 0;      // higher footprints are drawn over lower ones
    bool solid = true;  // outlined; flat surfaces blend into the ground instead
    glm::vec2 min{0, 0};
    glm::vec2 max{0, 0};
};

engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

engine::Color Shade(const engine::Color& c, float factor) {
    return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
            std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
}

// Clamping t keeps the nearest point on the segment. A zero-length segment takes t = 0 and acts as
// a point, which is how a disc stored as a capsule with equal ends is measured.
float SegmentDistanceXZ(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Whether the shape covers the ground point (x, z) seen from above.
bool Covers(const engine::Shape& shape, glm::vec2 p) {
    if (const auto* box = std::get_if<engine::Obb>(&shape)) {
        // Sampled at the centre's own height, so for an upright box local.y is about 0 and x and z
        // decide. The 0.01 floor below keeps a Plane, whose half height is 0, from being lost to
        // rounding.
        const glm::vec3 local = box->ToLocal({p.x, box->center.y, p.y});
        // A box seen from above: its x and z extents, or y for boxes lying on their side.
        const glm::vec3 h = glm::max(box->halfExtents, glm::vec3(0.01f));
        return std::abs(local.x) <= h.x && std::abs(local.y) <= h.y && std::abs(local.z) <= h.z;
    }
    if (const auto* sphere = std::get_if<engine::Sphere>(&shape)) {
        return glm::length(p - glm::vec2(sphere->center.x, sphere->center.z)) <= sphere->radius;
    }
    const auto& capsule = std::get<engine::Capsule>(shape);
    return SegmentDistanceXZ(p, {capsule.a.x, capsule.a.z}, {capsule.b.x, capsule.b.z}) <=
           capsule.radius;
}

// A turned box is bounded by summing each axis's share: half extents 2 and 1 turned 45 degrees
// about y reach (2 + 1) * 0.707, about 2.12 m, along both x and z. top becomes the highest point,
// which sets the drawing order.
void BoundsXZ(const engine::Shape& shape, Footprint& f) {
    glm::vec3 lo, hi;
    if (const auto* box = std::get_if<engine::Obb>(&shape)) {
        glm::vec3 extent{0};
        for (int axis = 0; axis < 3; ++axis) {
            extent += glm::abs(box->axes[axis]) * box->halfExtents[axis];
        }
        lo = box->center - extent;
        hi = box->center + extent;
    } else if (const auto* sphere = std::get_if<engine::Sphere>(&shape)) {
        lo = sphere->center - glm::vec3(sphere->radius);
        hi = sphere->center + glm::vec3(sphere->radius);
    } else {
        const auto& c = std::get<engine::Capsule>(shape);
        lo = glm::min(c.a, c.b) - glm::vec3(c.radius);
        hi = glm::max(c.a, c.b) + glm::vec3(c.radius);
    }
    f.min = {lo.x, lo.z};
    f.max = {hi.x, hi.z};
    f.top = hi.y;
}

// Thin meshes lying on the ground: what a player sees of floors and water from above.
void AddFlatSurfaces(engine::World& world, const MapBakeSettings& settings,
                     std::vector<Footprint>& out) {
    for (engine::MeshRenderer* mesh : world.FindObjectsOfType<engine::MeshRenderer>()) {
        if (!mesh->IsActiveAndEnabled() || dynamic_cast<engine::SkinnedMeshRenderer*>(mesh)) {
            continue;
        }
        const engine::Transform& t = mesh->GetTransform();
        const glm::vec3 scale = glm::abs(t.GetLossyScale());
        const glm::mat3 axes = glm::mat3_cast(t.GetRotation());
        engine::Shape shape;
        float thickness = 0;
        // Sizes are those of the primitives at scale 1: a Plane 10 m square, a Cube of 1 m, a
        // Cylinder 1 m across and 2 m high. The continue in the default case goes on to the next
        // mesh, not just out of the switch.
        switch (mesh->mesh) {
            case engine::PrimitiveMesh::Plane:
                shape = engine::Obb{t.GetPosition(), axes, glm::vec3(5, 0, 5) * scale};
                break;
            case engine::PrimitiveMesh::Cube:
                shape = engine::Obb{t.GetPosition(), axes, scale * 0.5f};
                thickness = scale.y;
                break;
            case engine::PrimitiveMesh::Cylinder: {
                // Only upright discs: a pond, a round platform.
                const glm::vec3 c = t.GetPosition();
                shape = engine::Capsule{c, c, 0.5f * std::max(scale.x, scale.z)};
                thickness = 2 * scale.y;
                break;
            }
            default:
                continue;
        }
        if (thickness > settings.flatSurfaceHeight) continue;
        Footprint f{shape, mesh->GetMaterial().color};
        f.color.a = 1;
        f.solid = false;
        BoundsXZ(f.shape, f);
        // Replaces the top from BoundsXZ, which for a disc includes its radius: a pond of radius
        // 10 at height 0 would otherwise count as 10 m high and be drawn over walls lower than
        // that.
        f.top = t.GetPosition().y;
        out.push_back(f);
    }
}

// Terrain colliders are left out because the ground pass paints them. The first material gives the
// colour, or obstacleColor when there is none. Flat surfaces join before the sort, so floors and
// walls share one order by top; footprints with equal tops have no fixed order between them.
std::vector<Footprint> StaticFootprints(engine::World& world, const MapBakeSettings& settings) {
    std::vector<Footprint> footprints;
    for (engine::Collider* collider : world.FindObjectsOfType<engine::Collider>()) {
        if (!collider->IsActiveAndEnabled() || !collider->isStatic || collider->isTrigger) continue;
        if (dynamic_cast<engine::TerrainCollider*>(collider)) continue;
        Footprint f{collider->WorldShape(), settings.obstacleColor};
        if (auto* mesh = collider->GetComponent<engine::MeshRenderer>();
            mesh && !mesh->materials.empty()) {
            f.color = mesh->materials.front().color;
            f.color.a = 1;
        }
        BoundsXZ(f.shape, f);
        footprints.push_back(f);
    }
    if (settings.flatSurfaceHeight > 0) AddFlatSurfaces(world, settings, footprints);
    std::sort(footprints.begin(), footprints.end(),
              [](const Footprint& a, const Footprint& b) { return a.top < b.top; });
    return footprints;
}

// A terrain sets the area by itself and ignores margin. Otherwise the footprints' bounds do: 40 by
// 20 m with a margin of 5 grows to 50 by 30, then to a 50 m square about the same centre. With
// neither, MapArea's default of 100 m square about the origin is used.
MapArea ChooseArea(const engine::Terrain* terrain, const std::vector<Footprint>& footprints,
                   float margin) {
    if (terrain) {
        const glm::vec3 corner = terrain->SamplePoint(0, 0);
        return {{corner.x, corner.z}, {terrain->size.x, terrain->size.z}};
    }
    if (footprints.empty()) return {};
    glm::vec2 lo = footprints.front().min;
    glm::vec2 hi = footprints.front().max;
    for (const Footprint& f : footprints) {
        lo = glm::min(lo, f.min);
        hi = glm::max(hi, f.max);
    }
    lo -= glm::vec2(std::max(margin, 0.0f));
    hi += glm::vec2(std::max(margin, 0.0f));
    // Square, so the map's scale is the same both ways.
    const float side = std::max(hi.x - lo.x, hi.y - lo.y);
    const glm::vec2 centre = (lo + hi) * 0.5f;
    return {centre - glm::vec2(side * 0.5f), {side, side}};
}

// Without near the first usable terrain wins; with it, the first whose rectangle holds the point,
// edges included, or failing that the first usable one. Returns nullptr when no active terrain has
// a Resolution of at least 2.
const engine::Terrain* ChooseTerrain(engine::World& world, std::optional<glm::vec2> near) {
    const engine::Terrain* first = nullptr;
    for (engine::Terrain* terrain : world.FindObjectsOfType<engine::Terrain>()) {
        if (!terrain->IsActiveAndEnabled() || terrain->Resolution() < 2) continue;
        if (!near) return terrain;
        if (first == nullptr) first = terrain;
        const glm::vec3 corner = terrain->SamplePoint(0, 0);
        if (near->x >= corner.x && near->x <= corner.x + terrain->size.x && near->y >= corner.z &&
            near->y <= corner.z + terrain->size.z) {
            return terrain;
        }
    }
    return first;
}

}  // namespace

void MapBakeSettings::Reflect(engine::TypeBuilder<MapBakeSettings>& t) {
    t.Field("pixelsPerMetre", &MapBakeSettings::pixelsPerMetre);
    t.Field("maxTextureSize", &MapBakeSettings::maxTextureSize);
    t.Field("margin", &MapBakeSettings::margin);
    t.Field("lowGroundColor", &MapBakeSettings::lowGroundColor);
    t.Field("highGroundColor", &MapBakeSettings::highGroundColor);
    t.Field("waterColor", &MapBakeSettings::waterColor);
    t.Field("waterLevel", &MapBakeSettings::waterLevel);
    t.Field("flatSurfaceHeight", &MapBakeSettings::flatSurfaceHeight);
    t.Field("obstacleColor", &MapBakeSettings::obstacleColor);
    t.Field("outsideColor", &MapBakeSettings::outsideColor);
}

BakedMap BakeMapBackground(engine::World& world, const MapBakeSettings& settings,
                           std::optional<glm::vec2> near) {
    const engine::Terrain* terrain = ChooseTerrain(world, near);
    const std::vector<Footprint> footprints = StaticFootprints(world, settings);
    BakedMap baked;
    baked.area = ChooseArea(terrain, footprints, settings.margin);
    const MapArea& area = baked.area;

    const float perMetre = std::isfinite(settings.pixelsPerMetre) && settings.pixelsPerMetre > 0
                               ? settings.pixelsPerMetre
                               : 1.0f;
    // At least 16, because std::clamp needs its low bound no greater than its high one. At 2
    // pixels per metre 100 m gives 200 pixels; a side cut to the limit has a scale of its own, so
    // later conversions use width and height, not perMetre.
    const int limit = std::max(16, settings.maxTextureSize);
    const auto pixelsFor = [&](float metres) {
        return std::clamp(static_cast<int>(std::ceil(metres * perMetre)), 16, limit);
    };
    const int width = pixelsFor(area.size.x);
    const int height = pixelsFor(area.size.y);
    baked.texture = std::make_shared<engine::UiTexture>(width, height);
    engine::UiTexture& texture = *baked.texture;

    // Adds half a pixel to sample at pixel centres: with 200 pixels over 100 m, x = 0 lies 0.25 m
    // in from the west edge.
    const auto worldAt = [&](int x, int y) {
        return area.UvToWorld({(static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                               (static_cast<float>(y) + 0.5f) / static_cast<float>(height)});
    };

    // Ground.
    float lowest = 0;
    float highest = 1;
    if (terrain) {
        const auto& heights = terrain->Heights();
        const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
        // Turns stored heights into world heights: a first sample of 2 found at world height 12
        // gives a base of 10.
        const float base = terrain->SamplePoint(0, 0).y - heights.front();
        lowest = base + *lo;
        // The 0.01 keeps highest - lowest from being 0 on level ground, where it is divided by
        // below.
        highest = std::max(base + *hi, lowest + 0.01f);
    }
    const glm::vec3 sun = glm::normalize(glm::vec3(-1.0f, 1.6f, 1.0f));  // from the north-west
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const glm::vec3 p = worldAt(x, y);
            engine::Color ground = settings.lowGroundColor;
            if (terrain) {
                const float h = terrain->HeightAt(p.x, p.z);
                const float t = std::clamp((h - lowest) / (highest - lowest), 0.0f, 1.0f);
                const float slope = glm::dot(terrain->NormalAt(p.x, p.z), sun);
                // Level ground has a slope of about 0.75 and so a factor of 1.02; a face turned
                // straight to the sun gets 1.12, and one turned away goes darker.
                ground = Shade(Mix(settings.lowGroundColor, settings.highGroundColor, t),
                               0.72f + 0.4f * slope);
                if (h < settings.waterLevel) ground = settings.waterColor;
            }
            texture.SetPixel(x, y, ground);
        }
    }

    // Footprints, lowest first, each over the pixels of its own bounds only.
    std::vector<std::uint8_t> covered(static_cast<std::size_t>(width) * height, 0);
    const auto toPixelX = [&](float wx) {
        return (wx - area.min.x) / area.size.x * static_cast<float>(width);
    };
    const auto toPixelY = [&](float wz) {
        return (1 - (wz - area.min.y) / area.size.y) * static_cast<float>(height);
    };
    for (const Footprint& f : footprints) {
        // Rows run south, so the northern bound f.max.y gives the first row. A footprint wholly
        // off the map leaves a start beyond its end and paints nothing.
        const int x0 = std::max(0, static_cast<int>(std::floor(toPixelX(f.min.x))));
        const int x1 = std::min(width - 1, static_cast<int>(std::ceil(toPixelX(f.max.x))));
        const int y0 = std::max(0, static_cast<int>(std::floor(toPixelY(f.max.y))));
        const int y1 = std::min(height - 1, static_cast<int>(std::ceil(toPixelY(f.min.y))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const glm::vec3 p = worldAt(x, y);
                if (!Covers(f.shape, {p.x, p.z})) continue;
                texture.SetPixel(x, y, f.solid ? Shade(f.color, 1.08f) : f.color);
                // The footprint painted last decides, so a flat surface lying above a solid one
                // clears the mark and gets no rim there.
                covered[static_cast<std::size_t>(y) * width + x] = f.solid ? 1 : 0;
            }
        }
    }
    // A dark rim where a footprint meets open ground.
    const auto isCovered = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height &&
               covered[static_cast<std::size_t>(y) * width + x] != 0;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!isCovered(x, y)) continue;
            // Reads covered, which this pass leaves unchanged, so darkening one pixel cannot
            // affect its neighbours. Solids that touch get no line between them.
            if (isCovered(x - 1, y) && isCovered(x + 1, y) && isCovered(x, y - 1) &&
                isCovered(x, y + 1)) {
                continue;
            }
            texture.SetPixel(x, y, Shade(texture.GetPixel(x, y), 0.45f));
        }
    }

    // The outermost ring repeats beyond the texture's edge, so a map that shows past the baked
    // area shows the outside colour there.
    for (int x = 0; x < width; ++x) {
        texture.SetPixel(x, 0, settings.outsideColor);
        texture.SetPixel(x, height - 1, settings.outsideColor);
    }
    for (int y = 0; y < height; ++y) {
        texture.SetPixel(0, y, settings.outsideColor);
        texture.SetPixel(width - 1, y, settings.outsideColor);
    }
    texture.MarkChanged();
    return baked;
}

}  // namespace kits
