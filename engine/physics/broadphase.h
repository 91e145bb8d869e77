#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/shapes.h"

namespace engine {

struct ProxyPair {
    uint32_t a = 0;  // indices into the bounds given to FindPairs, a < b
    uint32_t b = 0;
    bool operator==(const ProxyPair&) const = default;
};

// Uniform-grid broadphase rebuilt from scratch each call: every box goes into the cells it
// covers, so only boxes sharing a cell are compared and the cost grows with the number of boxes
// rather than its square. The cell size follows the typical box size. Boxes much larger than a
// cell (floors, long walls) are kept aside and compared with everything.
class Broadphase {
  public:
    // Appends each pair of overlapping boxes exactly once. Boxes with non-finite corners are
    // ignored. The buffers are reused between calls, so steady-state calls do not allocate.
    void FindPairs(std::span<const Aabb> bounds, std::vector<ProxyPair>& out);

  private:
    struct Entry {
        uint64_t cell;
        uint32_t index;
        uint32_t bucket;
        Aabb box;  // a copy, so the pair loop reads memory in order
    };
    void GroupByBucket();

    std::vector<Entry> entries_;
    std::vector<Entry> grouped_;
    std::vector<uint32_t> bucketStart_;
    std::vector<uint32_t> large_;
    std::vector<float> sizes_;
};

}  // namespace engine
