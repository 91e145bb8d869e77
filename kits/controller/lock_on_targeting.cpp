/*
 * Keeps one living foe as the lock target and asks the movement to face it. OnIntentStep applies
 * the presses first, then drops a target that no longer qualifies, looks for a new one if
 * automatic locking is on, and last writes the facing request. Apart from the object handed to
 * LockOn, targets come from Candidates, nearest first. Lock and Release change the held target and
 * tell its LockOnListeners. targeting_ means lock-on is switched on and target_ says on whom, so
 * targeting_ can be true while target_ is empty.
 */
#include "kits/controller/lock_on_targeting.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "kits/controller/health.h"
#include "kits/controller/lock_on_listener.h"

namespace kits {

namespace {

// Unit direction in the ground plane, or the zero vector when v is almost vertical or zero.
// Callers test the length for > 0 to detect that case.
glm::vec3 Flat(glm::vec3 v) {
    v.y = 0;
    float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0);
}

// Walks up the parents from object; root counts as being under itself.
bool IsUnder(const engine::Object& object, const engine::Object& root) {
    for (const engine::Object* o = &object; o != nullptr; o = o->GetParent()) {
        if (o == &root) return true;
    }
    return false;
}

}  // namespace

void LockOnTargeting::Reflect(engine::TypeBuilder<LockOnTargeting>& t) {
    t.Field("range", &LockOnTargeting::range);
    t.Field("releaseRange", &LockOnTargeting::releaseRange);
    t.Field("viewAngle", &LockOnTargeting::viewAngle);
    t.Field("targetMask", &LockOnTargeting::targetMask);
    t.Field("obstacleMask", &LockOnTargeting::obstacleMask);
    t.Field("eyeHeight", &LockOnTargeting::eyeHeight);
    t.Field("aimHeight", &LockOnTargeting::aimHeight);
    t.Field("isAutoLock", &LockOnTargeting::isAutoLock);
    t.Field("isLockingOn", &LockOnTargeting::isLockingOn);
    t.Method("AutoLockTrigger", &LockOnTargeting::AutoLockTrigger);
    t.Method("AutoLockTriggerOff", &LockOnTargeting::AutoLockTriggerOff);
    t.Method("LockOn", &LockOnTargeting::LockOn);
    t.Method("Release", &LockOnTargeting::Release);
    t.Method("ToggleLockOn", &LockOnTargeting::ToggleLockOn);
    t.Method("SwitchTarget", &LockOnTargeting::SwitchTarget);
}

// A fighter without a Health counts as Team::Player.
Team LockOnTargeting::OwnTeam() const {
    const Health* health = GetComponent<Health>();
    return health ? health->team : Team::Player;
}

// The IsUnder test keeps a Health on the fighter's own hierarchy from being picked, whatever team
// it carries.
bool LockOnTargeting::IsFoe(const Health& health) const {
    return !health.IsDead() && health.IsActiveAndEnabled() && AreFoes(OwnTeam(), health.team) &&
           !IsUnder(health.GetGameObject(), GetGameObject());
}

std::vector<Health*> LockOnTargeting::Candidates() const {
    std::vector<Health*> found;
    auto* physics = GetWorld().GetSystem<engine::PhysicsSystem>();
    if (physics == nullptr || range <= 0) return found;
    const glm::vec3 me = GetTransform().GetPosition();
    const glm::vec3 facing = Flat(GetTransform().Forward());
    // Half the cone on either side of the facing: the default 150 degrees gives 75, so a foe
    // passes when the dot product is at least about 0.26.
    const float halfView = glm::radians(std::clamp(viewAngle, 0.0f, 360.0f) * 0.5f);
    std::set<Health*> seen;
    std::vector<std::pair<float, Health*>> ranked;
    for (engine::Collider* collider : physics->OverlapSphere(me, range, false, targetMask)) {
        Health* health = collider->GetGameObject().GetComponentInParent<Health>();
        // A body may own several colliders; seen lets its Health through once, so it is tested and
        // ranked a single time.
        if (health == nullptr || !seen.insert(health).second || !IsFoe(*health)) continue;
        const glm::vec3 there = health->GetTransform().GetPosition();
        const float distance = glm::length(there - me);
        // The sphere finds colliders that merely reach into range, so the distance to the body's
        // origin is checked as well.
        if (distance > range) continue;
        const glm::vec3 toward = Flat(there - me);
        // A foe straight above or below has no horizontal direction and skips the cone test.
        if (glm::length(toward) > 0 && glm::dot(toward, facing) < std::cos(halfView)) continue;
        engine::RaycastHit blocked;
        // An obstacleMask of 0 turns the sight check off. Otherwise the line runs from eye height
        // here to aim height there.
        if (obstacleMask != 0 &&
            physics->Linecast(me + glm::vec3(0, eyeHeight, 0), there + glm::vec3(0, aimHeight, 0),
                              blocked, false, obstacleMask)) {
            continue;
        }
        ranked.emplace_back(distance, health);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : ranked) found.push_back(entry.second);
    return found;
}

template <class Call>
void LockOnTargeting::Tell(Health& target, Call call) {
    // A snapshot: a listener may switch things on and off as it reacts.
    std::vector<LockOnListener*> listeners;
    for (engine::Component* component :
         target.GetGameObject().GetComponentsInChildren<engine::Component>(true)) {
        if (auto* listener = dynamic_cast<LockOnListener*>(component)) {
            listeners.push_back(listener);
        }
    }
    for (LockOnListener* listener : listeners) call(*listener);
}

// Relocking the held target does nothing, so its listeners are not told twice. Both fields are set
// before the calls, so a listener that asks already sees the new target.
void LockOnTargeting::Lock(Health& target) {
    Health* previous = target_.Get();
    if (previous == &target) return;
    targeting_ = true;
    target_ = &target;
    if (previous != nullptr) Tell(*previous, [](LockOnListener& l) { l.OnLockSwitchedAway(); });
    Tell(target, [](LockOnListener& l) { l.OnLockedOn(); });
}

void LockOnTargeting::SwitchOn() {
    targeting_ = true;
    std::vector<Health*> candidates = Candidates();
    if (!candidates.empty()) Lock(*candidates.front());
}

void LockOnTargeting::Release() {
    if (!targeting_) return;
    // Cleared before the listeners run, so a Release from inside OnLockReleased returns at the
    // guard above instead of recursing. target_ is emptied after them.
    targeting_ = false;
    if (Health* target = target_.Get()) {
        Tell(*target, [](LockOnListener& l) { l.OnLockReleased(); });
    }
    target_ = nullptr;
}

void LockOnTargeting::AutoLockTrigger() {
    isAutoLock = true;
    isLockingOn = true;
    SwitchOn();
}

void LockOnTargeting::AutoLockTriggerOff() {
    isLockingOn = false;
    Release();
}

// Looks upward for a Health first, then below. Range, view cone and obstacles are not checked
// here, but the next OnIntentStep releases a target beyond releaseRange.
void LockOnTargeting::LockOn(engine::Object* target) {
    if (target == nullptr) return;
    Health* health = target->GetComponentInParent<Health>();
    if (health == nullptr) health = target->GetComponentInChildren<Health>();
    if (health == nullptr || !IsFoe(*health)) return;
    Lock(*health);
}

void LockOnTargeting::ToggleLockOn() {
    if (IsLocked()) {
        Release();
        return;
    }
    SwitchOn();
    // Nobody to lock onto: stay off rather than waiting unseen.
    if (!IsLocked() && !isLockingOn) targeting_ = false;
}

void LockOnTargeting::SwitchTarget() {
    Health* current = target_.Get();
    if (current == nullptr) return;
    std::vector<Health*> candidates = Candidates();
    candidates.erase(std::remove(candidates.begin(), candidates.end(), current), candidates.end());
    if (candidates.empty()) return;
    // Nearest first: the one just farther than the current target, wrapping to the nearest.
    const glm::vec3 me = GetTransform().GetPosition();
    const float held = glm::length(current->GetTransform().GetPosition() - me);
    Health* next = candidates.front();
    // With the current target at 6 m and others at 4 m and 9 m, the 9 m one is taken. With the
    // current one at 9 m none is farther, so next stays the 4 m one.
    for (Health* candidate : candidates) {
        if (glm::length(candidate->GetTransform().GetPosition() - me) > held) {
            next = candidate;
            break;
        }
    }
    Lock(*next);
}

void LockOnTargeting::OnIntentStep(const ControlIntent& intent, BodyRequests& requests, float) {
    if (intent.lockOn) ToggleLockOn();
    if (intent.switchTarget) SwitchTarget();

    if (Health* target = target_.Get()) {
        float distance =
            glm::length(target->GetTransform().GetPosition() - GetTransform().GetPosition());
        // releaseRange is wider than range by default, so a foe hovering near 15 m does not
        // flicker: at 16 m it cannot be picked but is still held.
        if (!IsFoe(*target) || distance > releaseRange) Release();
    }
    // While locking on automatically, a lost target is replaced by the next one in view.
    if (!IsLocked() && isLockingOn) SwitchOn();
    if (!IsLocked() && !isLockingOn) targeting_ = false;
    if (Health* target = target_.Get()) {
        glm::vec3 toward =
            Flat(target->GetTransform().GetPosition() - GetTransform().GetPosition());
        // A target directly overhead gives no direction, so no facing is requested and the body is
        // left to the other readers.
        if (glm::length(toward) > 0) {
            requests.faceDirectionSet = true;
            requests.faceDirection = toward;
        }
    }
}

}  // namespace kits
