#include "engine/physics/physics_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/error_boundary.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/overlap.h"
#include "engine/physics/ray_shapes.h"

namespace engine {

namespace {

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
        if (!component || component->IsDestroyed() || !other || !receiver.ActiveInHierarchy())
            continue;
        RunGuarded([&] { (component->*call.method)(*other); },
                   [&] { return component->Describe() + "." + call.name; });
    }
}

bool UnitDirection(glm::vec3 direction, glm::vec3& unit) {
    float length = glm::length(direction);
    if (!std::isfinite(length) || length <= 0.0f) return false;
    unit = direction / length;
    return true;
}

}  // namespace

PhysicsSystem::~PhysicsSystem() {
    for (Collider* collider : colliders_) collider->system_ = nullptr;
}

void PhysicsSystem::Register(Collider& collider) {
    if (collider.system_) return;
    collider.system_ = this;
    collider.slot_ = colliders_.size();
    collider.contactId_ = ++nextContactId_;
    colliders_.push_back(&collider);
    byContactId_.emplace(collider.contactId_, &collider);
}

void PhysicsSystem::Unregister(Collider& collider) {
    if (collider.system_ != this) return;
    Collider* last = colliders_.back();
    colliders_[collider.slot_] = last;
    last->slot_ = collider.slot_;
    colliders_.pop_back();
    byContactId_.erase(collider.contactId_);
    collider.system_ = nullptr;
}

Collider* PhysicsSystem::Registered(uint64_t contactId) const {
    auto found = byContactId_.find(contactId);
    return found == byContactId_.end() ? nullptr : found->second;
}

void PhysicsSystem::FixedStep(World&) {
    Gather();
    FindContacts();

    // Both lists are sorted by contact ids: one merge pass finds what began and what ended.
    std::vector<Contact> ended, began;
    auto prev = previous_.begin();
    auto cur = current_.begin();
    while (prev != previous_.end() || cur != current_.end()) {
        if (cur == current_.end() || (prev != previous_.end() && *prev < *cur)) {
            if (StillTouchable(*prev)) ended.push_back(*prev);
            ++prev;
        } else if (prev == previous_.end() || *cur < *prev) {
            began.push_back(*cur);
            ++cur;
        } else {
            ++prev;
            ++cur;
        }
    }
    std::swap(previous_, current_);

    for (const Contact& contact : ended) Deliver(contact, Change::Exit);
    for (const Contact& contact : began) Deliver(contact, Change::Enter);
}

void PhysicsSystem::Gather() {
    bodies_.clear();
    bounds_.clear();
    for (Collider* collider : colliders_) {
        Shape shape = collider->WorldShape();
        bounds_.push_back(BoundsOf(shape).Expanded(kContactOffset));
        bodies_.push_back({std::move(shape), collider->contactId_, &collider->GetGameObject(),
                           collider->isTrigger});
    }
}

void PhysicsSystem::FindContacts() {
    candidates_.clear();
    broadphase_.FindPairs(bounds_, candidates_);
    current_.clear();
    for (const ProxyPair& pair : candidates_) {
        const Body* a = &bodies_[pair.a];
        const Body* b = &bodies_[pair.b];
        if (a->object == b->object) continue;
        if (!Overlaps(Inflated(a->shape, kContactOffset), b->shape)) continue;
        current_.push_back(
            {std::min(a->id, b->id), std::max(a->id, b->id), a->trigger || b->trigger});
    }
    std::sort(current_.begin(), current_.end());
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
    const HookCall& call = contact.trigger
                               ? (change == Change::Enter ? kTriggerEnter : kTriggerExit)
                               : (change == Change::Enter ? kCollisionEnter : kCollisionExit);
    // Refs, because a callback may destroy either side at once (DestroyImmediate).
    Ref<Collider> firstRef(first), secondRef(second);
    CallOn(first->GetGameObject(), secondRef, call);
    CallOn(second->GetGameObject(), firstRef, call);
}

bool PhysicsSystem::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                            RaycastHit& hit, bool includeTriggers) const {
    glm::vec3 unit;
    if (!UnitDirection(direction, unit) || !(maxDistance >= 0.0f)) return false;
    bool found = false;
    for (Collider* collider : colliders_) {
        if (collider->isTrigger && !includeTriggers) continue;
        float reach = found ? hit.distance : maxDistance;
        auto entry = IntersectRay(collider->WorldShape(), origin, unit, reach);
        if (!entry || (found && entry->distance >= hit.distance)) continue;
        hit = {collider, origin + unit * entry->distance, entry->normal, entry->distance};
        found = true;
    }
    return found;
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                                  float maxDistance, bool includeTriggers) const {
    std::vector<RaycastHit> hits;
    glm::vec3 unit;
    if (!UnitDirection(direction, unit) || !(maxDistance >= 0.0f)) return hits;
    for (Collider* collider : colliders_) {
        if (collider->isTrigger && !includeTriggers) continue;
        if (auto entry = IntersectRay(collider->WorldShape(), origin, unit, maxDistance))
            hits.push_back(
                {collider, origin + unit * entry->distance, entry->normal, entry->distance});
    }
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& l, const RaycastHit& r) { return l.distance < r.distance; });
    return hits;
}

bool PhysicsSystem::Linecast(glm::vec3 from, glm::vec3 to, RaycastHit& hit,
                             bool includeTriggers) const {
    return Raycast(from, to - from, glm::length(to - from), hit, includeTriggers);
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(glm::vec3 center, float radius,
                                                    bool includeTriggers) const {
    std::vector<Collider*> found;
    if (!std::isfinite(radius) || radius < 0.0f) return found;
    const Shape probe = Sphere{center, radius};
    for (Collider* collider : colliders_) {
        if (collider->isTrigger && !includeTriggers) continue;
        if (Overlaps(probe, collider->WorldShape())) found.push_back(collider);
    }
    return found;
}

void PhysicsSystem::CollectSolidShapes(const Aabb& region, const Object& ignored,
                                       std::vector<Shape>& out) const {
    for (Collider* collider : colliders_) {
        if (collider->isTrigger || collider->GetGameObject().IsChildOf(ignored)) continue;
        Shape shape = collider->WorldShape();
        if (BoundsOf(shape).Overlaps(region)) out.push_back(std::move(shape));
    }
}

}  // namespace engine
