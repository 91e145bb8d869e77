#include "frontend/mesh_data.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace frontend {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void AddFace(MeshData& m, glm::vec3 normal, glm::vec3 u, glm::vec3 v) {
    const auto base = static_cast<std::uint16_t>(m.vertices.size());
    const glm::vec3 centre = normal * 0.5f;
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const float su[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
    const float sv[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
    for (int i = 0; i < 4; ++i)
        m.vertices.push_back({centre + u * su[i] + v * sv[i], normal, uvs[i]});
    m.indices.insert(m.indices.end(), {base, std::uint16_t(base + 1), std::uint16_t(base + 2), base,
                                       std::uint16_t(base + 2), std::uint16_t(base + 3)});
}

MeshData Cube() {
    MeshData m;
    AddFace(m, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    AddFace(m, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    AddFace(m, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
    AddFace(m, {0, -1, 0}, {1, 0, 0}, {0, 0, -1});
    AddFace(m, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0});
    AddFace(m, {0, 0, -1}, {1, 0, 0}, {0, 1, 0});
    return m;
}

// Rings of a surface of revolution around y: each ring a height, a radius and the normal's
// (radial, vertical) parts.
struct Ring {
    float y;
    float radius;
    float normalRadial;
    float normalY;
};

void AddRevolution(MeshData& m, const std::vector<Ring>& rings, int slices) {
    const auto base = static_cast<std::uint16_t>(m.vertices.size());
    for (size_t r = 0; r < rings.size(); ++r) {
        for (int s = 0; s <= slices; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(slices);
            const glm::vec3 dir{std::cos(a), 0, std::sin(a)};
            const Ring& ring = rings[r];
            m.vertices.push_back(
                {dir * ring.radius + glm::vec3(0, ring.y, 0),
                 glm::normalize(dir * ring.normalRadial + glm::vec3(0, ring.normalY, 0)),
                 {static_cast<float>(s) / static_cast<float>(slices),
                  static_cast<float>(r) / static_cast<float>(rings.size() - 1)}});
        }
    }
    const int row = slices + 1;
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int s = 0; s < slices; ++s) {
            const auto a = static_cast<std::uint16_t>(base + r * row + s);
            const auto b = static_cast<std::uint16_t>(a + row);
            m.indices.insert(m.indices.end(), {a, b, std::uint16_t(a + 1), std::uint16_t(a + 1), b,
                                               std::uint16_t(b + 1)});
        }
    }
}

// A hemisphere's rings, bottom to top; `up` picks the upper or the lower one.
void AddCap(std::vector<Ring>& rings, float centreY, float radius, bool up, int stacks) {
    for (int i = 0; i <= stacks; ++i) {
        const float t = static_cast<float>(up ? i : stacks - i) / static_cast<float>(stacks);
        const float polar = t * kPi / 2;  // 0 at the equator, pi/2 at the pole
        const float sign = up ? 1.0f : -1.0f;
        rings.push_back({centreY + sign * radius * std::sin(polar), radius * std::cos(polar),
                         std::cos(polar), sign * std::sin(polar)});
    }
}

void AddDisc(MeshData& m, float y, float radius, bool up, int slices) {
    const auto centre = static_cast<std::uint16_t>(m.vertices.size());
    const glm::vec3 normal{0, up ? 1.0f : -1.0f, 0};
    m.vertices.push_back({{0, y, 0}, normal, {0.5f, 0.5f}});
    for (int s = 0; s <= slices; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(slices);
        m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)},
                              normal,
                              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    for (int s = 0; s < slices; ++s) {
        m.indices.insert(m.indices.end(),
                         {centre, std::uint16_t(centre + 1 + s), std::uint16_t(centre + 2 + s)});
    }
}

}  // namespace

MeshData MakeMesh(engine::PrimitiveMesh mesh) {
    constexpr int kSlices = 24;
    constexpr int kStacks = 8;
    MeshData m;
    switch (mesh) {
        case engine::PrimitiveMesh::Cube:
            return Cube();
        case engine::PrimitiveMesh::Sphere: {
            std::vector<Ring> rings;
            AddCap(rings, 0, 0.5f, false, kStacks);
            rings.pop_back();  // the equator is the upper cap's first ring
            AddCap(rings, 0, 0.5f, true, kStacks);
            AddRevolution(m, rings, kSlices);
            return m;
        }
        case engine::PrimitiveMesh::Capsule: {
            std::vector<Ring> rings;
            AddCap(rings, -0.5f, 0.5f, false, kStacks);
            AddCap(rings, 0.5f, 0.5f, true, kStacks);
            AddRevolution(m, rings, kSlices);
            return m;
        }
        case engine::PrimitiveMesh::Cylinder:
            AddRevolution(m, {{-1, 0.5f, 1, 0}, {1, 0.5f, 1, 0}}, kSlices);
            AddDisc(m, 1, 0.5f, true, kSlices);
            AddDisc(m, -1, 0.5f, false, kSlices);
            return m;
        case engine::PrimitiveMesh::Plane:
            m.vertices = {{{-5, 0, -5}, {0, 1, 0}, {0, 0}},
                          {{5, 0, -5}, {0, 1, 0}, {1, 0}},
                          {{5, 0, 5}, {0, 1, 0}, {1, 1}},
                          {{-5, 0, 5}, {0, 1, 0}, {0, 1}}};
            m.indices = {0, 1, 2, 0, 2, 3};
            return m;
        case engine::PrimitiveMesh::Cone:
        case engine::PrimitiveMesh::Wedge:
        case engine::PrimitiveMesh::RoundedBox:
            break;  // shapes of their own come with the lit renderer; a cube stands in
    }
    return Cube();
}

}  // namespace frontend
