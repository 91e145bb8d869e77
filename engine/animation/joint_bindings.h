// The joints an animator poses, found by name under its object and cached with their rest pose.
// The search does not enter objects that carry an animator of their own (a rider on a horse
// keeps his joints). The bindings go stale when a bound joint is destroyed or moved to another
// parent, and, while some name found nothing, when the tree changes at all (a cheap
// fingerprint of it), so a joint added later is picked up.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ref.h"

namespace engine {

class Object;
class Transform;

struct BoundJoint {
    std::string name;
    Ref<Object> object;              // empty when the tree has no joint of that name
    Transform* transform = nullptr;  // of `object`, null with it
    const Object* parent = nullptr;  // where it hung when bound
    glm::vec3 restPosition{0, 0, 0};
    glm::quat restRotation{1, 0, 0, 0};
};

class JointBindings {
  public:
    // Puts the joints bound so far back to their rest pose, then finds `names` under `root`.
    // `stopAt` says whether the search may enter an object (the root itself is always entered).
    void Bind(Object& root, const std::vector<std::string>& names,
              const std::function<bool(const Object&)>& stopAt);
    // Rest pose back on every joint still alive; the bindings stay.
    void RestoreRest();
    void Clear();

    // True when the joints should be looked up again (see above).
    bool Stale(const Object& root) const;

    const std::vector<BoundJoint>& Joints() const { return joints_; }
    // Index into Joints() of a name, -1 when not asked for.
    int IndexOf(std::string_view name) const;
    bool Bound() const { return bound_; }

  private:
    uint64_t Fingerprint(const Object& root) const;

    std::vector<BoundJoint> joints_;
    std::vector<const Object*> fenced_;  // objects with their own animator, not searched
    uint64_t fingerprint_ = 0;
    bool complete_ = false;  // every name found a joint
    bool bound_ = false;
};

}  // namespace engine
