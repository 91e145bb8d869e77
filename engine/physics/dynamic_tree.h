// A bounding-volume hierarchy of boxes kept between steps, in the manner of Box2D's dynamic
// tree: leaves hold a fattened box around an item so small moves leave the tree untouched;
// insertion picks the sibling that grows the tree's surface least and rotations keep the boxes
// tight, so box and ray queries visit what is near them, not the whole world.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/shapes.h"

namespace engine {

class DynamicTree {
  public:
    static constexpr int32_t kNull = -1;

    // A leaf for `item` whose box is `tight` grown by `margin`; returns its id.
    int32_t Insert(const Aabb& tight, float margin, uint32_t item);
    void Remove(int32_t leaf);
    // Refits the leaf when `tight` is no longer inside its fat box: the new fat box is grown by
    // `margin` and stretched along `displacement` (where it is heading). True when refitted.
    bool Move(int32_t leaf, const Aabb& tight, float margin, glm::vec3 displacement);

    const Aabb& FatBox(int32_t leaf) const { return nodes_[leaf].box; }
    uint32_t Item(int32_t leaf) const { return nodes_[leaf].item; }
    void SetItem(int32_t leaf, uint32_t item) { nodes_[leaf].item = item; }
    bool Empty() const { return root_ == kNull; }
    int Height() const { return root_ == kNull ? 0 : nodes_[root_].height; }

    // Calls visit(item) for every leaf whose fat box meets `box`; visit returns false to stop.
    template <class Visit>
    void Query(const Aabb& box, Visit&& visit) const;

    // Walks the leaves whose fat box the segment origin + direction * t, t in [0, maxDistance],
    // meets. visit(item, reach) returns the new reach: smaller to shorten the ray (nearest-hit
    // searches), the same to go on, negative to stop. `inflate` grows every box first, for
    // swept spheres and capsules.
    template <class Visit>
    void Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, glm::vec3 inflate,
                 Visit&& visit) const;

    // Calls visit(itemA, itemB) once for every pair of leaves whose fat boxes meet: within this
    // tree, or one leaf of this tree with one of `other`. Walking two subtrees at once keeps a
    // whole step's pair search to one pass over the nodes, where a query per leaf would walk
    // the top of the tree again for each.
    template <class Visit>
    void ForEachPair(Visit&& visit) const;
    template <class Visit>
    void ForEachPairWith(const DynamicTree& other, Visit&& visit) const;

    // Checks parent links, heights and that each box holds its children; for tests.
    bool Valid() const;

  private:
    struct Node {
        Aabb box;
        int32_t parent = kNull;  // also the free-list link of an unused node
        int32_t child1 = kNull;
        int32_t child2 = kNull;
        int32_t height = 0;  // 0 for a leaf, -1 for an unused node
        uint32_t item = 0;
        bool IsLeaf() const { return child1 == kNull; }
    };
    // Deeper than any tree of the colliders a world holds gets (a walk needs height + 1).
    static constexpr int kStackSize = 1024;

    template <class Visit>
    void PairsBetween(const DynamicTree& other, int32_t a, int32_t b, Visit& visit) const;

    int32_t Allocate();
    void Free(int32_t node);
    void InsertLeaf(int32_t leaf);
    void RemoveLeaf(int32_t leaf);
    void Rotate(int32_t a);
    void RefitUpward(int32_t node);
    bool ValidNode(int32_t node, int32_t parent) const;

    std::vector<Node> nodes_;
    int32_t root_ = kNull;
    int32_t free_ = kNull;
};

namespace detail {

// The same test as Aabb::Overlaps without early exits: a tree walk meets boxes in no order the
// branch predictor could learn, and six compares cost less than one mispredicted jump.
inline bool BoxesMeet(const Aabb& a, const Aabb& b) {
    return (a.min.x <= b.max.x) & (b.min.x <= a.max.x) & (a.min.y <= b.max.y) &
           (b.min.y <= a.max.y) & (a.min.z <= b.max.z) & (b.min.z <= a.max.z);
}

inline Aabb Union(const Aabb& a, const Aabb& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

// Slab test of the segment against the box; true when they meet within [0, reach].
inline bool SegmentMeetsBox(glm::vec3 origin, glm::vec3 inverse, float reach, const Aabb& box) {
    float enter = 0.0f, leave = reach;
    for (int i = 0; i < 3; ++i) {
        float t1 = (box.min[i] - origin[i]) * inverse[i];
        float t2 = (box.max[i] - origin[i]) * inverse[i];
        // An axis the ray runs along gives NaN when it starts on a face; count that as inside.
        if (t1 != t1 || t2 != t2) {
            if (origin[i] < box.min[i] || origin[i] > box.max[i]) return false;
            continue;
        }
        if (t1 > t2) std::swap(t1, t2);
        enter = enter > t1 ? enter : t1;
        leave = leave < t2 ? leave : t2;
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace detail

template <class Visit>
void DynamicTree::Query(const Aabb& box, Visit&& visit) const {
    if (root_ == kNull) return;
    int32_t stack[kStackSize];
    int count = 0;
    stack[count++] = root_;
    while (count > 0) {
        const Node& node = nodes_[stack[--count]];
        if (!detail::BoxesMeet(node.box, box)) continue;
        if (node.IsLeaf()) {
            if (!visit(node.item)) return;
        } else if (count + 2 <= kStackSize) {
            stack[count++] = node.child1;
            stack[count++] = node.child2;
        }
    }
}

// Walks the pairs of a node of this tree and a node of `other`, opening the larger box first.
template <class Visit>
void DynamicTree::PairsBetween(const DynamicTree& other, int32_t a, int32_t b, Visit& visit) const {
    struct Pair {
        int32_t a, b;
    };
    Pair stack[kStackSize];
    int count = 0;
    stack[count++] = {a, b};
    while (count > 0) {
        const Pair p = stack[--count];
        const Node& na = nodes_[p.a];
        const Node& nb = other.nodes_[p.b];
        if (!detail::BoxesMeet(na.box, nb.box)) continue;
        if (na.IsLeaf() && nb.IsLeaf()) {
            visit(na.item, nb.item);
            continue;
        }
        if (count + 2 > kStackSize) continue;
        const glm::vec3 da = na.box.max - na.box.min, db = nb.box.max - nb.box.min;
        const bool openB = na.IsLeaf() || (!nb.IsLeaf() && da.x * da.y * da.z < db.x * db.y * db.z);
        if (openB) {
            stack[count++] = {p.a, nb.child1};
            stack[count++] = {p.a, nb.child2};
        } else {
            stack[count++] = {na.child1, p.b};
            stack[count++] = {na.child2, p.b};
        }
    }
}

template <class Visit>
void DynamicTree::ForEachPair(Visit&& visit) const {
    if (root_ == kNull) return;
    // Every pair of leaves meets first under the node where their paths split: there, it is a
    // pair of that node's two children.
    int32_t stack[kStackSize];
    int count = 0;
    stack[count++] = root_;
    while (count > 0) {
        const Node& node = nodes_[stack[--count]];
        if (node.IsLeaf()) continue;
        PairsBetween(*this, node.child1, node.child2, visit);
        if (count + 2 > kStackSize) continue;
        stack[count++] = node.child1;
        stack[count++] = node.child2;
    }
}

template <class Visit>
void DynamicTree::ForEachPairWith(const DynamicTree& other, Visit&& visit) const {
    if (root_ == kNull || other.root_ == kNull) return;
    PairsBetween(other, root_, other.root_, visit);
}

template <class Visit>
void DynamicTree::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                          glm::vec3 inflate, Visit&& visit) const {
    if (root_ == kNull) return;
    // Infinite components of the inverse are what the slab test wants for axis-aligned rays.
    const glm::vec3 inverse = 1.0f / direction;
    float reach = maxDistance;
    int32_t stack[kStackSize];
    int count = 0;
    stack[count++] = root_;
    while (count > 0) {
        const Node& node = nodes_[stack[--count]];
        const Aabb box{node.box.min - inflate, node.box.max + inflate};
        if (!detail::SegmentMeetsBox(origin, inverse, reach, box)) continue;
        if (node.IsLeaf()) {
            const float next = visit(node.item, reach);
            if (next < 0.0f) return;
            reach = next;
        } else if (count + 2 <= kStackSize) {
            stack[count++] = node.child1;
            stack[count++] = node.child2;
        }
    }
}

}  // namespace engine
