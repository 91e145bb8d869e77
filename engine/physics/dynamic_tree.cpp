#include "engine/physics/dynamic_tree.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Half the surface area: the chance a random query meets the box, up to a constant.
float Area(const Aabb& b) {
    glm::vec3 d = b.max - b.min;
    return d.x * d.y + d.y * d.z + d.z * d.x;
}

bool Contains(const Aabb& outer, const Aabb& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.min.z <= inner.min.z &&
           inner.max.x <= outer.max.x && inner.max.y <= outer.max.y && inner.max.z <= outer.max.z;
}

}  // namespace

int32_t DynamicTree::Allocate() {
    if (free_ == kNull) {
        nodes_.emplace_back();
        return static_cast<int32_t>(nodes_.size() - 1);
    }
    int32_t node = free_;
    free_ = nodes_[node].parent;
    nodes_[node] = Node{};
    return node;
}

void DynamicTree::Free(int32_t node) {
    nodes_[node].parent = free_;
    nodes_[node].height = -1;
    free_ = node;
}

int32_t DynamicTree::Insert(const Aabb& tight, float margin, uint32_t item) {
    int32_t leaf = Allocate();
    nodes_[leaf].box = tight.Expanded(margin);
    nodes_[leaf].item = item;
    InsertLeaf(leaf);
    return leaf;
}

void DynamicTree::Remove(int32_t leaf) {
    RemoveLeaf(leaf);
    Free(leaf);
}

bool DynamicTree::Move(int32_t leaf, const Aabb& tight, float margin, glm::vec3 displacement) {
    if (Contains(nodes_[leaf].box, tight)) return false;
    RemoveLeaf(leaf);
    Aabb fat = tight.Expanded(margin);
    // Stretch toward where it is going, so steady motion refits every few steps, not each one.
    fat.min += glm::min(displacement, glm::vec3(0.0f));
    fat.max += glm::max(displacement, glm::vec3(0.0f));
    nodes_[leaf].box = fat;
    InsertLeaf(leaf);
    return true;
}

void DynamicTree::InsertLeaf(int32_t leaf) {
    if (root_ == kNull) {
        root_ = leaf;
        nodes_[leaf].parent = kNull;
        return;
    }
    // Descend toward the sibling whose union with the leaf adds the least area to the tree.
    const Aabb leafBox = nodes_[leaf].box;
    int32_t index = root_;
    while (!nodes_[index].IsLeaf()) {
        const Node& node = nodes_[index];
        const float area = Area(node.box);
        const float combined = Area(detail::Union(node.box, leafBox));
        const float here = 2.0f * combined;                // a new parent of this node and the leaf
        const float inherited = 2.0f * (combined - area);  // growth every child pays
        auto descendCost = [&](int32_t child) {
            const Aabb grown = detail::Union(leafBox, nodes_[child].box);
            float cost = Area(grown) + inherited;
            if (!nodes_[child].IsLeaf()) cost -= Area(nodes_[child].box);
            return cost;
        };
        const float cost1 = descendCost(node.child1);
        const float cost2 = descendCost(node.child2);
        if (here < cost1 && here < cost2) break;
        index = cost1 < cost2 ? node.child1 : node.child2;
    }

    const int32_t sibling = index;
    const int32_t oldParent = nodes_[sibling].parent;
    const int32_t newParent = Allocate();
    nodes_[newParent].parent = oldParent;
    nodes_[newParent].box = detail::Union(leafBox, nodes_[sibling].box);
    nodes_[newParent].height = nodes_[sibling].height + 1;
    nodes_[newParent].child1 = sibling;
    nodes_[newParent].child2 = leaf;
    nodes_[sibling].parent = newParent;
    nodes_[leaf].parent = newParent;
    if (oldParent == kNull) {
        root_ = newParent;
    } else if (nodes_[oldParent].child1 == sibling) {
        nodes_[oldParent].child1 = newParent;
    } else {
        nodes_[oldParent].child2 = newParent;
    }
    RefitUpward(nodes_[leaf].parent);
}

void DynamicTree::RemoveLeaf(int32_t leaf) {
    if (leaf == root_) {
        root_ = kNull;
        return;
    }
    const int32_t parent = nodes_[leaf].parent;
    const int32_t grandParent = nodes_[parent].parent;
    const int32_t sibling =
        nodes_[parent].child1 == leaf ? nodes_[parent].child2 : nodes_[parent].child1;
    if (grandParent == kNull) {
        root_ = sibling;
        nodes_[sibling].parent = kNull;
        Free(parent);
        return;
    }
    if (nodes_[grandParent].child1 == parent) {
        nodes_[grandParent].child1 = sibling;
    } else {
        nodes_[grandParent].child2 = sibling;
    }
    nodes_[sibling].parent = grandParent;
    Free(parent);
    RefitUpward(grandParent);
}

void DynamicTree::RefitUpward(int32_t index) {
    while (index != kNull) {
        Rotate(index);
        Node& node = nodes_[index];
        const Node& c1 = nodes_[node.child1];
        const Node& c2 = nodes_[node.child2];
        node.height = 1 + std::max(c1.height, c2.height);
        node.box = detail::Union(c1.box, c2.box);
        index = node.parent;
    }
}

// Swaps a child of `a` with a grandchild under its other child when that shrinks the other
// child's box (a tree rotation in the manner of Box2D v3): it keeps boxes tight, which is what
// queries pay for, where balancing by height alone can drag a huge box (a floor) deep down and
// make every query walk the whole way to it.
void DynamicTree::Rotate(int32_t iA) {
    Node& a = nodes_[iA];
    if (a.height < 2) return;
    const int32_t iB = a.child1, iC = a.child2;
    struct Option {
        int32_t up;        // grandchild that rises to be a child of `a`
        int32_t down;      // child of `a` that sinks in its place
        int32_t receiver;  // the other child, which now holds `down`
        float gain;        // how much the receiver's area shrinks
    };
    Option best{kNull, kNull, kNull, 0.0f};
    auto consider = [&](int32_t down, int32_t receiver) {
        const Node& r = nodes_[receiver];
        if (r.IsLeaf()) return;
        const float area = Area(r.box);
        const float keep2 = Area(detail::Union(nodes_[down].box, nodes_[r.child2].box));
        const float keep1 = Area(detail::Union(nodes_[down].box, nodes_[r.child1].box));
        if (area - keep2 > best.gain) best = {r.child1, down, receiver, area - keep2};
        if (area - keep1 > best.gain) best = {r.child2, down, receiver, area - keep1};
    };
    consider(iB, iC);
    consider(iC, iB);
    if (best.up == kNull) return;

    Node& receiver = nodes_[best.receiver];
    const int32_t stays = receiver.child1 == best.up ? receiver.child2 : receiver.child1;
    if (receiver.child1 == best.up) {
        receiver.child1 = best.down;
    } else {
        receiver.child2 = best.down;
    }
    if (a.child1 == best.down) {
        a.child1 = best.up;
    } else {
        a.child2 = best.up;
    }
    nodes_[best.down].parent = best.receiver;
    nodes_[best.up].parent = iA;
    receiver.box = detail::Union(nodes_[best.down].box, nodes_[stays].box);
    receiver.height = 1 + std::max(nodes_[best.down].height, nodes_[stays].height);
}

bool DynamicTree::ValidNode(int32_t index, int32_t parent) const {
    const Node& node = nodes_[index];
    if (node.parent != parent || node.height < 0) return false;
    if (node.IsLeaf()) return node.height == 0 && node.child2 == kNull;
    const Node& c1 = nodes_[node.child1];
    const Node& c2 = nodes_[node.child2];
    if (node.height != 1 + std::max(c1.height, c2.height)) return false;
    if (!Contains(node.box, c1.box) || !Contains(node.box, c2.box)) return false;
    return ValidNode(node.child1, index) && ValidNode(node.child2, index);
}

bool DynamicTree::Valid() const {
    return root_ == kNull || ValidNode(root_, kNull);
}

}  // namespace engine
