/*
 * Compares a dynamic tree with plain loops over the same leaves. The fixture tests insert random
 * boxes, keep the handles Insert returns, and work out the expected items from FatBox, the
 * enlarged box the tree stores, rather than from the box passed in. Both sides are put in sorted
 * order before comparing, so the order in which the tree visits leaves does not matter. Tree and
 * handle list have to change together, or the expected results are wrong. Two small tests cover
 * the segment test and an empty tree.
 */
#include "engine/physics/dynamic_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace engine {
namespace {

// A tree and the same leaves kept in a plain list, changed together and compared.
class DynamicTreeTest : public testing::Test {
  protected:
    // The fixed seed repeats the same draws on each run; adding a draw anywhere changes the boxes
    // that follow it.
    std::mt19937 rng{5};
    DynamicTree tree;
    // Slot i must hold the handle of item i, so leaves are pushed in the order of the item numbers
    // given to Insert. A removed leaf keeps its slot, set to kNull.
    std::vector<int32_t> leaves;  // by item

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    Aabb RandomBox() {
        // Braces evaluate the draws left to right, where a parenthesised call would leave their
        // order to the compiler.
        glm::vec3 p{Uniform(-50, 50), Uniform(-5, 5), Uniform(-50, 50)};
        glm::vec3 s{Uniform(0.1f, 4), Uniform(0.1f, 4), Uniform(0.1f, 4)};
        return {p, p + s};
    }

    std::vector<uint32_t> Found(const Aabb& box) const {
        std::vector<uint32_t> out;
        // Returning true lets the query go on to further leaves.
        tree.Query(box, [&](uint32_t item) {
            out.push_back(item);
            return true;
        });
        std::sort(out.begin(), out.end());
        return out;
    }
    // Tests the fat boxes, as the tree does; tight boxes would miss items that the tree rightly
    // reports. The kNull check comes first so that FatBox is not asked about a removed leaf.
    std::vector<uint32_t> Expected(const Aabb& box) const {
        std::vector<uint32_t> out;
        for (uint32_t item = 0; item < leaves.size(); ++item)
            if (leaves[item] != DynamicTree::kNull && tree.FatBox(leaves[item]).Overlaps(box))
                out.push_back(item);
        return out;
    }
    void ExpectQueriesMatch() {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(tree.Valid());
        for (int i = 0; i < 50; ++i) {
            Aabb probe = RandomBox().Expanded(Uniform(0, 5));
            ASSERT_EQ(Found(probe), Expected(probe));
        }
    }
};

TEST_F(DynamicTreeTest, BoxQueriesFindExactlyTheLeavesTheyMeetThroughEveryChange) {
    // A floor far larger than everything else, which a poorly kept tree drags down to the leaves.
    leaves.push_back(tree.Insert({{-60, -6, -60}, {60, -5, 60}}, 0.0f, 0));
    for (uint32_t i = 1; i < 500; ++i) leaves.push_back(tree.Insert(RandomBox(), 0.1f, i));
    ExpectQueriesMatch();
    // A balanced binary tree of 500 leaves is about 9 levels high, while one grown into a chain
    // would approach 500, so 40 leaves slack without hiding a chain.
    EXPECT_LT(tree.Height(), 40);

    for (uint32_t i = 1; i < 500; i += 2) {
        // Adding and subtracting 0.1 below takes off the margin given at Insert, which leaves the
        // tight box. A step of 0.05 in x then stays within the fat box, while 0.15 sticks out by
        // 0.05 and must refit. The copy keeps the old box in hand while Move changes the leaf.
        const Aabb old = tree.FatBox(leaves[i]);
        const glm::vec3 step{Uniform(-2, 2), 0, Uniform(-2, 2)};
        const bool refitted =
            tree.Move(leaves[i], {old.min + 0.1f + step, old.max - 0.1f + step}, 0.1f, step);
        // A small move stays inside the fat box; only moves that leave it touch the tree.
        EXPECT_EQ(refitted, glm::length(step) > 0.0f &&
                                !(std::abs(step.x) <= 0.1f && std::abs(step.z) <= 0.1f));
    }
    ExpectQueriesMatch();

    // Starts at 0, so the big floor goes too.
    for (uint32_t i = 0; i < 500; i += 3) {
        tree.Remove(leaves[i]);
        leaves[i] = DynamicTree::kNull;
    }
    ExpectQueriesMatch();
    // Numbering goes on from 500 because removed items keep their slots, so item and index still
    // agree.
    for (uint32_t i = 500; i < 700; ++i) leaves.push_back(tree.Insert(RandomBox(), 0.1f, i));
    ExpectQueriesMatch();
}

TEST_F(DynamicTreeTest, RaysVisitTheLeavesAlongThemAndStopWhereTheVisitSays) {
    for (uint32_t i = 0; i < 300; ++i) leaves.push_back(tree.Insert(RandomBox(), 0.0f, i));
    for (int r = 0; r < 50; ++r) {
        const glm::vec3 origin{Uniform(-50, 50), Uniform(-5, 5), Uniform(-50, 50)};
        const glm::vec3 dir =
            glm::normalize(glm::vec3{Uniform(-1, 1), Uniform(-0.1f, 0.1f), Uniform(-1, 1)});
        std::vector<uint32_t> seen;
        // Handing back the reach unchanged keeps the ray at full length, so it visits each leaf
        // along it.
        tree.Raycast(origin, dir, 40.0f, glm::vec3(0.0f), [&](uint32_t item, float reach) {
            seen.push_back(item);
            return reach;
        });
        std::sort(seen.begin(), seen.end());
        std::vector<uint32_t> expected;
        for (uint32_t item = 0; item < leaves.size(); ++item)
            if (detail::SegmentMeetsBox(origin, 1.0f / dir, 40.0f, tree.FatBox(leaves[item])))
                expected.push_back(item);
        ASSERT_EQ(seen, expected);

        int visits = 0;
        // A negative result ends the walk, so a ray that meets several leaves still makes one
        // visit.
        tree.Raycast(origin, dir, 40.0f, glm::vec3(0.0f), [&](uint32_t, float) {
            ++visits;
            return -1.0f;
        });
        EXPECT_EQ(visits, expected.empty() ? 0 : 1);
    }
}

TEST_F(DynamicTreeTest, PairWalksFindEveryMeetingPairOnce) {
    for (uint32_t i = 0; i < 300; ++i) leaves.push_back(tree.Insert(RandomBox(), 0.1f, i));
    DynamicTree others;
    std::vector<int32_t> otherLeaves;
    otherLeaves.push_back(others.Insert({{-60, -6, -60}, {60, -4, 60}}, 0.0f, 0));  // a floor
    for (uint32_t i = 1; i < 200; ++i) otherLeaves.push_back(others.Insert(RandomBox(), 0.0f, i));

    std::vector<std::pair<uint32_t, uint32_t>> within, across;
    // A pair may come in either order, so the smaller item goes first. Duplicates are kept, and a
    // pair reported twice fails the comparison.
    tree.ForEachPair(
        [&](uint32_t a, uint32_t b) { within.emplace_back(std::min(a, b), std::max(a, b)); });
    // Not reordered: a belongs to tree and b to others, and both number their items from 0.
    tree.ForEachPairWith(others, [&](uint32_t a, uint32_t b) { across.emplace_back(a, b); });
    std::sort(within.begin(), within.end());
    std::sort(across.begin(), across.end());

    std::vector<std::pair<uint32_t, uint32_t>> expectWithin, expectAcross;
    for (uint32_t a = 0; a < leaves.size(); ++a) {
        for (uint32_t b = a + 1; b < leaves.size(); ++b)
            if (tree.FatBox(leaves[a]).Overlaps(tree.FatBox(leaves[b])))
                expectWithin.emplace_back(a, b);
        for (uint32_t b = 0; b < otherLeaves.size(); ++b)
            if (tree.FatBox(leaves[a]).Overlaps(others.FatBox(otherLeaves[b])))
                expectAcross.emplace_back(a, b);
    }
    ASSERT_FALSE(expectWithin.empty());
    EXPECT_EQ(within, expectWithin);
    EXPECT_EQ(across, expectAcross);
}

TEST(DynamicTreeRayTest, AxisAlignedRaysStartingOnAFaceStillMeetTheBox) {
    const Aabb box{{0, 0, 0}, {1, 1, 1}};
    const glm::vec3 along{1, 0, 0};
    // The inverse direction is infinite in y and z, and an origin on the y = 0 face makes 0 times
    // infinity, a NaN that the test must not take for a miss.
    EXPECT_TRUE(detail::SegmentMeetsBox({-1, 0, 0.5f}, 1.0f / along, 5, box));  // on the y = 0 face
    EXPECT_FALSE(detail::SegmentMeetsBox({-1, 1.5f, 0.5f}, 1.0f / along, 5, box));
    EXPECT_FALSE(detail::SegmentMeetsBox({-1, 0.5f, 0.5f}, 1.0f / along, 0.5f, box));  // too short
}

TEST(DynamicTreeEmptyTest, QueriesOnAnEmptyTreeFindNothing) {
    DynamicTree tree;
    int visits = 0;
    // The comma counts the visit and still returns the value the visitor owes.
    tree.Query({{-1, -1, -1}, {1, 1, 1}}, [&](uint32_t) { return ++visits, true; });
    tree.Raycast({0, 0, 0}, {1, 0, 0}, 10, glm::vec3(0),
                 [&](uint32_t, float r) { return ++visits, r; });
    EXPECT_EQ(visits, 0);
    EXPECT_TRUE(tree.Valid());
    int32_t only = tree.Insert({{0, 0, 0}, {1, 1, 1}}, 0, 7);
    tree.Remove(only);
    EXPECT_TRUE(tree.Empty());
}

}  // namespace
}  // namespace engine
