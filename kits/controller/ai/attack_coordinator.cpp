/*
 * Rations attacks so that only a limited number of fighters swing at one target, and passes noises
 * on to the AI fighters enlisted here. A fighter asks for a token again and again while it fights:
 * it is granted, kept or refused, and a refusal leaves a short-lived mark on the target that makes
 * a long-standing holder give way. Stale grants, rests and marks are cleared at the start of each
 * request, not on a timer.
 */
#include "kits/controller/ai/attack_coordinator.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "kits/controller/ai/ai_fighter.h"
#include "kits/controller/health.h"

namespace kits {

namespace {
// A refusal this recent means someone is still waiting for the target's next turn.
constexpr double kWaitingWindow = 0.5;
}  // namespace

void AttackCoordinator::Reflect(engine::TypeBuilder<AttackCoordinator>& t) {
    t.Field("maxAttackersPerTarget", &AttackCoordinator::maxAttackersPerTarget);
    t.Field("tokenHoldTime", &AttackCoordinator::tokenHoldTime);
    t.Field("tokenCooldown", &AttackCoordinator::tokenCooldown);
    t.Field("combatNoiseRadius", &AttackCoordinator::combatNoiseRadius);
}

AttackCoordinator& AttackCoordinator::For(engine::World& world) {
    if (auto* found = world.FindObjectOfType<AttackCoordinator>()) return *found;
    return world.CreateObject("AttackCoordinator").AddComponent<AttackCoordinator>();
}

double AttackCoordinator::Now() const {
    return GetWorld().GetTime().time;
}

void AttackCoordinator::Prune() {
    // A holder that is gone, disabled or down loses its grant here, which frees the place for the
    // next fighter that asks.
    std::erase_if(grants_, [](const Grant& g) {
        AIFighter* holder = g.holder.Get();
        return !g.target || !holder || !holder->IsActiveAndEnabled() || holder->IsDown();
    });
    double now = Now();
    std::erase_if(resting_, [now](const Rest& r) { return !r.fighter || r.until <= now; });
    std::erase_if(refused_,
                  [now](const auto& r) { return !r.first || now - r.second > kWaitingWindow; });
}

bool AttackCoordinator::RequestToken(const engine::Object& target, AIFighter& fighter) {
    Prune();
    double now = Now();
    auto held = std::find_if(grants_.begin(), grants_.end(),
                             [&](const Grant& g) { return g.holder == &fighter; });
    // A fighter holds one grant at a time. Asking for a new target gives up the old one without a
    // rest, so it can be granted the new one in this same call.
    if (held != grants_.end() && held->target != &target) {
        grants_.erase(held);
        held = grants_.end();
    }
    bool othersWaiting = std::any_of(refused_.begin(), refused_.end(),
                                     [&](const auto& r) { return r.first == &target; });
    if (held != grants_.end()) {
        // The hold time only counts while someone is waiting. With a tokenHoldTime of 4, a grant
        // made at 10 is given up at the first request from 14 on if the target has a fresh
        // refusal, and otherwise lasts on.
        if (!othersWaiting || now - held->since < tokenHoldTime) return true;
        // Its turn is over: someone else gets a go.
        ReleaseToken(fighter, true);
        return false;
    }
    bool resting = std::any_of(resting_.begin(), resting_.end(),
                               [&](const Rest& r) { return r.fighter == &fighter; });
    // With a limit of zero or less no new grant is made.
    if (!resting && AttackersOf(target) < std::max(maxAttackersPerTarget, 0)) {
        grants_.push_back({engine::Ref<engine::Object>(const_cast<engine::Object*>(&target)),
                           engine::Ref<AIFighter>(&fighter), now});
        return true;
    }
    // One mark is kept per target, whoever was refused, and each new refusal renews its time. It
    // lapses half a second after the last one, so waiting fighters have to keep asking to be
    // counted.
    auto mark = std::find_if(refused_.begin(), refused_.end(),
                             [&](const auto& r) { return r.first == &target; });
    if (mark == refused_.end()) {
        refused_.emplace_back(const_cast<engine::Object*>(&target), now);
    } else {
        mark->second = now;
    }
    return false;
}

void AttackCoordinator::ReleaseToken(AIFighter& fighter, bool rest) {
    auto before = grants_.size();
    std::erase_if(grants_, [&](const Grant& g) { return g.holder == &fighter; });
    // The rest starts only if a grant was really removed, so a release by a fighter without a
    // token costs it nothing.
    if (rest && grants_.size() != before) {
        resting_.push_back({engine::Ref<AIFighter>(&fighter), Now() + tokenCooldown});
    }
}

bool AttackCoordinator::HoldsToken(const AIFighter& fighter) const {
    return std::any_of(grants_.begin(), grants_.end(),
                       [&](const Grant& g) { return g.holder == &fighter && g.target; });
}

int AttackCoordinator::AttackersOf(const engine::Object& target) const {
    return static_cast<int>(std::count_if(grants_.begin(), grants_.end(), [&](const Grant& g) {
        AIFighter* holder = g.holder.Get();
        return g.target == &target && holder && holder->IsActiveAndEnabled() && !holder->IsDown();
    }));
}

const std::vector<Health*>& AttackCoordinator::Fighters() {
    int frame = GetWorld().GetTime().frameCount;
    // The world is searched once per frame, however many fighters ask. Someone who dies later in
    // the frame stays in the list until the next frame, and the returned reference is refilled in
    // place then.
    if (frame != fightersFrame_) {
        fightersFrame_ = frame;
        fighters_ = GetWorld().FindObjectsOfType<Health>();
        std::erase_if(fighters_, [](Health* h) { return !h->IsActiveAndEnabled() || h->IsDead(); });
    }
    return fighters_;
}

void AttackCoordinator::MakeNoise(glm::vec3 position, float radius, Team sourceTeam,
                                  engine::Object* source) {
    // A listener may react by changing the roster; walk a copy.
    std::vector<AIFighter*> listeners = aiFighters_;
    for (AIFighter* fighter : listeners) {
        if (&fighter->GetGameObject() == source || !fighter->IsActiveAndEnabled()) continue;
        if (!AreFoes(fighter->GetTeam(), sourceTeam)) continue;
        // This is the full distance with height, unlike the ground distance used along a walk.
        if (glm::distance(fighter->GetTransform().GetPosition(), position) > radius) continue;
        fighter->HearNoise(position, source);
    }
}

void AttackCoordinator::Enlist(AIFighter& fighter) {
    if (std::find(aiFighters_.begin(), aiFighters_.end(), &fighter) == aiFighters_.end()) {
        aiFighters_.push_back(&fighter);
    }
}

void AttackCoordinator::Dismiss(AIFighter& fighter) {
    // The roster holds plain pointers, so a fighter must be dismissed before it is destroyed.
    std::erase(aiFighters_, &fighter);
    ReleaseToken(fighter);
}

}  // namespace kits
