/*
 * Holds the geometry that MakeMesh builds to rules a renderer relies on. The parameterised tests
 * put each listed shape through the same checks: size, centring, unit normals that point outward,
 * indices in range and winding. The other tests compare index counts between full and coarse
 * detail, and check the outlines particular to the cone, the wedge and the rounded box.
 */
#include "frontend/mesh_data.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace frontend {
namespace {

struct MeshCase {
    const char* name;
    engine::PrimitiveMesh mesh;
    glm::vec3 size;  // bounding box edge lengths
    // Last and with a default, so only the coarse cases have to name it.
    MeshDetail detail = MeshDetail::Full;
};

class MeshDataTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshDataTest, HasTheEditorPrimitiveSizeAndSoundTriangles) {
    const MeshData m = MakeMesh(GetParam().mesh, GetParam().detail);
    ASSERT_FALSE(m.vertices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // The bounds start inverted, so the first vertex replaces both of them on every axis.
    glm::vec3 lo(1e9f);
    glm::vec3 hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(hi[axis] - lo[axis], GetParam().size[axis], 1e-4f) << "axis " << axis;
        // Opposite bounds of a centred shape sum to zero: a capsule of height 2 runs from -1 to 1.
        EXPECT_NEAR(hi[axis] + lo[axis], 0, 1e-4f) << "centred, axis " << axis;
    }
    for (std::uint16_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    // Normals point away from the centre (the sides a camera outside sees).
    for (const MeshVertex& v : m.vertices) {
        // A vertex at the centre has no outward direction to compare with. The slightly negative
        // bound lets through normals at right angles to the position, as on a flat plane through
        // the origin.
        if (glm::length(v.position) > 1e-3f) {
            EXPECT_GE(glm::dot(v.normal, v.position), -1e-4f);
        }
    }
}

// Back faces are culled: a triangle wound the other way round would show a hole.
TEST_P(MeshDataTest, EveryTriangleWindsCounterClockwiseAroundItsOutwardNormal) {
    const MeshData m = MakeMesh(GetParam().mesh, GetParam().detail);
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const MeshVertex& a = m.vertices[m.indices[t]];
        const MeshVertex& b = m.vertices[m.indices[t + 1]];
        const MeshVertex& c = m.vertices[m.indices[t + 2]];
        // The cross product points to the side from which a, b, c run counter-clockwise, and its
        // length is twice the triangle's area.
        const glm::vec3 area = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(area) < 1e-6f) continue;  // the collapsed triangles at a pole
        // The sum of the corner normals stands for the facing of the whole triangle, so curved
        // shapes, whose corners point different ways, can be checked too.
        EXPECT_GT(glm::dot(area, a.normal + b.normal + c.normal), 0) << "triangle " << t / 3;
    }
}

TEST(MeshDetailTest, CoarseCurvedShapesHaveFarFewerTrianglesAndFlatOnesTheSame) {
    for (auto mesh : {engine::PrimitiveMesh::Sphere, engine::PrimitiveMesh::Capsule,
                      engine::PrimitiveMesh::Cylinder, engine::PrimitiveMesh::Cone,
                      engine::PrimitiveMesh::RoundedBox}) {
        // This asks for coarse to be at most half of full: with 600 full indices, 300 coarse ones
        // pass (600 < 601) and 301 fail (602).
        EXPECT_LT(MakeMesh(mesh, MeshDetail::Coarse).indices.size() * 2,
                  MakeMesh(mesh, MeshDetail::Full).indices.size() + 1)
            << static_cast<int>(mesh);
    }
    for (auto mesh : {engine::PrimitiveMesh::Cube, engine::PrimitiveMesh::Wedge,
                      engine::PrimitiveMesh::Plane}) {
        EXPECT_EQ(MakeMesh(mesh, MeshDetail::Coarse).indices.size(),
                  MakeMesh(mesh, MeshDetail::Full).indices.size());
    }
}

TEST(MeshShapeTest, TheConeNarrowsToItsPointAndTheWedgeRisesTowardPlusZ) {
    for (const MeshVertex& v : MakeMesh(engine::PrimitiveMesh::Cone).vertices) {
        const float radius = glm::length(glm::vec2(v.position.x, v.position.z));
        // The radius may be 0.5 at the base (y = -0.5), 0.25 at y = 0 and nothing at the tip (y =
        // 0.5).
        EXPECT_LE(radius, (0.5f - v.position.y) * 0.5f + 1e-4f) << "outside the cone's slope";
    }
    for (const MeshVertex& v : MakeMesh(engine::PrimitiveMesh::Wedge).vertices) {
        EXPECT_LE(v.position.y, v.position.z + 1e-4f) << "above the ramp";
    }
}

// The bevel keeps the box's faces flat in the middle and rounds only near the edges.
TEST(MeshShapeTest, TheRoundedBoxIsFlatInTheMiddleOfEachFace) {
    int flat = 0;
    for (const MeshVertex& v : MakeMesh(engine::PrimitiveMesh::RoundedBox).vertices) {
        const glm::vec3 a = glm::abs(v.position);
        // The shape is a core of half size 0.42 grown by a radius of 0.08, which together reach
        // 0.5. Whatever sticks out of the core may be at most 0.08 long in any direction: a sharp
        // corner at 0.5 on all three axes would stick out by about 0.139 and fail.
        EXPECT_LE(glm::length(glm::max(a - glm::vec3(0.42f), glm::vec3(0))), 0.08f + 1e-4f);
        if (glm::max(a.x, glm::max(a.y, a.z)) > 0.5f - 1e-4f) {
            ++flat;
            EXPECT_NEAR(glm::max(glm::abs(v.normal.x),
                                 glm::max(glm::abs(v.normal.y), glm::abs(v.normal.z))),
                        1, 1e-4f);
        }
    }
    // More than three vertices per face on average. Without this count the normal check above
    // would also pass if no vertex reached a face.
    EXPECT_GT(flat, 6 * 3);
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshDataTest,
    ::testing::Values(
        MeshCase{"Cube", engine::PrimitiveMesh::Cube, {1, 1, 1}},
        MeshCase{"Sphere", engine::PrimitiveMesh::Sphere, {1, 1, 1}},
        MeshCase{"Capsule", engine::PrimitiveMesh::Capsule, {1, 2, 1}},
        MeshCase{"Cylinder", engine::PrimitiveMesh::Cylinder, {1, 2, 1}},
        MeshCase{"Plane", engine::PrimitiveMesh::Plane, {10, 0, 10}},
        MeshCase{"Cone", engine::PrimitiveMesh::Cone, {1, 1, 1}},
        MeshCase{"Wedge", engine::PrimitiveMesh::Wedge, {1, 1, 1}},
        MeshCase{"RoundedBox", engine::PrimitiveMesh::RoundedBox, {1, 1, 1}},
        MeshCase{"CoarseSphere", engine::PrimitiveMesh::Sphere, {1, 1, 1}, MeshDetail::Coarse},
        MeshCase{"CoarseCapsule", engine::PrimitiveMesh::Capsule, {1, 2, 1}, MeshDetail::Coarse},
        MeshCase{"CoarseCone", engine::PrimitiveMesh::Cone, {1, 1, 1}, MeshDetail::Coarse},
        MeshCase{
            "CoarseRoundedBox", engine::PrimitiveMesh::RoundedBox, {1, 1, 1}, MeshDetail::Coarse}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace frontend
