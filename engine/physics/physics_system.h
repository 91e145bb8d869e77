// Contact callbacks and spatial queries over the colliders of one world. There are no forces or
// bodies: colliders are where their objects put them. Colliders live in two dynamic AABB trees
// kept between steps: static ones (and ground) in one that is built as they are enabled and never
// revisited, moving ones in another whose fattened boxes are refitted only when a collider leaves
// its box. Contacts and every query walk the trees, so their cost grows with what is near them.
#pragma once

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/system.h"
#include "engine/physics/dynamic_tree.h"
#include "engine/physics/layers.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/shapes.h"

namespace engine {

class Collider;
class Object;
class Terrain;

class PhysicsSystem : public System {
  public:
    // Shapes closer than this count as touching, so a character resting against a wall, which
    // the slide leaves exactly at the surface, is in contact with it.
    static constexpr float kContactOffset = 0.01f;
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    ~PhysicsSystem() override;

    // Finds the overlapping pairs of enabled colliders on active objects and reports the pairs
    // that began or ended since the last step: OnTriggerEnter / OnTriggerExit when at least one
    // is a trigger, OnCollisionEnter / OnCollisionExit when both are solid, to the components of
    // both objects. Colliders on the same object never pair, nor two static ones, nor two whose
    // masks do not both hold the other's layer. A pair that ends because a side was disabled,
    // deactivated or destroyed ends silently. Every moving collider is re-read here, whatever
    // changed its transform or its fields.
    void FixedStep(World& world) override;
    void OnComponentDestroyed(Component& component) override;

    // Every query sees colliders of the layers in `layerMask` only, triggers only when asked,
    // and moving colliders where their transforms are now (see Transform::ChangeStamp). Casts
    // and rays do not see what they start inside or touching. A zero or non-finite direction,
    // a negative range or radius finds nothing.

    // Nearest collider the ray enters within maxDistance.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                 bool includeTriggers = false, int layerMask = kAllLayers);
    // Every collider the ray enters, nearest first.
    std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                       float maxDistance = kUnlimited, bool includeTriggers = false,
                                       int layerMask = kAllLayers);
    // Nearest collider on the segment from `from` to `to`.
    bool Linecast(glm::vec3 from, glm::vec3 to, RaycastHit& hit, bool includeTriggers = false,
                  int layerMask = kAllLayers);
    // Nearest collider a sphere swept from `origin` along `direction` touches: `point` is where
    // it touches, `normal` points out of the collider, `distance` is how far the sphere went.
    bool SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit,
                    float maxDistance = kUnlimited, bool includeTriggers = false,
                    int layerMask = kAllLayers);
    std::vector<RaycastHit> SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                          float maxDistance = kUnlimited,
                                          bool includeTriggers = false, int layerMask = kAllLayers);
    // The same for a capsule whose core runs from point1 to point2.
    bool CapsuleCast(glm::vec3 point1, glm::vec3 point2, float radius, glm::vec3 direction,
                     RaycastHit& hit, float maxDistance = kUnlimited, bool includeTriggers = false,
                     int layerMask = kAllLayers);
    std::vector<RaycastHit> CapsuleCastAll(glm::vec3 point1, glm::vec3 point2, float radius,
                                           glm::vec3 direction, float maxDistance = kUnlimited,
                                           bool includeTriggers = false,
                                           int layerMask = kAllLayers);

    // Colliders touching the volume, in no particular order.
    std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius,
                                         bool includeTriggers = false, int layerMask = kAllLayers);
    std::vector<Collider*> OverlapBox(glm::vec3 center, glm::vec3 halfExtents,
                                      glm::quat rotation = glm::quat(1, 0, 0, 0),
                                      bool includeTriggers = false, int layerMask = kAllLayers);
    std::vector<Collider*> OverlapCapsule(glm::vec3 point1, glm::vec3 point2, float radius,
                                          bool includeTriggers = false, int layerMask = kAllLayers);

    // What blocks a character inside `region`: world shapes of the solid colliders of the
    // layers in `layerMask`, and the ground's faces, except those in the tree of `ignored` (a
    // character does not collide with itself or what it carries). Appends to both lists.
    void CollectSolids(const Aabb& region, const Object& ignored, int layerMask,
                       std::vector<Shape>& shapes, std::vector<Triangle>& ground);

    // After `moved` was moved by one transform change (a character's own step), refits the
    // colliders of its tree at once, so the next query needs no look at the others. Does
    // nothing when anything else changed too; the next query then catches up on everything.
    void FollowMoved(const Object& moved);

    // Colliders currently enabled on active objects.
    size_t ColliderCount() const { return bodies_.size(); }
    // Whether both trees are well formed and hold exactly the registered colliders; for tests.
    bool IndexValid() const;

  private:
    friend class Collider;

    // What the index keeps of one registered collider, at the collider's slot.
    struct Body {
        Collider* collider;
        // For a terrain collider, the heightfield its queries go to; while it has none (no
        // Terrain beside it), it stays out of the tree.
        const Terrain* ground;
        const Object* object;
        Shape shape;        // world shape when last fitted
        Aabb bounds;        // of `shape`
        uint64_t id;        // contact id
        uint64_t fittedAt;  // world transform-change count when last fitted
        uint64_t groundRevision;
        int32_t leaf;  // in the tree of its kind; kNull while its bounds are not finite
        bool isStatic;
        bool isGround;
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
    struct Filter {
        int layerMask;
        bool includeTriggers;
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    DynamicTree& TreeOf(const Body& body) { return body.isStatic ? static_ : moving_; }
    // Re-reads the body's shape and moves its leaf when it left its fat box.
    void Refit(Body& body);
    // Brings moving colliders whose transforms changed since the last look up to date, and
    // re-reads the colliders enabled since the last step.
    void Refresh();
    // Colliders are often enabled first and given their size (and isStatic) right after; those
    // are read again before the first query or step that follows.
    void RefreshFresh();
    // Refits ground whose terrain was rebuilt, added or removed.
    void RefreshGround();
    void FindContacts();
    // Puts the step's contacts in the order the merge with the previous step needs.
    void SortContacts();
    bool StillTouchable(const Contact& contact) const;
    void Deliver(const Contact& contact, Change change) const;
    Collider* Registered(uint64_t contactId) const;
    bool Passes(const Body& body, const Filter& filter) const;

    template <class Visit>
    void QueryBoth(const Aabb& box, Visit&& visit) const;
    // Nearest (or every, into `all`) hit of a ray or swept capsule; radius 0 is a ray.
    bool Cast(const Capsule& mover, glm::vec3 direction, float maxDistance, const Filter& filter,
              RaycastHit* nearest, std::vector<RaycastHit>* all);
    std::vector<Collider*> Overlap(const Shape& probe, const Filter& filter);

    std::vector<Body> bodies_;
    std::unordered_map<uint64_t, Collider*> byContactId_;
    std::vector<Collider*> grounds_;  // terrain colliders, checked for rebuilt heights
    std::vector<Collider*> fresh_;    // enabled since the last query or step
    uint64_t nextContactId_ = 0;
    DynamicTree static_;
    DynamicTree moving_;
    World* world_ = nullptr;  // whose transform-change count tells what may have moved
    uint64_t refreshedAt_ = 0;

    // Per-step buffers, kept to avoid reallocating every step.
    std::vector<Contact> current_;
    std::vector<Contact> previous_;
    std::vector<Contact> ended_;
    std::vector<Contact> began_;
    std::vector<Contact> sortScratch_;
};

}  // namespace engine
