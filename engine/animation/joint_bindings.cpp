/*
 * Finds joints by name in one walk over the object tree, keeps a pointer and rest pose for each,
 * and later tells whether that result still holds. Bind fills the joint list, the fenced objects
 * and, if a name is missing, a fingerprint; Stale compares the live tree with these.
 */
#include "engine/animation/joint_bindings.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

void JointBindings::Bind(Object& root, const std::vector<std::string>& names,
                         const std::function<bool(const Object&)>& stopAt) {
    // Must come before the search: the rest pose is read from the live transforms, so a joint
    // still posed by a clip would have that pose recorded as its rest.
    RestoreRest();
    joints_.clear();
    fenced_.clear();
    for (const std::string& name : names) {
        BoundJoint joint;
        joint.name = name;
        joints_.push_back(std::move(joint));
    }
    // Breadth first, so the joint nearest the root wins when names repeat.
    std::vector<Object*> queue{&root};
    for (size_t i = 0; i < queue.size(); ++i) {
        Object* o = queue[i];
        if (o != &root && stopAt(*o)) {
            fenced_.push_back(o);
            continue;
        }
        if (o != &root) {
            for (BoundJoint& j : joints_) {
                // The first match keeps the slot. A name listed twice fills both entries with the
                // same object.
                if (!j.object && j.name == o->GetName()) {
                    j.object = o;
                    j.transform = &o->GetTransform();
                    j.parent = o->GetParent();
                    j.restPosition = j.transform->localPosition;
                    j.restRotation = j.transform->localRotation;
                }
            }
        }
        for (Object* child : o->Children()) queue.push_back(child);
    }
    complete_ = std::all_of(joints_.begin(), joints_.end(),
                            [](const BoundJoint& j) { return j.object.Get() != nullptr; });
    // Needs the finished fenced_ list, since the hash stops at those objects just as Stale's will.
    fingerprint_ = complete_ ? 0 : Fingerprint(root);
    bound_ = true;
}

void JointBindings::RestoreRest() {
    for (BoundJoint& j : joints_) {
        // Tests the Ref first because the raw transform pointer is not cleared when the object
        // dies.
        if (!j.object) continue;
        j.transform->localPosition = j.restPosition;
        j.transform->localRotation = j.restRotation;
    }
}

void JointBindings::Clear() {
    RestoreRest();
    joints_.clear();
    fenced_.clear();
    bound_ = false;
}

int JointBindings::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < joints_.size(); ++i) {
        if (joints_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

uint64_t JointBindings::Fingerprint(const Object& root) const {
    // Mixes every object's address and child count, depth first; no allocation.
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&](uint64_t v) { hash ^= v + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };
    struct Walker {
        const std::vector<const Object*>& fenced;
        decltype(mix)& m;
        void Visit(const Object& o) {
            m(reinterpret_cast<uintptr_t>(&o));
            if (std::find(fenced.begin(), fenced.end(), &o) != fenced.end()) return;
            m(o.Children().size());
            for (const Object* child : o.Children()) Visit(*child);
        }
    };
    Walker{fenced_, mix}.Visit(root);
    return hash;
}

bool JointBindings::Stale(const Object& root) const {
    if (!bound_) return true;
    for (const BoundJoint& j : joints_) {
        // A null transform means the name was never found, which the fingerprint covers; a set
        // transform with an empty Ref means the joint was destroyed.
        if (!j.transform) continue;
        const Object* o = j.object.Get();
        if (!o || o->GetParent() != j.parent) return true;
    }
    return !complete_ && Fingerprint(root) != fingerprint_;
}

}  // namespace engine
