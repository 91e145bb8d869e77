// A heightfield ground: a square grid of height samples over the object's local x / z plane,
// drawn by the frontend with its own material, collided with by the physics queries and walked
// on by navigation. The object's world position is the grid's corner (minimum x and z); its
// rotation and scale are ignored, so every system reads heights the same way.
//
// Heights come from a greyscale PGM image under assets/ (`heightImage`, 8 or 16 bits, resampled
// to `resolution`) or, without one, from layered Perlin noise. They are built once, on Awake,
// and again on Rebuild after a field changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

class Terrain : public Component {
  public:
    // x and z: the extent in metres; y: the height of a full-white sample (or of noise at 1).
    glm::vec3 size{100, 10, 100};
    // Samples per side (at least 2); the grid has (resolution - 1)^2 cells.
    int resolution = 129;
    std::string heightImage;  // path under assets/; empty for noise
    // Noise: frequency in cycles per metre, octaves each of double frequency and half weight,
    // and a shift of the noise field so two terrains of one scene differ.
    float noiseFrequency = 0.02f;
    int noiseOctaves = 4;
    glm::vec3 noiseOffset{0, 0, 0};
    Material material;
    // Repeats of the material's texture across the whole terrain.
    float textureTiling = 20;

    static void Reflect(TypeBuilder<Terrain>& t);

    void Awake() override;
    // Re-reads the fields and rebuilds the heights (logs and falls back to noise when the image
    // cannot be read).
    void Rebuild();

    int Resolution() const { return resolution_; }
    // Local heights in metres, row by row: index = iz * Resolution() + ix.
    const std::vector<float>& Heights() const { return heights_; }
    // Bumped on every rebuild, so renderers and the physics index know to refresh.
    uint64_t Revision() const { return revision_; }
    // World position of one sample.
    glm::vec3 SamplePoint(int ix, int iz) const;
    // Whether (x, z) in world space lies over the grid.
    bool Covers(float x, float z) const;
    // Ground height at a world (x, z), interpolated across the two triangles of its cell (the
    // same triangles the physics and navigation use); the nearest edge value outside the grid.
    float HeightAt(float x, float z) const;
    // Upward unit normal of the triangle under (x, z).
    glm::vec3 NormalAt(float x, float z) const;
    // The triangles of cells that meet the world-space box [min, max] in x and z, as world
    // vertices (three per triangle, counter-clockwise seen from above) appended to `out`. Each
    // cell splits along its diagonal from (ix, iz) to (ix + 1, iz + 1).
    void CollectTriangles(glm::vec3 min, glm::vec3 max, std::vector<glm::vec3>& out) const;

  private:
    bool LoadImageHeights();
    void NoiseHeights();
    glm::vec3 Origin() const;
    float Sample(int ix, int iz) const { return heights_[static_cast<size_t>(iz) * resolution_ + ix]; }

    std::vector<float> heights_;
    int resolution_ = 0;
    uint64_t revision_ = 0;
};

}  // namespace engine
