#include "frontend/mesh_data.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace frontend {
namespace {

struct MeshCase {
    const char* name;
    engine::PrimitiveMesh mesh;
    glm::vec3 size;  // bounding box edge lengths
};

class MeshDataTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshDataTest, HasTheEditorPrimitiveSizeAndSoundTriangles) {
    const MeshData m = MakeMesh(GetParam().mesh);
    ASSERT_FALSE(m.vertices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    glm::vec3 lo(1e9f);
    glm::vec3 hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(hi[axis] - lo[axis], GetParam().size[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(hi[axis] + lo[axis], 0, 1e-4f) << "centred, axis " << axis;
    }
    for (std::uint16_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    // Normals point away from the centre (the sides a camera outside sees).
    for (const MeshVertex& v : m.vertices) {
        if (glm::length(v.position) > 1e-3f) {
            EXPECT_GE(glm::dot(v.normal, v.position), -1e-4f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshDataTest,
    ::testing::Values(MeshCase{"Cube", engine::PrimitiveMesh::Cube, {1, 1, 1}},
                      MeshCase{"Sphere", engine::PrimitiveMesh::Sphere, {1, 1, 1}},
                      MeshCase{"Capsule", engine::PrimitiveMesh::Capsule, {1, 2, 1}},
                      MeshCase{"Cylinder", engine::PrimitiveMesh::Cylinder, {1, 2, 1}},
                      MeshCase{"Plane", engine::PrimitiveMesh::Plane, {10, 0, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace frontend
