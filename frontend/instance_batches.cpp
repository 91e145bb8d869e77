/*
 * Gathers drawn copies and groups those with equal keys, so each group can be drawn as one
 * instanced batch. The order is Clear, Add for each copy, then Build, which fills instances_ and
 * batches_ from items_.
 */
#include "frontend/instance_batches.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace frontend {

// Build sorts with this but splits batches with ==, so both must agree on when keys are equal, or
// copies could land in the wrong batch.
bool BatchKey::operator<(const BatchKey& o) const {
    return std::tie(mesh, texture, textureOffset.x, textureOffset.y, textureScale.x, textureScale.y,
                    smoothness, metallic) < std::tie(o.mesh, o.texture, o.textureOffset.x,
                                                     o.textureOffset.y, o.textureScale.x,
                                                     o.textureScale.y, o.smoothness, o.metallic);
}

void InstanceBatches::Clear() {
    items_.clear();
    instances_.clear();
    batches_.clear();
}

void InstanceBatches::Add(const BatchKey& key, const glm::mat4& model, const glm::vec4& color) {
    items_.push_back({key, {model, color}});
}

void InstanceBatches::Build() {
    order_.resize(items_.size());
    std::iota(order_.begin(), order_.end(), 0u);
    // Ties keep the scene's order, so copies stay put inside their batch from frame to frame
    // (std::stable_sort would allocate a buffer every frame).
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
        const BatchKey& ka = items_[a].key;
        const BatchKey& kb = items_[b].key;
        if (ka < kb) return true;
        if (kb < ka) return false;
        return a < b;
    });
    instances_.clear();
    batches_.clear();
    // Equal keys are now neighbours, so a new batch starts only where the key changes. Keys A, B,
    // A are visited as 0, 2, 1 and give A from 0 with count 2 and B from 2 with count 1.
    for (std::uint32_t index : order_) {
        const Item& item = items_[index];
        if (batches_.empty() || !(batches_.back().key == item.key)) {
            batches_.push_back({item.key, static_cast<std::uint32_t>(instances_.size()), 0});
        }
        instances_.push_back(item.instance);
        ++batches_.back().count;
    }
}

}  // namespace frontend
