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

}  // namespace

// A counting sort of the entries by a hash of their cell: linear, where sorting by cell would
// cost n log n. A bucket may hold several cells; the pair loop tells them apart. The tables are
// kept small (about one bucket per entry, 32-bit offsets) because with tens of thousands of
// colliders this pass is bound by cache misses.
void Broadphase::GroupByBucket() {
    int bits = 1;
    while ((size_t{1} << bits) < entries_.size()) ++bits;
    const size_t buckets = size_t{1} << bits;
    // Fibonacci hashing: the top bits of the product depend on every bit of the cell.
    const int shift = 64 - bits;
    for (Entry& e : entries_)
        e.bucket = static_cast<uint32_t>((e.cell * 0x9E3779B97F4A7C15ull) >> shift);

    // Counts become bucket ends; filling each bucket from its end leaves the starts behind.
    bucketStart_.assign(buckets + 1, 0);
    for (const Entry& e : entries_) ++bucketStart_[e.bucket];
    for (size_t b = 1; b <= buckets; ++b) bucketStart_[b] += bucketStart_[b - 1];
    grouped_.resize(entries_.size());
    for (size_t i = entries_.size(); i-- > 0;)
        grouped_[--bucketStart_[entries_[i].bucket]] = entries_[i];
}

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

    auto cellOf = [cell](float v) { return std::floor(static_cast<double>(v) / cell); };
    auto fits = [](double c) { return c >= -kCellLimit && c <= kCellLimit; };

    for (uint32_t index = 0; index < bounds.size(); ++index) {
        const Aabb& b = bounds[index];
        if (!IsFinite(b)) continue;
        double lo[3], hi[3];
        double cells = 1.0;
        bool inRange = true;
        for (int i = 0; i < 3; ++i) {
            lo[i] = cellOf(b.min[i]);
            hi[i] = cellOf(b.max[i]);
            cells *= hi[i] - lo[i] + 1.0;
            inRange = inRange && fits(lo[i]) && fits(hi[i]);
        }
        if (!inRange || cells > kMaxCellsPerBox) {
            large_.push_back(index);
            continue;
        }
        for (auto x = int64_t(lo[0]); x <= int64_t(hi[0]); ++x)
            for (auto y = int64_t(lo[1]); y <= int64_t(hi[1]); ++y)
                for (auto z = int64_t(lo[2]); z <= int64_t(hi[2]); ++z)
                    entries_.push_back({Pack(x, y, z), index, 0, b});
    }
    GroupByBucket();

    auto emit = [&out](uint32_t i, uint32_t j) { out.push_back({std::min(i, j), std::max(i, j)}); };

    // Boxes sharing several cells meet in each of them; the pair is reported only from the cell
    // holding the low corner of their common region.
    for (size_t bucket = 0; bucket + 1 < bucketStart_.size(); ++bucket) {
        const size_t start = bucketStart_[bucket], end = bucketStart_[bucket + 1];
        for (size_t p = start; p < end; ++p) {
            const Entry& ep = grouped_[p];
            const Aabb& bp = ep.box;
            for (size_t q = p + 1; q < end; ++q) {
                const Entry& eq = grouped_[q];
                if (eq.cell != ep.cell) continue;  // another cell hashed into this bucket
                const Aabb& bq = eq.box;
                if (!bp.Overlaps(bq)) continue;
                glm::vec3 corner = glm::max(bp.min, bq.min);
                uint64_t owner = Pack(int64_t(cellOf(corner.x)), int64_t(cellOf(corner.y)),
                                      int64_t(cellOf(corner.z)));
                if (owner != ep.cell) continue;
                emit(ep.index, eq.index);
            }
        }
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
