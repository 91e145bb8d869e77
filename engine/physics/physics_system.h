// Contact callbacks and spatial queries over the colliders of one world. There are no forces or
// bodies: colliders are where their objects put them, and every fixed step compares them all.
#pragma once

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/core/system.h"
#include "engine/physics/broadphase.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/shapes.h"

namespace engine {

class Collider;
class Object;

class PhysicsSystem : public System {
  public:
    // Shapes closer than this count as touching, so a character resting against a wall, which
    // the slide leaves exactly at the surface, is in contact with it.
    static constexpr float kContactOffset = 0.01f;

    ~PhysicsSystem() override;

    // Finds the overlapping pairs of enabled colliders on active objects and reports the pairs
    // that began or ended since the last step: OnTriggerEnter / OnTriggerExit when at least one
    // is a trigger, OnCollisionEnter / OnCollisionExit when both are solid, to the components of
    // both objects. Colliders on the same object never pair. A pair that ends because a side was
    // disabled, deactivated or destroyed ends silently.
    void FixedStep(World& world) override;

    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    // Nearest collider the ray enters within maxDistance. Rays starting inside a collider do not
    // see it. A zero or non-finite direction hits nothing.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                 bool includeTriggers = false) const;
    // Every collider the ray enters, nearest first.
    std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                       float maxDistance = kUnlimited,
                                       bool includeTriggers = false) const;
    // Nearest collider on the segment from `from` to `to`.
    bool Linecast(glm::vec3 from, glm::vec3 to, RaycastHit& hit,
                  bool includeTriggers = false) const;
    // Colliders touching the sphere, in no particular order.
    std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius,
                                         bool includeTriggers = false) const;

    // World shapes of the solid colliders whose bounds meet `region`, except those in the tree
    // of `ignored` (a character does not collide with itself or what it carries).
    void CollectSolidShapes(const Aabb& region, const Object& ignored,
                            std::vector<Shape>& out) const;

    // Colliders currently enabled on active objects.
    size_t ColliderCount() const { return colliders_.size(); }

  private:
    friend class Collider;

    struct Body {
        Shape shape;
        uint64_t id;
        const Object* object;
        bool trigger;
    };
    // Colliders are named by contact id, not by pointer: an id that is no longer registered
    // means the collider was switched off or destroyed since the contact began.
    struct Contact {
        uint64_t low;  // contact ids of the two colliders, low < high
        uint64_t high;
        bool trigger;
        bool operator<(const Contact& o) const {
            if (low != o.low) return low < o.low;
            if (high != o.high) return high < o.high;
            return trigger < o.trigger;
        }
    };
    enum class Change { Enter, Exit };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Gather();
    void FindContacts();
    bool StillTouchable(const Contact& contact) const;
    void Deliver(const Contact& contact, Change change) const;

    Collider* Registered(uint64_t contactId) const;

    std::vector<Collider*> colliders_;
    std::unordered_map<uint64_t, Collider*> byContactId_;
    uint64_t nextContactId_ = 0;

    // Per-step buffers, kept to avoid reallocating every step.
    std::vector<Body> bodies_;
    std::vector<Aabb> bounds_;
    std::vector<ProxyPair> candidates_;
    std::vector<Contact> current_;
    std::vector<Contact> previous_;
    Broadphase broadphase_;
};

}  // namespace engine
