/*
 * Gathers the static surroundings of a loading scene for navigation. GatherNavGeometry sends a
 * Gatherer depth first through the active objects: solid static colliders become outward-facing
 * triangles through AppendShapeTriangles, terrains are listed whole, and the bounds grow around
 * both. The first enabled NavMeshSettings met on the walk supplies the settings.
 */
#include "engine/navigation/nav_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/terrain_collider.h"
#include "engine/terrain/terrain.h"

namespace engine {

namespace {

// Facets of spheres and capsules: coarse, as agents keep a radius off them anyway.
constexpr int kRoundSegments = 12;
// Latitude steps per cap, 30 degrees each, so a cap has four rings counting its pole and its
// equator.
constexpr int kCapRings = 3;

// The first point replaces the box outright; merging it would keep whatever the box held before,
// such as the origin.
void Grow(Aabb& box, bool& first, glm::vec3 p) {
    if (first) {
        box = {p, p};
        first = false;
        return;
    }
    box.min = glm::min(box.min, p);
    box.max = glm::max(box.max, p);
}

void AppendBox(const Obb& box, std::vector<glm::vec3>& out) {
    for (int i = 0; i < 3; ++i) {
        // Cyclic order keeps the cross product pointing along axis i when the axes are
        // right-handed: for i = 1, j is 2 and k is 0, and z cross x is y. The opposite face needs
        // u and v swapped.
        const int j = (i + 1) % 3;
        const int k = (i + 2) % 3;
        for (float sign : {1.0f, -1.0f}) {
            const glm::vec3 n = box.axes[i] * (box.halfExtents[i] * sign);
            // cross(u, v) points along n, which makes both triangles face outward.
            glm::vec3 u = box.axes[j] * box.halfExtents[j];
            glm::vec3 v = box.axes[k] * box.halfExtents[k];
            if (sign < 0) std::swap(u, v);
            const glm::vec3 a = box.center + n - u - v;
            const glm::vec3 b = a + 2.0f * u;
            const glm::vec3 c = b + 2.0f * v;
            const glm::vec3 d = a + 2.0f * v;
            out.insert(out.end(), {a, b, c, a, c, d});
        }
    }
}

// A capsule from a to b (a sphere when they meet) as rings of points from the pole beyond a to
// the pole beyond b; the triangles between neighbouring rings are turned to face away from the
// axis.
void AppendRound(glm::vec3 a, glm::vec3 b, float radius, std::vector<glm::vec3>& out) {
    glm::vec3 axis = b - a;
    const float length = glm::length(axis);
    // A sphere has no direction of its own, so any axis will do, and dividing by its zero length
    // is avoided.
    axis = length > 1e-6f ? axis / length : glm::vec3(0, 1, 0);
    // The helper must not be nearly parallel to the axis, or the cross product shrinks towards
    // zero and cannot be normalized. An upright capsule therefore uses x.
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 e1 = glm::normalize(glm::cross(axis, helper));
    const glm::vec3 e2 = glm::cross(axis, e1);

    struct Ring {
        glm::vec3 center;
        float radius;
    };
    std::vector<Ring> rings;
    for (int r = 0; r <= kCapRings; ++r) {  // pole beyond a up to a's equator
        // For radius 1, r = 0 is the pole (distance 1 beyond a, ring radius 0), r = 1 is at 60
        // degrees (distance 0.87, ring radius 0.5) and r = 3 is the equator (distance 0, ring
        // radius 1).
        const float lat = glm::half_pi<float>() * (1 - static_cast<float>(r) / kCapRings);
        rings.push_back({a - axis * (radius * std::sin(lat)), radius * std::cos(lat)});
    }
    // The band between a's equator and b's equator forms the straight side. On a sphere the two
    // rings coincide, and emit drops the flat triangles between them.
    for (int r = 0; r <= kCapRings; ++r) {  // b's equator up to the pole beyond b
        const float lat = glm::half_pi<float>() * static_cast<float>(r) / kCapRings;
        rings.push_back({b + axis * (radius * std::sin(lat)), radius * std::cos(lat)});
    }
    auto point = [&](const Ring& ring, int s) {
        const float lon = glm::two_pi<float>() * static_cast<float>(s) / kRoundSegments;
        return ring.center + (e1 * std::cos(lon) + e2 * std::sin(lon)) * ring.radius;
    };
    auto emit = [&](glm::vec3 p, glm::vec3 q, glm::vec3 r) {
        const glm::vec3 normal = glm::cross(q - p, r - p);
        if (glm::dot(normal, normal) < 1e-12f) return;  // degenerate at the poles
        const glm::vec3 centroid = (p + q + r) / 3.0f;
        // Nearest point of the segment from a to b: beyond an end it is that end, so cap triangles
        // are judged from the cap's centre. A normal pointing towards it means the winding is
        // reversed.
        const float along = std::clamp(glm::dot(centroid - a, axis), 0.0f, length);
        if (glm::dot(normal, centroid - (a + axis * along)) < 0) std::swap(q, r);
        out.insert(out.end(), {p, q, r});
    };
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int s = 0; s < kRoundSegments; ++s) {
            const glm::vec3 p00 = point(rings[r], s), p01 = point(rings[r], s + 1);
            const glm::vec3 p10 = point(rings[r + 1], s), p11 = point(rings[r + 1], s + 1);
            // Two triangles per quad, split along p00 to p11. At a pole one ring is a single
            // point, so one of the two has no area and is dropped.
            emit(p00, p01, p11);
            emit(p00, p11, p10);
        }
    }
}

// State of one walk: `first` stays true until a point has entered the bounds, and `settings`
// points at a component of the scene, read when the walk is over.
struct Gatherer {
    NavGeometry geometry;
    bool first = true;
    const NavMeshSettings* settings = nullptr;

    void Visit(Object& object, bool active) {
        // Returning here leaves out the whole subtree, so children need only their own active flag
        // below.
        if (!active || object.IsDestroyed()) return;
        for (const auto& component : object.Components()) {
            if (!component->IsEnabled() || component->IsDestroyed()) continue;
            if (auto* collider = dynamic_cast<Collider*>(component.get())) {
                // A terrain's collider stands for the Terrain read below, triangle for triangle.
                if (collider->isTrigger || !collider->isStatic ||
                    dynamic_cast<TerrainCollider*>(collider) ||
                    (collider->layer != Layers::Default &&
                     collider->layer != Layers::Environment)) {
                    continue;
                }
                // An index, since appending may reallocate the vector; only the points added by
                // this collider are then measured.
                const size_t from = geometry.triangles.size();
                AppendShapeTriangles(collider->WorldShape(), geometry.triangles);
                for (size_t i = from; i < geometry.triangles.size(); ++i) {
                    Grow(geometry.bounds, first, geometry.triangles[i]);
                }
            } else if (auto* terrain = dynamic_cast<Terrain*>(component.get())) {
                AddTerrain(*terrain);
            } else if (auto* found = dynamic_cast<NavMeshSettings*>(component.get())) {
                if (!settings) settings = found;
            }
        }
        for (Object* child : object.Children()) Visit(*child, child->ActiveSelf());
    }

    void AddTerrain(Terrain& terrain) {
        // A scene still loading has not woken its terrains, so their heights are not made yet.
        if (terrain.Revision() == 0) terrain.Rebuild();
        const int n = terrain.Resolution();
        // Fewer than two samples a side span no area.
        if (n < 2) return;
        const auto [low, high] =
            std::minmax_element(terrain.Heights().begin(), terrain.Heights().end());
        const glm::vec3 corner = terrain.SamplePoint(0, 0);
        const glm::vec3 far = terrain.SamplePoint(n - 1, n - 1);
        // The corner's y less its own height is the level of height zero. With corner.y 12, first
        // height 2, lowest -1 and highest 5, that level is 10 and the bounds run from 9 to 15. Two
        // opposite corners cover the ground plan only while the grid runs along world x and z.
        Grow(geometry.bounds, first, {corner.x, corner.y - terrain.Heights()[0] + *low, corner.z});
        Grow(geometry.bounds, first, {far.x, corner.y - terrain.Heights()[0] + *high, far.z});
        geometry.terrains.emplace_back(&terrain);
    }
};

}  // namespace

// Appends to `out` without clearing it, three points per triangle. A shape of another kind adds
// nothing.
void AppendShapeTriangles(const Shape& shape, std::vector<glm::vec3>& out) {
    if (const auto* box = std::get_if<Obb>(&shape)) {
        AppendBox(*box, out);
    } else if (const auto* sphere = std::get_if<Sphere>(&shape)) {
        AppendRound(sphere->center, sphere->center, sphere->radius, out);
    } else if (const auto* capsule = std::get_if<Capsule>(&shape)) {
        AppendRound(capsule->a, capsule->b, capsule->radius, out);
    }
}

NavGeometry GatherNavGeometry(const LoadingScene& scene) {
    Gatherer gatherer;
    for (const LoadingScene::Root& root : scene.roots) {
        // A root's active flag comes from its entry in the loading scene, whereas children are
        // asked through ActiveSelf.
        if (root.object) gatherer.Visit(*root.object, root.active);
    }
    if (gatherer.settings) gatherer.geometry.settings = gatherer.settings->Settings();
    // A member of a local is not moved implicitly; without std::move the triangle list would be
    // copied.
    return std::move(gatherer.geometry);
}

}  // namespace engine
