/*
 * Cuts a height grid into patches, each with its own vertices, 16-bit indices and bounding sphere.
 * Two outer loops walk the cells in blocks; for each block the samples become vertices first, then
 * the cells become triangles that index them. Slopes are read from the whole grid, not from the
 * patch, so a sample on a seam gets the same normal in both patches.
 */
#include "frontend/terrain_mesh.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace frontend {

std::vector<TerrainPatch> BuildTerrainPatches(const std::vector<float>& heights, int resolution,
                                              glm::vec2 extent, float textureTiling,
                                              int patchCells) {
    std::vector<TerrainPatch> patches;
    if (resolution < 2 || heights.size() < static_cast<size_t>(resolution) * resolution) {
        return patches;
    }
    // 16-bit indices hold a patch of up to 255 × 255 cells.
    patchCells = std::clamp(patchCells, 1, 255);
    const int cells = resolution - 1;
    const glm::vec2 step = extent / static_cast<float>(cells);
    // Clamping lets the slope code ask for a neighbour beyond the border and get the edge sample
    // back.
    auto height = [&](int ix, int iz) {
        ix = std::clamp(ix, 0, cells);
        iz = std::clamp(iz, 0, cells);
        return heights[static_cast<size_t>(iz) * resolution + ix];
    };
    for (int pz = 0; pz < cells; pz += patchCells) {
        for (int px = 0; px < cells; px += patchCells) {
            // The last patch takes what remains: 100 cells in patches of 32 give 32, 32, 32 and 4.
            const int nx = std::min(patchCells, cells - px);
            const int nz = std::min(patchCells, cells - pz);
            TerrainPatch& patch = patches.emplace_back();
            MeshData& m = patch.mesh;
            m.vertices.reserve(static_cast<size_t>(nx + 1) * (nz + 1));
            glm::vec3 lo(1e30f), hi(-1e30f);
            // The end is inclusive because nx cells need nx + 1 samples; samples on a seam are
            // repeated in both patches.
            for (int iz = pz; iz <= pz + nz; ++iz) {
                for (int ix = px; ix <= px + nx; ++ix) {
                    const glm::vec3 position{ix * step.x, height(ix, iz), iz * step.y};
                    // Central differences (one-sided at the border) of the height field.
                    const float dx = (height(ix + 1, iz) - height(ix - 1, iz)) /
                                     (step.x * static_cast<float>(std::min(ix + 1, cells) -
                                                                  std::max(ix - 1, 0)));
                    const float dz = (height(ix, iz + 1) - height(ix, iz - 1)) /
                                     (step.y * static_cast<float>(std::min(iz + 1, cells) -
                                                                  std::max(iz - 1, 0)));
                    const glm::vec2 uv =
                        glm::vec2(ix, iz) / static_cast<float>(cells) * textureTiling;
                    m.vertices.push_back({position, glm::normalize(glm::vec3(-dx, 1, -dz)), uv});
                    lo = glm::min(lo, position);
                    hi = glm::max(hi, position);
                }
            }
            const int row = nx + 1;
            m.indices.reserve(static_cast<size_t>(nx) * nz * 6);
            for (int iz = 0; iz < nz; ++iz) {
                for (int ix = 0; ix < nx; ++ix) {
                    // Indices are local to the patch. At 255 cells a side the last vertex is 256 *
                    // 256 - 1 = 65535, which still fits.
                    const auto a = static_cast<std::uint16_t>(iz * row + ix);
                    const auto b = static_cast<std::uint16_t>(a + 1);
                    const auto d = static_cast<std::uint16_t>(a + row);
                    const auto c = static_cast<std::uint16_t>(d + 1);
                    // Both triangles share the diagonal a to c and wind so that their face normals
                    // point up (+y).
                    m.indices.insert(m.indices.end(), {a, c, b, a, d, c});
                }
            }
            // The sphere around the vertices' box: its middle, and half its diagonal as radius.
            patch.bounds = {(lo + hi) * 0.5f, glm::distance(lo, hi) * 0.5f};
        }
    }
    return patches;
}

}  // namespace frontend
