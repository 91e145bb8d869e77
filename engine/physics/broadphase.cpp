#include "engine/physics/broadphase.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Cells are packed into 21 bits per axis; anything reaching beyond that is treated as large.
constexpr int64_t kCellLimit = (1 << 20) - 1;
constexpr double kMaxCellsPerBox = 64.0;

bool IsFinite(const Aabb& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) &&
           std::isfinite(b.max.x) && std::isfinite(b.max.y) && std::isfinite(b.max.z);
}

uint64_t Pack(int64_t x, int64_t y, int64_t z) {
    auto bits = [](int64_t v) { return static_cast<uint64_t>(v + kCellLimit) & 0x1FFFFF; };
    return bits(x) << 42 | bits(y) << 21 | bits(z);
}

struct CellRange {
    int64_t lo[3];
    int64_t hi[3];
};

}  // namespace

void Broadphase::FindPairs(std::span<const Aabb> bounds, std::vector<ProxyPair>& out) {
    entries_.clear();
    large_.clear();
    sizes_.clear();
    for (const Aabb& b : bounds) {
        if (!IsFinite(b)) continue;
        glm::vec3 size = b.max - b.min;
        sizes_.push_back(std::max({size.x, size.y, size.z}));
    }
    if (sizes_.empty()) return;
    auto middle = sizes_.begin() + static_cast<long>(sizes_.size() / 2);
    std::nth_element(sizes_.begin(), middle, sizes_.end());
    const double cell = std::max(2.0 * *middle, 1e-3);

    auto rangeOf = [cell](const Aabb& b) {
        CellRange r;
        for (int i = 0; i < 3; ++i) {
            r.lo[i] = static_cast<int64_t>(std::floor(b.min[i] / cell));
            r.hi[i] = static_cast<int64_t>(std::floor(b.max[i] / cell));
        }
        return r;
    };
    auto fits = [](double v) { return v >= -kCellLimit && v <= kCellLimit; };

    for (uint32_t index = 0; index < bounds.size(); ++index) {
        const Aabb& b = bounds[index];
        if (!IsFinite(b)) continue;
        double cells = 1.0;
        bool inRange = true;
        for (int i = 0; i < 3; ++i) {
            double lo = std::floor(b.min[i] / cell), hi = std::floor(b.max[i] / cell);
            cells *= hi - lo + 1.0;
            inRange = inRange && fits(lo) && fits(hi);
        }
        if (!inRange || cells > kMaxCellsPerBox) {
            large_.push_back(index);
            continue;
        }
        CellRange r = rangeOf(b);
        for (int64_t x = r.lo[0]; x <= r.hi[0]; ++x)
            for (int64_t y = r.lo[1]; y <= r.hi[1]; ++y)
                for (int64_t z = r.lo[2]; z <= r.hi[2]; ++z)
                    entries_.push_back({Pack(x, y, z), index});
    }
    std::sort(entries_.begin(), entries_.end(), [](const Entry& l, const Entry& r) {
        return l.cell != r.cell ? l.cell < r.cell : l.index < r.index;
    });

    auto emit = [&out](uint32_t i, uint32_t j) { out.push_back({std::min(i, j), std::max(i, j)}); };

    // Boxes sharing several cells meet in each of them; the pair is reported only from the cell
    // holding the low corner of their common region.
    for (size_t start = 0; start < entries_.size();) {
        size_t end = start;
        while (end < entries_.size() && entries_[end].cell == entries_[start].cell) ++end;
        for (size_t p = start; p < end; ++p) {
            const Aabb& bp = bounds[entries_[p].index];
            for (size_t q = p + 1; q < end; ++q) {
                const Aabb& bq = bounds[entries_[q].index];
                if (!bp.Overlaps(bq)) continue;
                CellRange owner = rangeOf({glm::max(bp.min, bq.min), glm::max(bp.min, bq.min)});
                if (Pack(owner.lo[0], owner.lo[1], owner.lo[2]) != entries_[start].cell) continue;
                emit(entries_[p].index, entries_[q].index);
            }
        }
        start = end;
    }

    for (size_t k = 0; k < large_.size(); ++k) {
        uint32_t big = large_[k];
        for (uint32_t other = 0; other < bounds.size(); ++other) {
            if (other == big || !IsFinite(bounds[other])) continue;
            // Pairs of two large boxes are visited twice; keep the one seen from the lower index.
            bool otherLarge = std::binary_search(large_.begin(), large_.end(), other);
            if (otherLarge && other < big) continue;
            if (bounds[big].Overlaps(bounds[other])) emit(big, other);
        }
    }
}

}  // namespace engine
