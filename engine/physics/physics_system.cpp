/*
 * Keeps one Body per registered collider, with its world shape and bounds cached, and indexes the
 * bodies in a static and a moving bounding-box tree. Queries call Refresh first, which refits what
 * has moved, then take candidates from both trees and test them exactly. FixedStep refits the
 * moving bodies, lists the touching pairs and compares them with the previous step's list to call
 * the enter and exit hooks. Bodies sit in a dense array that reorders on removal, so slots must be
 * kept in step with colliders and tree leaves, while contacts refer to colliders by id.
 */
#include "engine/physics/physics_system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/error_boundary.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/ground.h"
#include "engine/physics/overlap.h"
#include "engine/physics/ray_shapes.h"
#include "engine/physics/shape_cast.h"
#include "engine/physics/terrain_collider.h"
#include "engine/terrain/terrain.h"

namespace engine {

namespace {

// How far a moving collider's box is grown in the tree, and how many steps of its last motion
// the box stretches ahead: a walking character refits every few steps, not on each.
constexpr float kFatMargin = 0.1f;
constexpr float kMotionAhead = 4.0f;

// One event: the flag that tells whether a class overrides the hook, the member to call, and the
// name used in the label handed to RunGuarded.
struct HookCall {
    Hook hook;
    void (Component::*method)(Collider&);
    const char* name;
};

constexpr HookCall kTriggerEnter{Hook::OnTriggerEnter, &Component::OnTriggerEnter,
                                 "OnTriggerEnter"};
constexpr HookCall kTriggerExit{Hook::OnTriggerExit, &Component::OnTriggerExit, "OnTriggerExit"};
constexpr HookCall kCollisionEnter{Hook::OnCollisionEnter, &Component::OnCollisionEnter,
                                   "OnCollisionEnter"};
constexpr HookCall kCollisionExit{Hook::OnCollisionExit, &Component::OnCollisionExit,
                                  "OnCollisionExit"};

// Calls the hook on every component of `receiver` whose class overrides it. The list is taken
// first, because a callback may add or destroy components of the same object.
void CallOn(Object& receiver, const Ref<Collider>& other, const HookCall& call) {
    std::vector<Ref<Component>> targets;
    for (const auto& component : receiver.Components()) {
        if (component->GetType().Overrides(call.hook)) targets.emplace_back(component.get());
    }
    for (const Ref<Component>& target : targets) {
        Component* component = target.Get();
        // Checked again before each call, because an earlier callback in this loop may have
        // destroyed the component or the other collider, or deactivated the receiver.
        if (!component || component->IsDestroyed() || !other || !receiver.ActiveInHierarchy())
            continue;
        RunGuarded([&] { (component->*call.method)(*other); },
                   [&] { return component->Describe() + "." + call.name; });
    }
}

// Leaves `unit` untouched and returns false for a zero, infinite or NaN length, none of which can
// be divided into a direction.
bool UnitDirection(glm::vec3 direction, glm::vec3& unit) {
    float length = glm::length(direction);
    if (!std::isfinite(length) || length <= 0.0f) return false;
    unit = direction / length;
    return true;
}

bool IsFinite(const Aabb& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) &&
           std::isfinite(b.max.x) && std::isfinite(b.max.y) && std::isfinite(b.max.z);
}

bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The latest change to the transform or any of its parents.
uint64_t ChainStamp(const Transform& transform) {
    // Taking the largest stamp means a change to a grandparent alone is enough to make Refresh
    // refit the collider.
    uint64_t stamp = 0;
    for (const Transform* t = &transform; t; t = t->Parent())
        stamp = std::max(stamp, t->ChangeStamp());
    return stamp;
}

// Nearest first; equal distances in a fixed order, so the answer does not depend on the tree.
bool Nearer(const RaycastHit& l, const RaycastHit& r) {
    // The comparison is exact on purpose of ordering: a tolerance would not be transitive, and
    // std::sort needs a strict weak order.
    if (l.distance != r.distance) return l.distance < r.distance;
    return l.collider < r.collider;
}

// A layer outside 0..31 is read as Default, with a warning when the collider joins.
int EffectiveLayer(const Collider& c) {
    // LayerBit gives 0 for a number out of range, so without this mapping such a collider would
    // match no mask at all.
    return c.layer >= 0 && c.layer < kLayerCount ? c.layer : Layers::Default;
}

}  // namespace

// A collider that outlives the system must not keep a pointer to it.
PhysicsSystem::~PhysicsSystem() {
    for (Body& body : bodies_) body.collider->system_ = nullptr;
}

// Adds a collider and fits it into a tree right away, so queries find it before the next step. A
// collider that already belongs to a system is left alone.
void PhysicsSystem::Register(Collider& collider) {
    if (collider.system_) return;
    if (!world_) {
        world_ = &collider.GetWorld();
        // Bodies are fitted as they register, so changes before this point need no refit.
        refreshedAt_ = world_->TransformChanges();
    }
    if (collider.layer < 0 || collider.layer >= kLayerCount)
        LogWarning("{}: layer {} is not in 0..31; using Default (0)", collider.Describe(),
                   collider.layer);
    collider.system_ = this;
    // Must equal the index that push_back below gives the body.
    collider.slot_ = static_cast<uint32_t>(bodies_.size());
    // A new id on each registration: a collider switched off and on again no longer matches the
    // contacts of its earlier stay.
    collider.contactId_ = ++nextContactId_;
    const bool isGround = dynamic_cast<const TerrainCollider*>(&collider) != nullptr;
    Body body{&collider,
              nullptr,
              &collider.GetGameObject(),
              Sphere{},
              {},
              collider.contactId_,
              0,
              0,
              DynamicTree::kNull,
              collider.IsStatic(),
              isGround};
    bodies_.push_back(body);
    byContactId_.emplace(collider.contactId_, &collider);
    if (isGround) grounds_.push_back(&collider);
    // Static flag and shape are read once more at the next refresh, which picks up settings
    // changed after registration.
    fresh_.push_back(&collider);
    Refit(bodies_.back());
}

void PhysicsSystem::Unregister(Collider& collider) {
    if (collider.system_ != this) return;
    Body& body = bodies_[collider.slot_];
    // The leaf has to go before the body's entry is overwritten below, or its handle would be
    // lost.
    if (body.leaf != DynamicTree::kNull) TreeOf(body).Remove(body.leaf);
    // `grounds_` and `fresh_` hold plain pointers, so the collider must leave both here or the
    // next refresh would follow a stale one.
    if (body.isGround) std::erase(grounds_, &collider);
    std::erase(fresh_, &collider);
    const uint32_t slot = collider.slot_;
    // The last body fills the gap. With five bodies, removing slot 1 moves slot 4 to 1, and both
    // that collider's `slot_` and its leaf's item must be changed to 1. After the assignment
    // `body` means the moved one, so the leaf used here is its leaf.
    if (slot + 1 != bodies_.size()) {
        body = bodies_.back();
        body.collider->slot_ = slot;
        if (body.leaf != DynamicTree::kNull) TreeOf(body).SetItem(body.leaf, slot);
    }
    bodies_.pop_back();
    byContactId_.erase(collider.contactId_);
    collider.system_ = nullptr;
}

// Returns null once the collider with this id has unregistered. Ids come from a rising counter, so
// a match is the same registration and not a later one.
Collider* PhysicsSystem::Registered(uint64_t contactId) const {
    auto found = byContactId_.find(contactId);
    return found == byContactId_.end() ? nullptr : found->second;
}

// Re-reads one collider's shape, bounds and terrain, then inserts, moves or removes its leaf to
// suit. A body without a leaf is not found by queries or contacts.
void PhysicsSystem::Refit(Body& body) {
    const Aabb before = body.bounds;
    body.shape = body.collider->WorldShape();
    body.bounds = BoundsOf(body.shape);
    // Refresh compares this count with the transform chain's stamp to tell whether the fit is
    // still current.
    body.fittedAt = world_ ? world_->TransformChanges() : 0;
    if (body.isGround) {
        // Pointer and revision are kept so that RefreshGround can detect another terrain or
        // rebuilt heights without refitting.
        body.ground = static_cast<const TerrainCollider*>(body.collider)->Ground();
        body.groundRevision = body.ground ? body.ground->Revision() : 0;
    }
    const uint32_t slot = body.collider->slot_;
    DynamicTree& tree = TreeOf(body);
    if (!IsFinite(body.bounds) || (body.isGround && !body.ground)) {
        // A collider scaled to infinity or NaN is nowhere until it is finite again.
        if (body.leaf != DynamicTree::kNull) tree.Remove(body.leaf);
        body.leaf = DynamicTree::kNull;
        return;
    }
    if (body.leaf == DynamicTree::kNull) {
        body.leaf = tree.Insert(body.bounds, body.isStatic ? 0.0f : kFatMargin, slot);
    } else if (body.isStatic) {
        // Only ground comes here again (rebuilt heights); it stays tight.
        tree.Remove(body.leaf);
        body.leaf = tree.Insert(body.bounds, 0.0f, slot);
    } else {
        // Movement of the box's centre since the last fit. Bounds of 0 to 1 on x that become 0.2
        // to 1.2 give 0.5 * (1.4 - 1.0) = 0.2, so Move is handed 0.8 as the motion ahead.
        const glm::vec3 moved =
            0.5f * ((body.bounds.min + body.bounds.max) - (before.min + before.max));
        tree.Move(body.leaf, body.bounds, kFatMargin,
                  IsFinite(moved) ? moved * kMotionAhead : glm::vec3(0.0f));
    }
}

// Heights can be rebuilt, or the terrain exchanged, without a transform changing, so stamps would
// miss it. A terrain that has gone to null also triggers a refit, which takes the leaf out.
void PhysicsSystem::RefreshGround() {
    for (Collider* collider : grounds_) {
        Body& body = bodies_[collider->slot_];
        const Terrain* terrain = static_cast<const TerrainCollider*>(collider)->Ground();
        if (terrain != body.ground || (terrain && terrain->Revision() != body.groundRevision))
            Refit(body);
    }
}

// Drops a terrain that is being destroyed from the cache and the tree at once, so no query reads
// it afterwards. If the collider later reports another terrain, RefreshGround sees the difference
// from null and inserts it again.
void PhysicsSystem::OnComponentDestroyed(Component& component) {
    for (Collider* collider : grounds_) {
        Body& body = bodies_[collider->slot_];
        if (static_cast<const Component*>(body.ground) != &component) continue;
        body.ground = nullptr;
        if (body.leaf != DynamicTree::kNull) static_.Remove(body.leaf);
        body.leaf = DynamicTree::kNull;
    }
}

void PhysicsSystem::RefreshFresh() {
    for (Collider* collider : fresh_) {
        Body& body = bodies_[collider->slot_];
        // TreeOf picks the tree by `isStatic`, so the leaf must leave its old tree before the flag
        // flips. Refit then inserts it into the other one.
        if (collider->IsStatic() != body.isStatic) {
            if (body.leaf != DynamicTree::kNull) TreeOf(body).Remove(body.leaf);
            body.leaf = DynamicTree::kNull;
            body.isStatic = !body.isStatic;
        }
        Refit(body);
    }
    // From here on a static collider is not refitted unless it is ground.
    fresh_.clear();
}

// Brings both trees up to date before a query. Ground and newly registered colliders are looked at
// each time, the other bodies when some transform has changed.
void PhysicsSystem::Refresh() {
    RefreshGround();
    RefreshFresh();
    if (!world_) return;
    const uint64_t now = world_->TransformChanges();
    // An unchanged count means nothing moved since the last pass, so a run of queries pays for the
    // loop once.
    if (now == refreshedAt_) return;
    for (Body& body : bodies_) {
        // A body fitted at count 40 whose parent changed at 42 has a chain stamp of 42 and is
        // refitted; its unmoved neighbours are passed over.
        if (!body.isStatic && ChainStamp(body.object->GetTransform()) > body.fittedAt) Refit(body);
    }
    refreshedAt_ = now;
}

// Shortcut after moving a single object: refits the moving colliders on it and its descendants,
// sparing the next Refresh its loop over the bodies.
void PhysicsSystem::FollowMoved(const Object& moved) {
    if (!world_) return;
    const uint64_t now = world_->TransformChanges();
    // Valid only if this move is the one change since the last refresh. With `refreshedAt_` at 7,
    // a count and stamp of 8 qualify; a count of 9 means something else changed too, and marking
    // it as seen would hide that change from Refresh.
    if (now != refreshedAt_ + 1 || moved.GetTransform().ChangeStamp() != now) return;
    auto visit = [this](const Object& object, auto& self) -> void {
        for (const auto& component : object.Components()) {
            auto* collider = dynamic_cast<Collider*>(component.get());
            if (collider && collider->system_ == this && !bodies_[collider->slot_].isStatic)
                Refit(bodies_[collider->slot_]);
        }
        // Children move along with their parent. The lambda receives itself as `self` because it
        // cannot name itself to recurse.
        for (const Object* child : object.Children()) self(*child, self);
    };
    visit(moved, visit);
    refreshedAt_ = now;
}

// Runs one step in a fixed order: refit, find contacts, compare with the last step, then call the
// hooks, exits before enters.
void PhysicsSystem::FixedStep(World& world) {
    if (!world_) world_ = &world;
    // Every moving collider is re-read, so changes no stamp shows (fields written directly,
    // a grown radius) are caught here at the latest.
    RefreshGround();
    RefreshFresh();
    for (Body& body : bodies_)
        if (!body.isStatic) Refit(body);
    refreshedAt_ = world.TransformChanges();
    FindContacts();

    // Both lists are sorted by contact ids: one merge pass finds what began and what ended.
    ended_.clear();
    began_.clear();
    auto prev = previous_.begin();
    auto cur = current_.begin();
    // With {1,2} and {1,5} before and {1,5} and {3,4} now, {1,2} ended, {3,4} began, and {1,5}
    // advances both sides without a call.
    while (prev != previous_.end() || cur != current_.end()) {
        if (cur == current_.end() || (prev != previous_.end() && *prev < *cur)) {
            if (StillTouchable(*prev)) ended_.push_back(*prev);
            ++prev;
        } else if (prev == previous_.end() || *cur < *prev) {
            began_.push_back(*cur);
            ++cur;
        } else {
            ++prev;
            ++cur;
        }
    }
    // Done before the callbacks, so this step's contacts are the baseline for the next. The old
    // list's storage is reused when FindContacts clears it.
    std::swap(previous_, current_);

    // Callbacks may switch colliders on and off (and so reshuffle the bodies); contacts name
    // colliders by id, so the lists are not touched by that.
    for (const Contact& contact : ended_) Deliver(contact, Change::Exit);
    for (const Contact& contact : began_) Deliver(contact, Change::Enter);
}

// Fills `current_` with the touching pairs, sorted as the merge in FixedStep needs them.
void PhysicsSystem::FindContacts() {
    current_.clear();
    auto consider = [this](const Body& a, const Body& b) {
        // Colliders on the same object do not meet. Boxes in the moving tree are enlarged, so the
        // tight bounds weed out pairs before the costlier shape test.
        if (a.object == b.object || !a.bounds.Expanded(kContactOffset).Overlaps(b.bounds)) return;
        const Collider& ca = *a.collider;
        const Collider& cb = *b.collider;
        // Both sides must accept the other: a player whose mask includes Enemy still misses an
        // enemy whose mask lacks Player.
        if (!MaskHas(ca.collisionMask, EffectiveLayer(cb)) ||
            !MaskHas(cb.collisionMask, EffectiveLayer(ca)))
            return;
        // One side is grown by the contact offset, so a pair separated by a gap within that offset
        // still counts. Growing both would double the allowance.
        const Shape grown = Inflated(a.shape, kContactOffset);
        const bool touching =
            b.ground ? OverlapsGround(*b.ground, grown) : Overlaps(grown, b.shape);
        if (!touching) return;
        // The lower id comes first whichever way round the tree reports the pair, so the same two
        // colliders compare equal from step to step.
        current_.push_back(
            {std::min(a.id, b.id), std::max(a.id, b.id), ca.isTrigger || cb.isTrigger});
    };
    // Moving against moving, then moving against static (and ground, which is always the second
    // side); static pairs never touch anew.
    moving_.ForEachPair([&](uint32_t a, uint32_t b) { consider(bodies_[a], bodies_[b]); });
    moving_.ForEachPairWith(static_,
                            [&](uint32_t a, uint32_t b) { consider(bodies_[a], bodies_[b]); });
    SortContacts();
}

void PhysicsSystem::SortContacts() {
    // A crowd of overlapping triggers makes tens of thousands of contacts every step, and a
    // comparison sort of them cost as much as finding them. A pair is listed once, so ordering
    // by (low, high) is the whole order; a least-significant-digit radix sort does that in a few
    // linear passes, only as many as the largest id has digits.
    constexpr size_t kSmall = 128;
    // Each radix pass clears and sums 2048 counters however few contacts there are, which a short
    // list does not repay.
    if (current_.size() < kSmall) {
        std::sort(current_.begin(), current_.end());
        return;
    }
    constexpr int kBits = 11;
    constexpr uint64_t kMask = (uint64_t{1} << kBits) - 1;
    int digits = 0;
    // Counts the 11-bit digits of the highest id handed out: 2047 needs one pass per field, 2048
    // needs two.
    for (uint64_t rest = nextContactId_; rest != 0; rest >>= kBits) ++digits;
    sortScratch_.resize(current_.size());
    std::array<uint32_t, size_t{1} << kBits> offsets;
    auto pass = [&](uint64_t Contact::*field, int shift) {
        offsets.fill(0);
        for (const Contact& c : current_) ++offsets[((c.*field) >> shift) & kMask];
        // Every contact in one bucket: this digit is already in order.
        if (offsets[((current_.front().*field) >> shift) & kMask] == current_.size()) return;
        uint32_t start = 0;
        // Turns bucket counts into start positions: counts 3, 0, 2 become 0, 3, 3. The exchange
        // stores the running start and returns the count to add to it.
        for (uint32_t& offset : offsets) start += std::exchange(offset, start);
        // Reading in order and advancing the bucket's position keeps contacts with equal digits in
        // their earlier order, which the later passes depend on.
        for (const Contact& c : current_)
            sortScratch_[offsets[((c.*field) >> shift) & kMask]++] = c;
        current_.swap(sortScratch_);
    };
    // The field sorted last decides the order, so `high` goes first and survives as the tie-break
    // among equal `low` ids.
    for (int d = 0; d < digits; ++d) pass(&Contact::high, d * kBits);
    for (int d = 0; d < digits; ++d) pass(&Contact::low, d * kBits);
}

// A contact only ends with an exit while both colliders are still the same live colliders it
// began with; one that was switched off in between (even if switched on again) is gone quietly.
bool PhysicsSystem::StillTouchable(const Contact& contact) const {
    return Registered(contact.low) && Registered(contact.high);
}

void PhysicsSystem::Deliver(const Contact& contact, Change change) const {
    // Earlier callbacks of this step may have switched a side off; its later contacts are gone.
    // Once a contact is being told, both sides hear it, even if the first side switches itself
    // off in its callback (a trigger that closes on entry still lets the visitor know).
    Collider* first = Registered(contact.low);
    Collider* second = Registered(contact.high);
    if (!first || !second) return;
    // The trigger flag was stored when the contact was listed, so an exit is told as the kind it
    // was in the last step it touched, even if `isTrigger` has changed since.
    const HookCall& call = contact.trigger
                               ? (change == Change::Enter ? kTriggerEnter : kTriggerExit)
                               : (change == Change::Enter ? kCollisionEnter : kCollisionExit);
    // Refs, because a callback may destroy either side at once (DestroyImmediate).
    Ref<Collider> firstRef(first), secondRef(second);
    CallOn(first->GetGameObject(), secondRef, call);
    CallOn(second->GetGameObject(), firstRef, call);
}

// A query sees a collider by its layer alone; the collider's own `collisionMask` plays no part.
bool PhysicsSystem::Passes(const Body& body, const Filter& filter) const {
    const Collider& c = *body.collider;
    return (filter.includeTriggers || !c.isTrigger) && MaskHas(filter.layerMask, EffectiveLayer(c));
}

// Hands over the bodies whose tree boxes meet `box`, static ones first. These are candidates: a
// moving body's box is enlarged, so the visitor has to make its own exact check.
template <class Visit>
void PhysicsSystem::QueryBoth(const Aabb& box, Visit&& visit) const {
    static_.Query(box, [&](uint32_t slot) { return visit(bodies_[slot]); });
    moving_.Query(box, [&](uint32_t slot) { return visit(bodies_[slot]); });
}

// Common path of the rays and sweeps. It fills `nearest` with the closest hit or `all` with one
// hit per collider, sorted by distance, and returns whether there was one.
bool PhysicsSystem::Cast(const Capsule& mover, glm::vec3 direction, float maxDistance,
                         const Filter& filter, RaycastHit* nearest, std::vector<RaycastHit>* all) {
    glm::vec3 unit;
    // Written as a negated >= so that a NaN distance is refused as well; an infinite one is
    // accepted.
    if (!UnitDirection(direction, unit) || !(maxDistance >= 0.0f) || !IsFinite(mover.a) ||
        !IsFinite(mover.b) || !std::isfinite(mover.radius) || mover.radius < 0.0f)
        return false;
    Refresh();
    // A capsule with no radius and equal ends is a point, so the ray tests can take the place of
    // the sweep tests.
    const bool isRay = mover.radius == 0.0f && mover.a == mover.b;
    // The tree is walked with the core's middle as the ray and every box grown by the rest.
    const glm::vec3 middle = 0.5f * (mover.a + mover.b);
    // For ends at y 0 and 2 with radius 0.5, the ray starts at y 1 and the boxes grow by 0.5, 1.5
    // and 0.5. That covers the whole capsule, so no body it could touch is skipped.
    const glm::vec3 inflate = 0.5f * glm::abs(mover.b - mover.a) + glm::vec3(mover.radius);
    bool found = false;
    RaycastHit best;
    // Returns how far the walk still has to look: unchanged after a miss, shortened to the best
    // hit otherwise.
    auto visit = [&](uint32_t slot, float reach) -> float {
        const Body& body = bodies_[slot];
        if (!Passes(body, filter)) return reach;
        RaycastHit hit;
        if (isRay) {
            auto entry = body.ground ? RaycastGround(*body.ground, mover.a, unit, reach)
                                     : IntersectRay(body.shape, mover.a, unit, reach);
            if (!entry) return reach;
            hit = {body.collider, mover.a + unit * entry->distance, entry->normal, entry->distance};
        } else {
            auto touch = body.ground ? CastGround(*body.ground, mover, unit, reach)
                                     : CastCapsule(mover, unit, reach, body.shape);
            if (!touch) return reach;
            hit = {body.collider, touch->point, touch->normal, touch->distance};
        }
        // When collecting, the reach must stay at full length, or colliders behind the first hit
        // would be lost.
        if (all) {
            all->push_back(hit);
            return reach;
        }
        if (!found || Nearer(hit, best)) {
            best = hit;
            found = true;
        }
        return best.distance;
    };
    static_.Raycast(middle, unit, maxDistance, inflate, visit);
    // Starts from the best static hit, so moving bodies farther away than that need no test.
    moving_.Raycast(middle, unit, found ? best.distance : maxDistance, inflate, visit);
    if (all) {
        std::sort(all->begin(), all->end(), Nearer);
        return !all->empty();
    }
    // After a miss the caller's hit keeps its former contents.
    if (found && nearest) *nearest = best;
    return found;
}

bool PhysicsSystem::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                            RaycastHit& hit, bool includeTriggers, int layerMask) {
    return Cast({origin, origin, 0.0f}, direction, maxDistance, {layerMask, includeTriggers}, &hit,
                nullptr);
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                                  float maxDistance, bool includeTriggers,
                                                  int layerMask) {
    std::vector<RaycastHit> hits;
    Cast({origin, origin, 0.0f}, direction, maxDistance, {layerMask, includeTriggers}, nullptr,
         &hits);
    return hits;
}

// The segment's length is the maximum distance, so nothing past `to` is reported. Equal end points
// give no direction, and the result is false even inside a collider.
bool PhysicsSystem::Linecast(glm::vec3 from, glm::vec3 to, RaycastHit& hit, bool includeTriggers,
                             int layerMask) {
    return Raycast(from, to - from, glm::length(to - from), hit, includeTriggers, layerMask);
}

// A sphere is a capsule whose ends coincide; with radius 0 as well, Cast treats it as a ray.
bool PhysicsSystem::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit,
                               float maxDistance, bool includeTriggers, int layerMask) {
    return CapsuleCast(origin, origin, radius, direction, hit, maxDistance, includeTriggers,
                       layerMask);
}

std::vector<RaycastHit> PhysicsSystem::SphereCastAll(glm::vec3 origin, float radius,
                                                     glm::vec3 direction, float maxDistance,
                                                     bool includeTriggers, int layerMask) {
    return CapsuleCastAll(origin, origin, radius, direction, maxDistance, includeTriggers,
                          layerMask);
}

bool PhysicsSystem::CapsuleCast(glm::vec3 point1, glm::vec3 point2, float radius,
                                glm::vec3 direction, RaycastHit& hit, float maxDistance,
                                bool includeTriggers, int layerMask) {
    // Refuses NaN as well as negative radii.
    if (!(radius >= 0.0f)) return false;
    return Cast({point1, point2, radius}, direction, maxDistance, {layerMask, includeTriggers},
                &hit, nullptr);
}

std::vector<RaycastHit> PhysicsSystem::CapsuleCastAll(glm::vec3 point1, glm::vec3 point2,
                                                      float radius, glm::vec3 direction,
                                                      float maxDistance, bool includeTriggers,
                                                      int layerMask) {
    // Stays empty when the radius or another input is refused, just as when nothing is hit.
    std::vector<RaycastHit> hits;
    if (radius >= 0.0f)
        Cast({point1, point2, radius}, direction, maxDistance, {layerMask, includeTriggers},
             nullptr, &hits);
    return hits;
}

// Lists the colliders that touch the probe, in the order the trees yield them and not by distance.
std::vector<Collider*> PhysicsSystem::Overlap(const Shape& probe, const Filter& filter) {
    std::vector<Collider*> found;
    const Aabb box = BoundsOf(probe);
    // Catches a NaN or infinite centre too, which the public overlap calls do not check
    // themselves.
    if (!IsFinite(box)) return found;
    Refresh();
    QueryBoth(box, [&](const Body& body) {
        if (!Passes(body, filter)) return true;
        if (body.ground ? OverlapsGround(*body.ground, probe) : Overlaps(probe, body.shape))
            found.push_back(body.collider);
        return true;
    });
    return found;
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(glm::vec3 center, float radius,
                                                    bool includeTriggers, int layerMask) {
    if (!std::isfinite(radius) || radius < 0.0f) return {};
    return Overlap(Sphere{center, radius}, {layerMask, includeTriggers});
}

std::vector<Collider*> PhysicsSystem::OverlapBox(glm::vec3 center, glm::vec3 halfExtents,
                                                 glm::quat rotation, bool includeTriggers,
                                                 int layerMask) {
    // A zero half extent is accepted and gives a flat box; one negative component refuses the
    // whole call.
    if (!IsFinite(halfExtents) || glm::any(glm::lessThan(halfExtents, glm::vec3(0.0f)))) return {};
    const float length = glm::length(rotation);
    if (!std::isfinite(length) || length <= 0.0f) return {};
    // mat3_cast yields a pure rotation only from a unit quaternion, and the box tests rely on unit
    // axes, hence the division by its length.
    return Overlap(Obb{center, glm::mat3_cast(rotation / length), halfExtents},
                   {layerMask, includeTriggers});
}

std::vector<Collider*> PhysicsSystem::OverlapCapsule(glm::vec3 point1, glm::vec3 point2,
                                                     float radius, bool includeTriggers,
                                                     int layerMask) {
    if (!std::isfinite(radius) || radius < 0.0f) return {};
    return Overlap(Capsule{point1, point2, radius}, {layerMask, includeTriggers});
}

// Appends the solid surroundings of `region` to the two lists without clearing them. Triggers are
// left out, and so is whatever IsChildOf counts under `ignored`, so a mover can leave out its own
// colliders.
void PhysicsSystem::CollectSolids(const Aabb& region, const Object& ignored, int layerMask,
                                  std::vector<Shape>& shapes, std::vector<Triangle>& ground) {
    if (!IsFinite(region)) return;
    Refresh();
    QueryBoth(region, [&](const Body& body) {
        const Collider& c = *body.collider;
        if (c.isTrigger || !MaskHas(layerMask, EffectiveLayer(c)) ||
            body.object->IsChildOf(ignored))
            return true;
        // Ground goes out as triangles. Other bodies are checked by their tight bounds, since an
        // enlarged tree box may reach the region when the collider does not.
        if (body.ground) {
            CollectGroundFaces(*body.ground, region, ground);
        } else if (body.bounds.Overlaps(region)) {
            shapes.push_back(body.shape);
        }
        return true;
    });
}

// Checks the bookkeeping between bodies, colliders and trees without changing or refreshing
// anything.
bool PhysicsSystem::IndexValid() const {
    if (!static_.Valid() || !moving_.Valid()) return false;
    size_t inStatic = 0, inMoving = 0;
    for (uint32_t slot = 0; slot < bodies_.size(); ++slot) {
        const Body& body = bodies_[slot];
        if (body.collider->slot_ != slot || body.collider->system_ != this) return false;
        // Having no leaf is a legal state: the bounds are not finite or the terrain is absent.
        if (body.leaf == DynamicTree::kNull) continue;
        const DynamicTree& tree = body.isStatic ? static_ : moving_;
        if (tree.Item(body.leaf) != slot) return false;
        (body.isStatic ? inStatic : inMoving)++;
    }
    // An unbounded box reaches each leaf. Comparing totals exposes a leaf left behind by a removed
    // body, which the loop over bodies could not notice.
    size_t leavesStatic = 0, leavesMoving = 0;
    static_.Query({glm::vec3(-INFINITY), glm::vec3(INFINITY)},
                  [&](uint32_t) { return ++leavesStatic, true; });
    moving_.Query({glm::vec3(-INFINITY), glm::vec3(INFINITY)},
                  [&](uint32_t) { return ++leavesMoving, true; });
    return leavesStatic == inStatic && leavesMoving == inMoving;
}

}  // namespace engine
