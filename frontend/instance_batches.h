// Groups the frame's visible meshes into instanced draws: every copy of one mesh with one
// material look (texture, tiling, smoothness, metallic) becomes one draw call, each copy's model
// matrix and colour a row of the instance buffer. The vectors are kept between frames, so a
// steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace frontend {

// What may differ between copies of one draw call and what may not.
struct BatchKey {
    int mesh = 0;
    std::uint32_t texture = 0;  // GL texture name
    glm::vec2 textureOffset{0, 0};
    glm::vec2 textureScale{1, 1};
    float smoothness = 0;
    float metallic = 0;
    bool operator==(const BatchKey&) const = default;
    bool operator<(const BatchKey& o) const;
};

// One row of the instance buffer, as the vertex shader reads it.
struct InstanceData {
    glm::mat4 model{1};
    glm::vec4 color{1};
};

struct DrawBatch {
    BatchKey key;
    std::uint32_t first = 0;  // row of its first instance
    std::uint32_t count = 0;
};

class InstanceBatches {
  public:
    void Clear();
    void Add(const BatchKey& key, const glm::mat4& model, const glm::vec4& color);
    // Sorts what was added by key; instances of a batch end up in consecutive rows.
    void Build();

    const std::vector<InstanceData>& Instances() const { return instances_; }
    const std::vector<DrawBatch>& Batches() const { return batches_; }

  private:
    struct Item {
        BatchKey key;
        InstanceData instance;
    };
    std::vector<Item> items_;
    std::vector<std::uint32_t> order_;
    std::vector<InstanceData> instances_;
    std::vector<DrawBatch> batches_;
};

}  // namespace frontend
