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
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y &&
           outer.min.z <= inner.min.z && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y && inner.max.z <= outer.max.z;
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
        const float here = 2.0f * combined;            // a new parent of this node and the leaf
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
        index = Balance(index);
        Node& node = nodes_[index];
        const Node& c1 = nodes_[node.child1];
        const Node& c2 = nodes_[node.child2];
        node.height = 1 + std::max(c1.height, c2.height);
        node.box = detail::Union(c1.box, c2.box);
        index = node.parent;
    }
}

// Rotates the taller grandchild up when the two subtrees of `a` differ in height by more than
// one (an AVL rotation); returns the node now standing where `a` stood.
int32_t DynamicTree::Balance(int32_t iA) {
    Node& a = nodes_[iA];
    if (a.IsLeaf() || a.height < 2) return iA;
    const int32_t iB = a.child1, iC = a.child2;
    const int32_t balance = nodes_[iC].height - nodes_[iB].height;
    if (balance == 0 || std::abs(balance) == 1) return iA;

    // Lift the taller child (`up`) above `a`; its taller child stays with it, the other moves
    // down under `a` in place of `up`.
    const bool rightHeavy = balance > 1;
    const int32_t iUp = rightHeavy ? iC : iB;
    const int32_t iOther = rightHeavy ? iB : iC;
    Node& up = nodes_[iUp];
    const int32_t iF = up.child1, iG = up.child2;

    up.child1 = iA;
    up.parent = a.parent;
    a.parent = iUp;
    if (up.parent == kNull) {
        root_ = iUp;
    } else if (nodes_[up.parent].child1 == iA) {
        nodes_[up.parent].child1 = iUp;
    } else {
        nodes_[up.parent].child2 = iUp;
    }

    const bool keepF = nodes_[iF].height > nodes_[iG].height;
    const int32_t iKeep = keepF ? iF : iG;
    const int32_t iMove = keepF ? iG : iF;
    up.child2 = iKeep;
    if (rightHeavy) {
        a.child2 = iMove;
    } else {
        a.child1 = iMove;
    }
    nodes_[iMove].parent = iA;
    a.box = detail::Union(nodes_[iOther].box, nodes_[iMove].box);
    a.height = 1 + std::max(nodes_[iOther].height, nodes_[iMove].height);
    up.box = detail::Union(a.box, nodes_[iKeep].box);
    up.height = 1 + std::max(a.height, nodes_[iKeep].height);
    return iUp;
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
