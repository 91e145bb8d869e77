/*
 * Checks how a square grid of ground heights is cut into patches of triangles for drawing. Most
 * checks use a plane tilted along x, where the height, texture coordinate and normal of a vertex
 * can be worked out from its position alone, whichever patch it is in. One test pins the diagonal
 * along which a cell is split, and the last covers grids too small to hold a cell.
 */
#include "frontend/terrain_mesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

namespace frontend {
namespace {

// A plane tilted along x: height = 0.5 * x, on a 9 × 9 grid over 16 × 8 metres.
std::vector<float> Slope(int resolution, glm::vec2 extent) {
    std::vector<float> heights;
    // Rows of x follow each other along z, so a sample sits at iz × resolution + ix. With 9
    // samples over 16 m the last of a row is 0.5 × 8 × 16 / 8 = 8.
    for (int iz = 0; iz < resolution; ++iz) {
        for (int ix = 0; ix < resolution; ++ix) {
            heights.push_back(0.5f * ix * extent.x / static_cast<float>(resolution - 1));
        }
    }
    return heights;
}

TEST(TerrainMeshTest, PatchesCoverTheGridWithItsHeightsAndTiledUvs) {
    // The sides differ in length, so mixing up x and z would show in the checks below.
    const glm::vec2 extent{16, 8};
    const std::vector<float> heights = Slope(9, extent);
    const auto patches = BuildTerrainPatches(heights, 9, extent, 4, 3);
    // 8 cells per side in patches of 3: 3 + 3 + 2 each way.
    ASSERT_EQ(patches.size(), 9u);
    size_t triangles = 0;
    for (const TerrainPatch& patch : patches) {
        triangles += patch.mesh.indices.size() / 3;
        for (const MeshVertex& v : patch.mesh.vertices) {
            EXPECT_NEAR(v.position.y, 0.5f * v.position.x, 1e-4f);
            // The texture repeats 4 times across the whole terrain, not per patch: x = 4 of 16
            // gives 1 and the far edge gives 4.
            EXPECT_NEAR(v.uv.x, v.position.x / extent.x * 4, 1e-4f);
            EXPECT_NEAR(v.uv.y, v.position.z / extent.y * 4, 1e-4f);
            EXPECT_LE(glm::distance(v.position, patch.bounds.centre), patch.bounds.radius + 1e-4f);
        }
        // Indices count from the start of their own patch.
        for (std::uint16_t i : patch.mesh.indices) ASSERT_LT(i, patch.mesh.vertices.size());
    }
    // 8 × 8 cells of two triangles make 128. A cell lost or drawn twice where patches meet would
    // change the sum.
    EXPECT_EQ(triangles, 8u * 8u * 2u);
}

TEST(TerrainMeshTest, NormalsFollowTheSlopeEvenAtTheBorderAndTrianglesFaceUp) {
    const glm::vec2 extent{16, 8};
    const auto patches = BuildTerrainPatches(Slope(9, extent), 9, extent, 1, 4);
    // A height of 0.5 × x rises 0.5 per metre, so the normal leans back along x by the same
    // amount.
    const glm::vec3 expected = glm::normalize(glm::vec3(-0.5f, 1, 0));
    for (const TerrainPatch& patch : patches) {
        for (const MeshVertex& v : patch.mesh.vertices) {
            // For unit vectors the dot product is 1 only when they agree. At the border a sample
            // has a neighbour on one side only, and a slope still divided by two steps would come
            // out half as steep.
            EXPECT_NEAR(glm::dot(v.normal, expected), 1, 1e-4f)
                << v.position.x << "," << v.position.z;
        }
        const auto& m = patch.mesh;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const glm::vec3 a = m.vertices[m.indices[t]].position;
            const glm::vec3 b = m.vertices[m.indices[t + 1]].position;
            const glm::vec3 c = m.vertices[m.indices[t + 2]].position;
            EXPECT_GT(glm::cross(b - a, c - a).y, 0) << "seen from above, counter-clockwise";
        }
    }
}

// The drawn surface must be the one the physics and navigation stand on: each cell splits
// along its diagonal from (ix, iz) to (ix + 1, iz + 1).
TEST(TerrainMeshTest, CellsSplitAlongTheSameDiagonalAsTheGroundQueries) {
    const std::vector<float> heights{0, 0, 0, 1};  // one cell, its (1, 1) corner raised
    const auto patches = BuildTerrainPatches(heights, 2, {1, 1}, 1);
    ASSERT_EQ(patches.size(), 1u);
    const auto& m = patches[0].mesh;
    // Two triangles, so the loop below can index six entries without a further check.
    ASSERT_EQ(m.indices.size(), 6u);
    for (size_t t = 0; t < 6; t += 3) {
        bool hasLow = false, hasHigh = false;
        for (size_t k = 0; k < 3; ++k) {
            const glm::vec3 p = m.vertices[m.indices[t + k]].position;
            hasLow |= p.x == 0 && p.z == 0;
            hasHigh |= p.x == 1 && p.z == 1;
        }
        // With this split both triangles rise to the raised corner and the middle of the cell is
        // at 0.5. Split the other way, the middle would be at 0, and things standing on the ground
        // would not match what is drawn.
        EXPECT_TRUE(hasLow && hasHigh) << "triangle " << t / 3 << " does not share the diagonal";
    }
}

TEST(TerrainMeshTest, TooFewSamplesBuildNothing) {
    // With 0 or 1 samples a side there is no cell, and the spacing, which divides by resolution -
    // 1, has no meaning.
    EXPECT_TRUE(BuildTerrainPatches({}, 0, {10, 10}, 1).empty());
    EXPECT_TRUE(BuildTerrainPatches({1}, 1, {10, 10}, 1).empty());
    // A resolution of 2 needs four heights, so going on with three would read past the end.
    EXPECT_TRUE(BuildTerrainPatches({0, 0, 0}, 2, {10, 10}, 1).empty())
        << "fewer heights than 2 × 2";
}

}  // namespace
}  // namespace frontend
