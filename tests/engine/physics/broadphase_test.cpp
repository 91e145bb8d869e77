/*
 * Compares the pairs of overlapping boxes found by the broadphase with a plain test of all pairs,
 * then checks the inputs a grid handles badly: non-finite corners, huge coordinates and no boxes.
 * Pairs hold indexes into the input list.
 */
#include "engine/physics/broadphase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

namespace engine {
namespace {

// Makes the comparison independent of the order in which pairs are found. It doesn't swap a and b,
// so a pair reported as {3, 0} would still differ from {0, 3}.
std::vector<ProxyPair> Sorted(std::vector<ProxyPair> pairs) {
    std::sort(pairs.begin(), pairs.end(), [](const ProxyPair& l, const ProxyPair& r) {
        return l.a != r.a ? l.a < r.a : l.b < r.b;
    });
    return pairs;
}

// The loops produce pairs with i < j in ascending order, so the result needs no sorting.
std::vector<ProxyPair> BruteForce(const std::vector<Aabb>& boxes) {
    std::vector<ProxyPair> pairs;
    for (uint32_t i = 0; i < boxes.size(); ++i)
        for (uint32_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].Overlaps(boxes[j])) pairs.push_back({i, j});
    return pairs;
}

TEST(BroadphaseTest, FindsExactlyTheOverlappingPairsOnce) {
    // Mixed sizes so boxes span several cells, plus a floor and a wall far larger than a cell.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-20.0f, 20.0f), size(0.2f, 3.0f);
    std::vector<Aabb> boxes;
    for (int i = 0; i < 400; ++i) {
        // Heights are squeezed to -4 to 4, which crowds the boxes and yields more overlaps.
        glm::vec3 p{pos(rng), pos(rng) * 0.2f, pos(rng)};
        glm::vec3 s{size(rng), size(rng), size(rng)};
        boxes.push_back({p, p + s});
    }
    boxes.push_back({{-30, -1, -30}, {30, 0, 30}});
    boxes.push_back({{5, -5, -30}, {6, 5, 30}});

    Broadphase broadphase;
    std::vector<ProxyPair> found;
    broadphase.FindPairs(boxes, found);
    std::vector<ProxyPair> expected = BruteForce(boxes);
    // Without an overlap in the input, two empty lists would match and prove nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Sorted(found), expected);

    // Reused buffers give the same answer on the next call.
    found.clear();
    broadphase.FindPairs(boxes, found);
    EXPECT_EQ(Sorted(found), expected);
}

TEST(BroadphaseTest, SkipsBoxesWithNonFiniteCorners) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Aabb> boxes{{{0, 0, 0}, {1, 1, 1}},
                            {{0.5f, 0.5f, 0.5f}, {inf, 2, 2}},
                            {{nan, 0, 0}, {1, 1, 1}},
                            {{0.5f, 0, 0}, {2, 1, 1}}};
    Broadphase broadphase;
    std::vector<ProxyPair> found;
    broadphase.FindPairs(boxes, found);
    // Boxes 0 and 3 overlap for x from 0.5 to 1. The last box is still numbered 3, so skipped
    // boxes must not shift the indexes.
    EXPECT_EQ(found, (std::vector<ProxyPair>{{0, 3}}));
}

TEST(BroadphaseTest, FarApartCoordinatesDoNotAlias) {
    // Cells beyond the packed range go to the large list instead of wrapping onto near cells.
    std::vector<Aabb> boxes{{{0, 0, 0}, {1, 1, 1}},
                            {{1e9f, 0, 0}, {1e9f + 1, 1, 1}},
                            {{0.5f, 0.5f, 0.5f}, {1.5f, 1.5f, 1.5f}}};
    Broadphase broadphase;
    std::vector<ProxyPair> found;
    broadphase.FindPairs(boxes, found);
    // Only boxes 0 and 2 share space, from 0.5 to 1 on each axis.
    EXPECT_EQ(found, (std::vector<ProxyPair>{{0, 2}}));
}

TEST(BroadphaseTest, EmptyInputGivesNoPairs) {
    Broadphase broadphase;
    std::vector<ProxyPair> found;
    broadphase.FindPairs({}, found);
    EXPECT_TRUE(found.empty());
}

}  // namespace
}  // namespace engine
