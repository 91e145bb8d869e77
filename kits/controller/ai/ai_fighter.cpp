/*
 * Turns what a fighter sees, hears and suffers into one ControlIntent per frame, which Update
 * writes to the CharacterControl on the same object. Sense runs on a timer and settles the target;
 * Think then picks a behaviour, which fills the intent. While there is a target Fight decides,
 * otherwise the current state does. After Start, state changes go through Enter, which also resets
 * the timers tied to a state. Melee attacks need a token from the AttackCoordinator, where the
 * fighter enlists, so that allies take turns.
 */
#include "kits/controller/ai/ai_fighter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/raycast_hit.h"
#include "kits/controller/ai/attack_coordinator.h"
#include "kits/controller/character_control.h"
#include "kits/controller/health.h"
#include "kits/controller/hit_receiver.h"

namespace kits {

namespace {
// Seconds between plans of a path to a destination that keeps moving (a chased foe).
constexpr double kReplanInterval = 0.5;
// A planned destination this far from the wanted one is planned again at once.
constexpr float kReplanDistance = 1.0f;
// Corners closer than this count as reached.
constexpr float kCornerRadius = 0.35f;
// A foe that struck this recently still counts as a threat.
constexpr double kThreatMemory = 3;
// Allies closer than this push each other apart.
constexpr float kPersonalSpace = 1.1f;

// Drops the height: the world's z becomes the y of the flat vector, and code going back to 3D must
// undo that.
glm::vec2 Ground(glm::vec3 v) {
    return {v.x, v.z};
}
// Shortens only vectors longer than 1, so a gentle push stays gentle and a sum of pushes cannot
// exceed full speed.
glm::vec2 Limit(glm::vec2 v) {
    float length = glm::length(v);
    return length > 1 ? v / length : v;
}
}  // namespace

void AIFighter::Reflect(engine::TypeBuilder<AIFighter>& t) {
    t.Field("fieldOfView", &AIFighter::fieldOfView);
    t.Field("maxDetectDistance", &AIFighter::maxDetectDistance);
    t.Field("minDetectDistance", &AIFighter::minDetectDistance);
    t.Field("distanceToLostTarget", &AIFighter::distanceToLostTarget);
    t.Field("hearingDistance", &AIFighter::hearingDistance);
    t.Field("loseSightTime", &AIFighter::loseSightTime);
    t.Field("searchTime", &AIFighter::searchTime);
    t.Field("eyeHeight", &AIFighter::eyeHeight);
    t.Field("sightBlockMask", &AIFighter::sightBlockMask);
    t.Field("senseInterval", &AIFighter::senseInterval);
    t.Field("waypoints", &AIFighter::waypoints);
    t.Field("waypointWait", &AIFighter::waypointWait);
    t.Field("walkSpeed", &AIFighter::walkSpeed);
    t.Field("attackRange", &AIFighter::attackRange);
    t.Field("circleDistance", &AIFighter::circleDistance);
    t.Field("chaseSprintDistance", &AIFighter::chaseSprintDistance);
    t.Field("fleeHealthFraction", &AIFighter::fleeHealthFraction);
    t.Field("fleeDistance", &AIFighter::fleeDistance);
    t.Field("threatBonus", &AIFighter::threatBonus);
    t.Field("switchTargetMargin", &AIFighter::switchTargetMargin);
    t.Field("leader", &AIFighter::leader);
    t.Field("followDistance", &AIFighter::followDistance);
    t.Field("archer", &AIFighter::archer);
    t.Field("shootRange", &AIFighter::shootRange);
    t.Field("drawTime", &AIFighter::drawTime);
    t.Field("weaponSlot", &AIFighter::weaponSlot);
    t.Field("difficulty", &AIFighter::difficulty);
    t.Field("state", &AIFighter::state);
    t.Method("WakeUp", &AIFighter::WakeUp);
}

// --- Set-up ---

void AIFighter::Awake() {
    control_ = GetComponent<CharacterControl>();
    health_ = GetComponent<Health>();
    // With either part missing, IsDown answers true and Update returns at once.
    if (!control_ || !health_) {
        engine::LogError("{}: needs a CharacterControl and a Health on its object; it stays idle",
                         Describe());
    }
}

void AIFighter::OnEnable() {
    // The first time waits for Start: a scene's own coordinator may not be awake yet.
    if (started_) Coordinator()->Enlist(*this);
}

void AIFighter::OnDisable() {
    // Uses the coordinator already held instead of looking one up while the fighter is being
    // switched off.
    if (AttackCoordinator* coordinator = coordinator_.Get()) coordinator->Dismiss(*this);
    if (control_) control_->Clear();
}

void AIFighter::Start() {
    started_ = true;
    Coordinator()->Enlist(*this);
    post_ = GetTransform().GetPosition();
    glm::vec3 forward = GetTransform().Forward();
    postForward_ = glm::vec3(forward.x, 0, forward.z);
    // The other states need a target or a last known place, which a fresh fighter lacks, so a
    // scene can only choose between these two.
    if (state != AIState::Idle && state != AIState::Patrol) state = AIState::Idle;
    if (state == AIState::Idle && !waypoints.empty()) state = AIState::Patrol;
    stateSince_ = Now();
    // A random first delay spreads the sensing of fighters that start together over different
    // frames.
    nextSense_ = Now() + GetWorld().GetRandom().Range(0.0f, std::max(senseInterval, 0.0f));
    if (health_) {
        // Other parts may listen to hits too: keep whoever listened first.
        // The Health may outlive this component; the handle tells.
        auto earlier = health_->onHit;
        engine::Ref<AIFighter> self(this);
        health_->onHit = [self, earlier](const HitInfo& hit) {
            if (earlier) earlier(hit);
            if (AIFighter* fighter = self.Get()) fighter->OnHit(hit);
        };
    }
}

AttackCoordinator* AIFighter::Coordinator() {
    // Looked up again when the held coordinator is gone, so callers should ask here and not keep
    // the pointer.
    if (!coordinator_) coordinator_ = &AttackCoordinator::For(GetWorld());
    return coordinator_.Get();
}

// Resolved on every call, so a swapped asset takes effect at once; the built-in values serve while
// no asset is loaded.
const AIDifficulty& AIFighter::Tuning() const {
    const AIDifficulty* loaded = difficulty.Get();
    return loaded ? *loaded : fallbackTuning_;
}

double AIFighter::Now() const {
    return GetWorld().GetTime().time;
}

Team AIFighter::GetTeam() const {
    return health_ ? health_->team : Team::Enemy;
}

bool AIFighter::IsDown() const {
    return !control_ || !health_ || health_->IsDead();
}

// Needs health_ to be set, which Update checks before any behaviour runs. A maximum of zero counts
// as no health left.
float AIFighter::HealthShare() const {
    return health_->maxHealth > 0 ? health_->GetCurrentHealth() / health_->maxHealth : 0;
}

// --- Senses ---

bool AIFighter::CanSee(const engine::Object& other) const {
    glm::vec3 eye = GetTransform().GetPosition() + glm::vec3(0, eyeHeight, 0);
    // The other's eyes are taken to be at this fighter's own eye height.
    glm::vec3 seen = other.GetTransform().GetPosition() + glm::vec3(0, eyeHeight, 0);
    float distance = GroundDistance(eye, seen);
    if (distance > std::max(maxDetectDistance, minDetectDistance)) return false;
    // Closer than minDetectDistance the facing does not matter, so nobody can stand unnoticed
    // right behind; the line of sight below must still be clear.
    if (distance > minDetectDistance) {
        // The tiny offset keeps normalize from dividing by zero when the forward vector is
        // vertical.
        glm::vec2 facing = glm::normalize(Ground(GetTransform().Forward()) + glm::vec2(0, 1e-6f));
        glm::vec2 toOther = GroundDirection(eye, seen);
        float cosine = glm::dot(facing, toOther);
        // A field of view of 90 gives a half angle of 45 degrees, so the cosine must reach about
        // 0.71. At 360 the limit is -1 and every direction passes.
        float halfAngle = glm::radians(std::clamp(fieldOfView, 0.0f, 360.0f) * 0.5f);
        if (cosine < std::cos(halfAngle)) return false;
    }
    auto* physics = GetWorld().GetSystem<engine::PhysicsSystem>();
    engine::RaycastHit hit;
    // Anything on the blocking mask between the two eye points hides the foe. Without a physics
    // system nothing blocks the view.
    return !physics || !physics->Linecast(eye, seen, hit, false, sightBlockMask);
}

// Only a foe that is both sprinting and really moving makes a sound, judged by the intent of its
// last step; one without a CharacterControl is silent.
bool AIFighter::Hears(Health& foe, float distance) const {
    if (distance > hearingDistance) return false;
    auto* control = foe.GetComponent<CharacterControl>();
    if (!control) return false;
    const ControlIntent& step = control->LastStepIntent();
    return step.sprint && glm::length(step.move) > 0.1f;
}

// Leaves foe null when nothing gives the other away. The score is a distance, lower being better,
// and a recent attacker gets threatBonus off: with a bonus of 3, an attacker at 8 scores 5 and
// beats a quiet foe at 6.
AIFighter::Perceived AIFighter::Judge(Health& foe) const {
    Perceived p;
    engine::Object& object = foe.GetGameObject();
    float distance =
        GroundDistance(GetTransform().GetPosition(), object.GetTransform().GetPosition());
    p.seen = CanSee(object);
    bool threat = struckBy_ == &object && Now() - struckAt_ < kThreatMemory;
    if (p.seen || threat || Hears(foe, distance)) {
        p.foe = &foe;
        p.score = distance - (threat ? threatBonus : 0);
    }
    return p;
}

void AIFighter::Sense() {
    AttackCoordinator* coordinator = Coordinator();
    Perceived best;
    Perceived current;
    for (Health* foe : coordinator->Fighters()) {
        if (foe == health_ || !AreFoes(GetTeam(), foe->team)) continue;
        Perceived p = Judge(*foe);
        // The present target's own judgement is kept aside, since the checks below need it even
        // when another foe scores better.
        if (&foe->GetGameObject() == target_.Get()) current = p;
        if (p.foe && (!best.foe || p.score < best.score)) best = p;
    }

    engine::Object* target = target_.Get();
    if (target) {
        auto* targetHealth = target->GetComponent<Health>();
        // A dead or inactive target is dropped without the search a lost one gets: the best other
        // foe is taken, or the fighter goes back.
        if (!target->ActiveInHierarchy() || !targetHealth || targetHealth->IsDead()) {
            target_ = nullptr;
            targetVisible_ = false;
            if (best.foe) {
                Acquire(best.foe->GetGameObject());
            } else {
                Enter(AIState::Return);
            }
            return;
        }
        glm::vec3 at = target->GetTransform().GetPosition();
        // Visible means seen by eye only. A target that is merely heard or has just struck
        // refreshes its last known place but does not count as visible, so the fighter walks there
        // before attacking.
        targetVisible_ = current.seen;
        // A threat or a heard step tells where it is as well as a look does.
        if (current.foe) {
            lastKnown_ = at;
            lastSeen_ = Now();
        }
        float distance = GroundDistance(GetTransform().GetPosition(), at);
        // Two ways to lose a target: too far away, even in plain view, or not perceived for longer
        // than loseSightTime.
        if (distance > distanceToLostTarget || Now() - lastSeen_ > loseSightTime) {
            LoseTarget();
            return;
        }
        // A target not perceived right now has no score, so its plain distance stands in.
        float currentScore = current.foe ? current.score : distance;
        // The margin stops flipping between two foes at similar distances. With a margin of 2 and
        // a current score of 6, another foe must score below 4.
        if (best.foe && &best.foe->GetGameObject() != target &&
            best.score + switchTargetMargin < currentScore) {
            Acquire(best.foe->GetGameObject());
        }
        return;
    }
    if (best.foe) Acquire(best.foe->GetGameObject());
}

void AIFighter::Acquire(engine::Object& foe) {
    // Read before target_ is overwritten. A fighter that had a target keeps its state and skips
    // the Alert pause when switching.
    bool wasFighting = target_.Get() != nullptr;
    target_ = &foe;
    lastKnown_ = foe.GetTransform().GetPosition();
    lastSeen_ = Now();
    // Looked up at once, because the next Sense may be some frames away and Fight needs the answer
    // now.
    targetVisible_ = CanSee(foe);
    path_.Clear();
    // The token was granted for the former target, so it has to be asked for again.
    if (auto* coordinator = coordinator_.Get()) coordinator->ReleaseToken(*this);
    if (!wasFighting && state != AIState::Flee) Enter(AIState::Alert);
}

// Leaves lastKnown_ as it is: that is where Search walks next.
void AIFighter::LoseTarget() {
    target_ = nullptr;
    targetVisible_ = false;
    if (auto* coordinator = coordinator_.Get()) coordinator->ReleaseToken(*this);
    Enter(AIState::Search);
}

void AIFighter::Enter(AIState next) {
    // Makes repeated calls harmless: behaviours call Enter every frame, and without this the
    // timers would restart each time and never run out.
    if (state == next) return;
    state = next;
    stateSince_ = Now();
    // Here and in aimSince_, a negative value means not started. nextAttack_ is deliberately not
    // reset, so leaving Attack and coming back does not shorten the wait between attacks.
    waitUntil_ = -1;
    path_.Clear();
    aimSince_ = -1;
    comboLeft_ = 0;
}

// Takes the nearest foe without asking the senses. The usual limits apply from the next Sense on,
// so a foe beyond distanceToLostTarget is soon lost again.
void AIFighter::WakeUp() {
    if (IsDown()) return;
    Health* nearest = nullptr;
    float nearestDistance = 0;
    for (Health* foe : Coordinator()->Fighters()) {
        if (foe == health_ || !AreFoes(GetTeam(), foe->team)) continue;
        float d = GroundDistance(GetTransform().GetPosition(), foe->GetTransform().GetPosition());
        if (!nearest || d < nearestDistance) {
            nearest = foe;
            nearestDistance = d;
        }
    }
    if (nearest) Acquire(nearest->GetGameObject());
}

void AIFighter::SetTarget(engine::Object* target) {
    // A null target is ignored; it does not clear the present one.
    if (!target || IsDown()) return;
    Acquire(*target);
}

void AIFighter::HearNoise(glm::vec3 position, engine::Object* source) {
    // A fighter with a target is not distracted by noises.
    if (IsDown() || target_) return;
    // A noise made by a living foe gives that foe away directly; any other noise only gives a
    // place to search.
    auto* foe = source ? source->GetComponent<Health>() : nullptr;
    if (foe && !foe->IsDead() && AreFoes(GetTeam(), foe->team)) {
        Acquire(*source);
        return;
    }
    if (state == AIState::Flee) return;
    lastKnown_ = position;
    Enter(AIState::Search);
}

void AIFighter::OnHit(const HitInfo& hit) {
    if (IsDown() || !hit.attacker) return;
    // Remembered for Judge, which favours this attacker for a few seconds. A fighter that already
    // has a target does not turn at once; the next Sense compares scores.
    struckBy_ = hit.attacker;
    struckAt_ = Now();
    if (!target_) SetTarget(hit.attacker);
    if (AttackCoordinator* coordinator = Coordinator()) {
        coordinator->MakeNoise(GetTransform().GetPosition(), coordinator->combatNoiseRadius,
                               hit.attackerTeam, hit.attacker);
    }
}

// --- Acting ---

void AIFighter::Update() {
    if (!control_ || !health_) return;
    if (health_->IsDead()) {
        // The clean-up runs once, on the first frame after death, and gives the token back so that
        // an ally can attack.
        if (state != AIState::Dead) {
            Enter(AIState::Dead);
            target_ = nullptr;
            if (auto* coordinator = coordinator_.Get()) coordinator->ReleaseToken(*this);
            control_->Clear();
            lastIntent_ = ControlIntent{};
        }
        return;
    }
    if (state == AIState::Dead) Enter(AIState::Idle);  // revived
    if (Now() >= nextSense_) {
        // The floor of 0.02 seconds holds even when senseInterval is zero or negative.
        nextSense_ = Now() + std::max(senseInterval, 0.02f);
        Sense();
    }
    // Starts blank each frame, so a button stays pressed only while a behaviour keeps setting it.
    ControlIntent intent;
    Think(intent);
    lastIntent_ = intent;
    control_->Write(intent);
}

void AIFighter::Think(ControlIntent& intent) {
    if (target_) {
        if (!armed_ && weaponSlot >= 0) {
            // Asked for once, when the first target appears; the cap keeps the slot within int8_t.
            intent.equipSlot = static_cast<int8_t>(std::min(weaponSlot, 127));
            armed_ = true;
        }
        Fight(intent);
        return;
    }
    switch (state) {
        case AIState::Search:
            Search(intent);
            break;
        case AIState::Return:
            Return(intent);
            break;
        case AIState::Patrol:
            Patrol(intent);
            break;
        // An idle fighter also runs this, which is how it notices that its leader has moved off.
        case AIState::Follow:
        case AIState::Idle:
            FollowLeader(intent);
            break;
        // Reached by the fighting states once the target is gone.
        default:
            Enter(AIState::Return);
            break;
    }
}

void AIFighter::Fight(ControlIntent& intent) {
    engine::Object& target = *target_;
    glm::vec3 at = target.GetTransform().GetPosition();
    float distance = GroundDistance(GetTransform().GetPosition(), at);

    // The reaction time is spent turning towards the foe, without moving or attacking.
    if (state == AIState::Alert) {
        Face(intent, at);
        if (Now() - stateSince_ < Tuning().reactionTime) return;
        Enter(AIState::Chase);
    }
    // The bolder the fighter, the longer it fights on before running.
    float fleeShare = fleeHealthFraction * (1.5f - std::clamp(Tuning().aggression, 0.0f, 1.0f));
    if (fleeHealthFraction > 0 && HealthShare() <= fleeShare) {
        Enter(AIState::Flee);
    } else if (state == AIState::Flee) {
        Enter(AIState::Chase);
    }
    if (state == AIState::Flee) {
        if (auto* coordinator = coordinator_.Get()) coordinator->ReleaseToken(*this);
        Flee(intent);
        return;
    }
    if (archer) {
        FightArcher(intent, distance);
    } else {
        FightMelee(intent, distance);
    }
}

void AIFighter::FightMelee(ControlIntent& intent, float distance) {
    engine::Object& target = *target_;
    // A target out of sight is approached at its last known place, not where it really is.
    glm::vec3 at = targetVisible_ ? target.GetTransform().GetPosition() : lastKnown_;
    AttackCoordinator* coordinator = Coordinator();
    float engage = circleDistance + 1.0f;
    bool holding = coordinator->HoldsToken(*this);
    // A token holder gets one unit of slack. With a circleDistance of 3 others give chase beyond 4
    // and the holder beyond 5, which avoids dropping and retaking the token at the border.
    if (distance > engage + (holding ? 1.0f : 0.0f) || !targetVisible_) {
        if (holding) coordinator->ReleaseToken(*this);
        Enter(AIState::Chase);
        // The factor runs from 1.25 at aggression 0 to 0.75 at 1, so bold fighters sprint from
        // nearer.
        bool sprint = distance > chaseSprintDistance * (1.25f - 0.5f * Tuning().aggression);
        WalkTo(intent, at, 1.0f, attackRange * 0.8f);
        intent.sprint = sprint;
        return;
    }
    // Asked every frame; a refused fighter circles and guards until its turn comes.
    if (!coordinator->RequestToken(target, *this)) {
        Enter(AIState::Circle);
        Circle(intent, distance);
        ConsiderBlock(intent, distance);
        return;
    }
    Enter(AIState::Attack);
    Face(intent, at);
    // Steps in to 80% of the range, although blows start at the full range, so a small retreat by
    // the foe does not end the attack.
    if (distance > attackRange * 0.8f) {
        intent.move = Limit(GroundDirection(GetTransform().GetPosition(), at) + Separation());
    }
    ConsiderBlock(intent, distance);
    // Skipped while blocking, so that no combo press or timer is spent on a blow the shield would
    // suppress.
    if (!intent.block && distance <= attackRange) Press(intent);
}

// Keeps two clocks: nextPress_ spaces the presses of a combo and nextAttack_ spaces whole combos.
void AIFighter::Press(ControlIntent& intent) {
    const AIDifficulty& tuning = Tuning();
    double now = Now();
    if (now < nextPress_) return;
    if (comboLeft_ > 0) {
        intent.lightAttack = true;
        --comboLeft_;
        nextPress_ = now + tuning.comboGap;
        return;
    }
    if (now < nextAttack_) return;
    int length = std::max(tuning.comboLength, 1);
    if (GetWorld().GetRandom().Value() < tuning.heavyAttackChance) {
        intent.heavyAttack = true;
        length = 1;
    } else {
        intent.lightAttack = true;
        // One press is made now, and the rest are counted down by the branch above.
        comboLeft_ = length - 1;
    }
    nextPress_ = now + tuning.comboGap;
    // The combo's own length is added on top. With an interval of 1.6, a length of 2 and a gap of
    // 0.45, presses fall at 0 and 0.45 and the next attack at 2.05. A heavy blow counts as length
    // 1 and waits 1.6.
    nextAttack_ = now + tuning.attackInterval + (length - 1) * tuning.comboGap;
}

void AIFighter::ConsiderBlock(ControlIntent& intent, float distance) {
    const AIDifficulty& tuning = Tuning();
    double now = Now();
    auto* theirs = target_->GetComponent<CharacterControl>();
    uint64_t step = GetWorld().FixedStepCount();
    // Several frames can see the same fixed step. Remembering the step judged gives its swing a
    // single roll; otherwise the block chance would grow with the frame rate.
    if (theirs && step != swingJudged_ && distance <= attackRange + 1.5f) {
        const ControlIntent& swing = theirs->LastStepIntent();
        if (swing.lightAttack || swing.heavyAttack) {
            swingJudged_ = step;
            if (now >= blockUntil_ && GetWorld().GetRandom().Value() < tuning.blockChance) {
                // The shield rises after half the reaction time: 0.4 and a hold of 0.8 give a
                // block from 0.2 to 1.0 seconds after the swing. No new roll is made until it
                // ends.
                blockFrom_ = now + tuning.reactionTime * 0.5;
                blockUntil_ = blockFrom_ + tuning.blockHoldTime;
            }
        }
    }
    if (now >= blockFrom_ && now < blockUntil_) {
        intent.block = true;
        intent.lightAttack = intent.heavyAttack = false;
    }
}

void AIFighter::FightArcher(ControlIntent& intent, float distance) {
    engine::Object& target = *target_;
    glm::vec3 at = target.GetTransform().GetPosition();
    // Archers ask for no token. They close in to 80% of the range, which leaves room before the
    // next chase.
    if (!targetVisible_ || distance > shootRange) {
        Enter(AIState::Chase);
        WalkTo(intent, targetVisible_ ? at : lastKnown_, 1.0f, shootRange * 0.8f);
        intent.sprint = distance > shootRange + chaseSprintDistance;
        return;
    }
    Enter(AIState::Attack);
    const AIDifficulty& tuning = Tuning();
    double now = Now();
    // Negative marks a new draw, after a shot or a change of state. The error is rolled once per
    // draw, so the aim stays steady instead of trembling each frame.
    if (aimSince_ < 0) {
        aimSince_ = now;
        // Each draw strays on its own; a true eye strays less.
        float spread =
            glm::radians(tuning.aimSpread * (1 - std::clamp(tuning.accuracy, 0.0f, 1.0f)));
        auto& random = GetWorld().GetRandom();
        aimError_ =
            glm::vec3(random.Range(-spread, spread), random.Range(-spread, spread) * 0.5f, 0);
    }
    glm::vec3 eye = GetTransform().GetPosition() + glm::vec3(0, eyeHeight, 0);
    glm::vec3 aimAt = at + glm::vec3(0, eyeHeight * 0.8f, 0);
    glm::vec3 direction = glm::normalize(aimAt - eye + glm::vec3(0, 1e-6f, 0));
    // The error turns the aim sideways about the world's up axis, then up or down about the
    // horizontal axis across the shot. The tiny offsets keep normalize away from a zero vector.
    glm::quat yaw = glm::angleAxis(aimError_.x, glm::vec3(0, 1, 0));
    glm::vec3 side =
        glm::normalize(glm::cross(direction, glm::vec3(0, 1, 0)) + glm::vec3(1e-6f, 0, 0));
    glm::quat pitch = glm::angleAxis(aimError_.y, side);
    intent.aimDirection = pitch * (yaw * direction);
    intent.aim = true;
    // Too close for the bow: back away while keeping the draw.
    if (distance < circleDistance) {
        intent.move =
            Limit(-GroundDirection(GetTransform().GetPosition(), at) * 0.6f + Separation());
    }
    // The bow must have been drawn long enough and the attack interval must be over; until then
    // the draw is held.
    if (now - aimSince_ >= drawTime && now >= nextAttack_) {
        intent.fire = true;
        nextAttack_ = now + tuning.attackInterval;
        aimSince_ = -1;
    }
}

void AIFighter::Circle(ControlIntent& intent, float distance) {
    engine::Object& target = *target_;
    glm::vec3 at = target.GetTransform().GetPosition();
    double now = Now();
    auto& random = GetWorld().GetRandom();
    // A new side is drawn every 1.5 to 3.5 seconds; it may come out the same as before.
    if (now >= nextCircleFlip_) {
        circleSign_ = random.Value() < 0.5f ? -1.0f : 1.0f;
        nextCircleFlip_ = now + random.Range(1.5f, 3.5f);
    }
    // The ring is 1.2 times circleDistance at aggression 0 and 0.8 times at 1.
    float radius = circleDistance * (1.2f - 0.4f * std::clamp(Tuning().aggression, 0.0f, 1.0f));
    glm::vec2 toTarget = GroundDirection(GetTransform().GetPosition(), at);
    glm::vec2 tangent(-toTarget.y * circleSign_, toTarget.x * circleSign_);
    // Positive pulls inward, negative backs away. On a ring of 3, a distance of 3.5 gives 0.5 and
    // a distance of 1 is cut to -1.
    float closeIn = std::clamp(distance - radius, -1.0f, 1.0f);
    intent.move = Limit(tangent * 0.6f + toTarget * closeIn + Separation()) * 0.6f;
    Face(intent, at);
}

void AIFighter::Flee(ControlIntent& intent) {
    engine::Object& target = *target_;
    glm::vec3 here = GetTransform().GetPosition();
    glm::vec3 at = target.GetTransform().GetPosition();
    if (GroundDistance(here, at) >= fleeDistance) return;  // far enough: catch its breath
    glm::vec2 away = -GroundDirection(here, at);
    // Standing on the very same spot there is no direction away, so it backs off against its own
    // facing.
    if (away == glm::vec2(0.0f)) away = -Ground(GetTransform().Forward());
    // Moves along as the fighter runs; WalkTo limits how often a new path is planned.
    glm::vec3 refuge = here + glm::vec3(away.x, 0, away.y) * fleeDistance;
    WalkTo(intent, refuge, 1.0f, 0.5f);
    intent.sprint = true;
}

void AIFighter::Search(ControlIntent& intent) {
    // Still on the way while waitUntil_ is negative; arriving starts the search time.
    if (waitUntil_ < 0) {
        if (WalkTo(intent, lastKnown_, 1.0f, 0.6f)) return;
        waitUntil_ = Now() + searchTime;
    }
    // Looks around the spot: a slow turn, so its field of view sweeps the place.
    float angle = static_cast<float>(Now() - stateSince_) * 1.5f;
    intent.aimDirection = glm::vec3(std::sin(angle), 0, std::cos(angle));
    if (Now() >= waitUntil_) Enter(AIState::Return);
}

void AIFighter::Return(ControlIntent& intent) {
    // Waypoints come before a leader, and a leader before the starting post. The chosen behaviour
    // runs in the same frame, so no frame is spent standing.
    if (!waypoints.empty()) {
        Enter(AIState::Patrol);
        Patrol(intent);
        return;
    }
    if (Leader()) {
        Enter(AIState::Follow);
        FollowLeader(intent);
        return;
    }
    if (!WalkTo(intent, post_, walkSpeed, 0.4f)) {
        Enter(AIState::Idle);
        intent.aimDirection = postForward_;
    }
}

void AIFighter::Patrol(ControlIntent& intent) {
    if (waypoints.empty()) {
        Enter(AIState::Idle);
        return;
    }
    // The list may have become shorter since the last frame.
    if (waypoint_ >= waypoints.size()) waypoint_ = 0;
    engine::Object* point = waypoints[waypoint_].Get();
    // A missing waypoint is passed over, one per frame, so a list of nothing but missing ones
    // cannot loop forever.
    if (!point) {
        waypoint_ = (waypoint_ + 1) % waypoints.size();
        return;
    }
    // Set on arrival. When the wait is over the index moves on, wrapping to the first, and walking
    // starts next frame.
    if (waitUntil_ >= 0) {
        if (Now() < waitUntil_) return;
        waitUntil_ = -1;
        waypoint_ = (waypoint_ + 1) % waypoints.size();
        path_.Clear();
        return;
    }
    if (!WalkTo(intent, point->GetTransform().GetPosition(), walkSpeed, 0.5f)) {
        waitUntil_ = Now() + waypointWait;
    }
}

void AIFighter::FollowLeader(ControlIntent& intent) {
    engine::Object* followed = Leader();
    if (!followed) {
        // The leader is gone: Return finds the fighter something else to do.
        if (state != AIState::Idle) Enter(AIState::Return);
        return;
    }
    glm::vec3 at = followed->GetTransform().GetPosition();
    float distance = GroundDistance(GetTransform().GetPosition(), at);
    // Starts walking only once clearly behind, so it does not shuffle at the leader's heels.
    if (state != AIState::Follow && distance <= followDistance * 1.5f) return;
    Enter(AIState::Follow);
    // With a followDistance of 2 it sets off beyond 3, walks up to 2, goes at full speed beyond 6
    // and sprints beyond 8.
    if (!WalkTo(intent, at, distance > followDistance * 3 ? 1.0f : walkSpeed, followDistance)) {
        Enter(AIState::Idle);
        return;
    }
    intent.sprint = distance > followDistance * 4;
}

engine::Object* AIFighter::Leader() const {
    // Only the player's team follows. A chosen leader wins over the object tagged Player, and a
    // fighter never follows itself.
    if (GetTeam() != Team::Player) return nullptr;
    if (engine::Object* chosen = leader.Get()) return chosen;
    engine::Object* player = GetWorld().FindWithTag("Player");
    return player == &GetGameObject() ? nullptr : player;
}

void AIFighter::OnIntentStep(const ControlIntent& intent, BodyRequests& requests, float) {
    // Only the flat part of the aim turns the body, so an archer aiming upwards stays upright. No
    // aim leaves the facing request unset.
    glm::vec3 aim(intent.aimDirection.x, 0, intent.aimDirection.z);
    if (IsDown() || glm::length(aim) < 1e-3f) return;
    requests.faceDirectionSet = true;
    requests.faceDirection = glm::normalize(aim);
}

// --- Steering ---

bool AIFighter::WalkTo(ControlIntent& intent, glm::vec3 destination, float speed,
                       float arriveRadius) {
    glm::vec3 here = GetTransform().GetPosition();
    // Returning false means arrived, with no move written; callers use it to go on to their next
    // step.
    if (GroundDistance(here, destination) <= arriveRadius) {
        path_.Clear();
        return false;
    }
    double now = Now();
    bool stale =
        !path_.HasPath() || GroundDistance(path_.Destination(), destination) > kReplanDistance;
    // A destination that has moved waits for the replan interval, which bounds the cost of
    // chasing; having no path at all is planned for at once.
    if (stale && (now >= nextPlan_ || !path_.HasPath())) {
        path_.Plan(GetWorld(), here, destination);
        nextPlan_ = now + kReplanInterval;
    }
    glm::vec2 direction = path_.Steer(here, kCornerRadius);
    if (direction == glm::vec2(0.0f)) {
        // The path's end is as near as the mesh gets; walk straight for what is left.
        direction = GroundDirection(here, destination);
    }
    // The push from allies is added before the limit, so it bends the course without exceeding the
    // wanted speed.
    intent.move = Limit(direction + Separation()) * std::clamp(speed, 0.0f, 1.0f);
    return true;
}

glm::vec2 AIFighter::Separation() const {
    glm::vec2 push(0.0f);
    glm::vec3 here = GetTransform().GetPosition();
    auto* coordinator = coordinator_.Get();
    if (!coordinator) return push;
    for (AIFighter* other : coordinator->AIFighters()) {
        if (other == this || other->GetTeam() != GetTeam()) continue;
        glm::vec3 there = other->GetTransform().GetPosition();
        float distance = GroundDistance(here, there);
        // Two allies on the same spot have no direction to part in, so they are skipped.
        if (distance >= kPersonalSpace || distance < 1e-4f) continue;
        // Grows as they get closer: at 0.55, half the personal space, it is 0.5, and 0.3 after the
        // final scaling.
        push += GroundDirection(there, here) * (1 - distance / kPersonalSpace);
    }
    return push * 0.6f;
}

void AIFighter::Face(ControlIntent& intent, glm::vec3 point) const {
    glm::vec2 d = GroundDirection(GetTransform().GetPosition(), point);
    // Standing on the point itself gives no direction, so the aim already in the intent is kept.
    if (d != glm::vec2(0.0f)) intent.aimDirection = glm::vec3(d.x, 0, d.y);
}

}  // namespace kits
