#include "frontend/mesh_data.h"

#include <cmath>
#include <numbers>

#include <glm/common.hpp>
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
    m.indices.insert(m.indices.end(), {base, std::uint16_t(base + 2), std::uint16_t(base + 1), base,
                                       std::uint16_t(base + 3), std::uint16_t(base + 2)});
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
        const auto a = std::uint16_t(centre + 1 + s);
        const auto b = std::uint16_t(centre + 2 + s);
        if (up) {
            m.indices.insert(m.indices.end(), {centre, b, a});
        } else {
            m.indices.insert(m.indices.end(), {centre, a, b});
        }
    }
}

void AddTriangle(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub,
                 glm::vec2 uc) {
    const auto base = static_cast<std::uint16_t>(m.vertices.size());
    const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    m.vertices.insert(m.vertices.end(), {{a, normal, ua}, {b, normal, ub}, {c, normal, uc}});
    m.indices.insert(m.indices.end(), {base, std::uint16_t(base + 1), std::uint16_t(base + 2)});
}

void AddQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    AddTriangle(m, a, b, c, {0, 0}, {1, 0}, {1, 1});
    AddTriangle(m, a, c, d, {0, 0}, {1, 1}, {0, 1});
}

// The ramp: bottom, back wall, slope and the two triangular sides.
MeshData Wedge() {
    MeshData m;
    const float h = 0.5f;
    AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});
    AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});
    AddQuad(m, {-h, -h, -h}, {-h, h, h}, {h, h, h}, {h, -h, -h});
    AddTriangle(m, {h, -h, -h}, {h, h, h}, {h, -h, h}, {0, 0}, {1, 1}, {1, 0});
    AddTriangle(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {0, 0}, {1, 0}, {1, 1});
    return m;
}

// Each face is a grid whose outer rows bend around the edges: a point of the unit cube is
// pulled in to the inner box (the cube shrunk by the bevel on every side) and pushed back out
// along the line between them by the bevel radius. Rows at 0, 22.5 and 45 degrees of the
// bend (0 and 45 when coarse) meet the neighbouring face's rows exactly, so edges and corners
// are smooth.
MeshData RoundedBox(bool full) {
    constexpr float kBevel = 0.08f;
    const float bend = kBevel * (1 - std::tan(kPi / 8));
    // The coarse box bends each edge in one step, at 45 degrees.
    const std::vector<float> stops =
        full ? std::vector<float>{-0.5f,         -0.5f + bend, -0.5f + kBevel,
                                  0.5f - kBevel, 0.5f - bend,  0.5f}
             : std::vector<float>{-0.5f, -0.5f + kBevel, 0.5f - kBevel, 0.5f};
    const int kStops = static_cast<int>(stops.size());
    MeshData m;
    // The cube's faces, each with the two axes that span it.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    for (const auto& [n, u, v] : faces) {
        const auto base = static_cast<std::uint16_t>(m.vertices.size());
        for (int j = 0; j < kStops; ++j) {
            for (int i = 0; i < kStops; ++i) {
                const glm::vec3 p = n * 0.5f + u * stops[i] + v * stops[j];
                const glm::vec3 inner =
                    glm::clamp(p, glm::vec3(-0.5f + kBevel), glm::vec3(0.5f - kBevel));
                const glm::vec3 out = glm::normalize(p - inner);
                m.vertices.push_back(
                    {inner + out * kBevel, out, {stops[i] + 0.5f, stops[j] + 0.5f}});
            }
        }
        for (int j = 0; j + 1 < kStops; ++j) {
            for (int i = 0; i + 1 < kStops; ++i) {
                const auto a = static_cast<std::uint16_t>(base + j * kStops + i);
                const auto b = static_cast<std::uint16_t>(a + 1);
                const auto d = static_cast<std::uint16_t>(a + kStops);
                const auto c = static_cast<std::uint16_t>(d + 1);
                m.indices.insert(m.indices.end(), {a, c, b, a, d, c});
            }
        }
    }
    return m;
}

}  // namespace

MeshData MakeMesh(engine::PrimitiveMesh mesh, MeshDetail detail) {
    const bool full = detail == MeshDetail::Full;
    const int kSlices = full ? 24 : 12;  // multiples of 4 keep the full width on both axes
    const int kStacks = full ? 8 : 3;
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
            m.indices = {0, 2, 1, 0, 3, 2};
            return m;
        case engine::PrimitiveMesh::Cone:
            // The side's normal leans up by the slope: radius 0.5 over a height of 1.
            AddRevolution(m, {{-0.5f, 0.5f, 1, 0.5f}, {0.5f, 0, 1, 0.5f}}, kSlices);
            AddDisc(m, -0.5f, 0.5f, false, kSlices);
            return m;
        case engine::PrimitiveMesh::Wedge:
            return Wedge();
        case engine::PrimitiveMesh::RoundedBox:
            return RoundedBox(full);
    }
    return Cube();
}

}  // namespace frontend
