#include "kits/waypoints/waypoint_mover.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace kits {

namespace {
// The crowd counts an agent as arrived a few centimetres short of its stopping distance.
constexpr float kArrivalSlack = 0.05f;
}  // namespace

void WaypointMover::Reflect(engine::TypeBuilder<WaypointMover>& t) {
    t.Field("pathContainer", &WaypointMover::pathContainer);
    t.Field("speed", &WaypointMover::speed);
    t.Field("loop", &WaypointMover::loop);
    t.Field("reachDistance", &WaypointMover::reachDistance);
    t.Field("moveOnStart", &WaypointMover::moveOnStart);
    t.Field("stepDirectly", &WaypointMover::stepDirectly);
    t.Field("crawlPause", &WaypointMover::crawlPause);
    t.Field("crawlSwitchDelay", &WaypointMover::crawlSwitchDelay);
    t.Field("crawlSpeed", &WaypointMover::crawlSpeed);
    t.Field("speedParameter", &WaypointMover::speedParameter);
    t.Field("normalSet", &WaypointMover::normalSet);
    t.Field("hitReactionSet", &WaypointMover::hitReactionSet);
    t.Field("crawlSet", &WaypointMover::crawlSet);
    t.Field("onWaypointReached", &WaypointMover::onWaypointReached);
    t.Field("onPathEnd", &WaypointMover::onPathEnd);
    t.Method("StartMove", &WaypointMover::StartMove);
    t.Method("StartMoveFrom", &WaypointMover::StartMoveFrom);
    t.Method("Stop", &WaypointMover::Stop);
    t.Method("StartCrawl", &WaypointMover::StartCrawl);
}

void WaypointMover::Awake() {
    agent_ = GetComponent<engine::NavMeshAgent>();
}

void WaypointMover::Start() {
    // Told here rather than on creation, so code that adds the mover and then sets
    // `stepDirectly` is not warned; StartMove says it again when asked to walk.
    if (!agent_ && !stepDirectly && !moveOnStart) {
        engine::LogWarning("{}: no NavMeshAgent on the object; it cannot walk", Describe());
    }
    if (moveOnStart && !moving_) StartMove();
}

void WaypointMover::StartMove() {
    StartMoveFrom(0);
}

void WaypointMover::StartMoveFrom(int index) {
    ++run_;
    moving_ = false;
    velocity_ = glm::vec3(0);
    WaypointPath* path = pathContainer.Get();
    if (!path) {
        engine::LogWarning("{} has no path! Please set Path Container.", GetGameObject().GetName());
        return;
    }
    if (!agent_) agent_ = GetComponent<engine::NavMeshAgent>();
    if (!agent_ && !stepDirectly) {
        engine::LogWarning("{}: no NavMeshAgent on the object; it cannot walk", Describe());
        return;
    }
    if (engine::NavMeshAgent* agent = Agent()) agent->ResetPath();
    if (path->Count() == 0) {
        engine::LogWarning("{}: the path {} has no waypoints", Describe(),
                           path->GetGameObject().GetPath());
        return;
    }
    moving_ = true;
    if (!crawlStarted_) SwitchSet(normalSet);
    if (!HeadFor(std::clamp(index, 0, path->Count() - 1))) moving_ = false;
}

void WaypointMover::Stop() {
    ++run_;
    moving_ = false;
    if (crawlRoutine_) {
        // A dead walker does not get up to crawl.
        StopCoroutine(crawlRoutine_);
        crawlRoutine_ = {};
    }
    Hold(false);
    velocity_ = glm::vec3(0);
    // Warping to where it stands forgets the path and the crowd's momentum: it halts at once
    // rather than sliding on to a stop.
    if (engine::NavMeshAgent* agent = Agent()) agent->Warp(GetTransform().GetPosition());
}

void WaypointMover::StartCrawl() {
    if (crawlStarted_) return;
    crawlStarted_ = true;
    SwitchSet(hitReactionSet);
    Hold(true);
    pauseEnds_ = GetWorld().GetTime().time + crawlPause;
    crawlRoutine_ = StartCoroutine(CrawlSwitch());
}

engine::Routine WaypointMover::CrawlSwitch() {
    co_await engine::WaitForSeconds{crawlSwitchDelay};
    crawlRoutine_ = {};
    speed = crawlSpeed;
    if (engine::NavMeshAgent* agent = Agent()) agent->speed = speed;
    SwitchSet(crawlSet);
}

void WaypointMover::Hold(bool held) {
    paused_ = held;
    if (held) velocity_ = glm::vec3(0);
    engine::NavMeshAgent* agent = Agent();
    if (!agent) return;
    if (held) {
        // A blow stops the walker dead; the destination is kept for when it goes on.
        agent->Warp(GetTransform().GetPosition());
        if (moving_) agent->SetDestination(target_);
    }
    agent->isStopped = held;
}

void WaypointMover::Update() {
    if (!agent_ && !stepDirectly) return;
    if (!speedParameter.empty()) {
        if (engine::Animator* animator = FindAnimator()) {
            animator->SetFloat(speedParameter, glm::length(GroundVelocity()));
        }
    }
    // Waits compare with a microsecond's tolerance, as the engine's own timers do.
    if (paused_ && GetWorld().GetTime().time + 1e-6 >= pauseEnds_) Hold(false);
    if (!moving_ || paused_) {
        velocity_ = glm::vec3(0);
        return;
    }
    if (engine::NavMeshAgent* agent = Agent()) {
        agent->speed = speed;
    } else {
        StepTowardTarget();
    }
    if (Reached(target_)) Advance();
}

glm::vec3 WaypointMover::GroundVelocity() const {
    if (engine::NavMeshAgent* agent = Agent()) return agent->GetVelocity();
    return velocity_;
}

void WaypointMover::StepTowardTarget() {
    engine::Transform& transform = GetTransform();
    const glm::vec3 position = transform.GetPosition();
    glm::vec3 to = target_ - position;
    to.y = 0;
    const float distance = glm::length(to);
    const float dt = GetWorld().GetTime().deltaTime;
    // Never past the waypoint, so a long frame does not overshoot a corner.
    const float step = std::min(std::max(speed, 0.0f) * dt, distance);
    if (step <= 0) {
        velocity_ = glm::vec3(0);
        return;
    }
    const glm::vec3 direction = to / distance;
    transform.SetPosition(position + direction * step);
    // The heading changes only at the corners; turning a crowd to the way it already faces was
    // a sixth of their frame.
    if (glm::dot(transform.Forward(), direction) < 1.0f - 1e-6f) {
        transform.LookAt(position + direction * (step + 1));
    }
    velocity_ = direction * (step / dt);
}

bool WaypointMover::Reached(glm::vec3 waypoint) const {
    glm::vec3 to = waypoint - GetTransform().GetPosition();
    to.y = 0;
    if (glm::length(to) <= reachDistance) return true;
    if (!Agent()) return false;
    // The agent gave up on it (no floor there), or stands as close as the mesh lets it come.
    if (!agent_->HasPath()) return true;
    return !agent_->pathPending &&
           agent_->remainingDistance <=
               std::max(reachDistance, agent_->stoppingDistance + kArrivalSlack);
}

bool WaypointMover::HeadFor(int index) {
    WaypointPath* path = pathContainer.Get();
    if (!path) return false;
    for (int count = path->Count(); index < count; ++index) {
        engine::Object* waypoint = path->Waypoint(index);
        if (!waypoint) {
            if (!missingWaypointLogged_) {
                engine::LogWarning("{}: waypoint {} of {} is gone; skipping it", Describe(), index,
                                   path->GetGameObject().GetPath());
            }
            missingWaypointLogged_ = true;
            continue;
        }
        index_ = index;
        target_ = waypoint->GetTransform().GetPosition();
        if (engine::NavMeshAgent* agent = Agent()) {
            agent->speed = speed;
            agent->SetDestination(target_);
        }
        return true;
    }
    return false;
}

void WaypointMover::Advance() {
    const uint32_t run = run_;
    onWaypointReached.Invoke();
    if (run != run_) return;  // a listener stopped or restarted the walk
    if (HeadFor(index_ + 1)) return;
    onPathEnd.Invoke();
    if (run != run_) return;
    if (loop && HeadFor(0)) return;
    moving_ = false;
    velocity_ = glm::vec3(0);
    if (engine::NavMeshAgent* agent = Agent()) agent->ResetPath();
}

void WaypointMover::SwitchSet(const WaypointAnimationSet& set) {
    static const WaypointAnimationSet kNone;
    if (engine::Animator* animator = FindAnimator()) {
        set.SwitchOn(*animator, currentSet_ ? *currentSet_ : kNone);
    }
    currentSet_ = &set;
}

engine::Animator* WaypointMover::FindAnimator() {
    if (!animatorSearched_) {
        animator_ = GetComponentInChildren<engine::Animator>();
        animatorSearched_ = true;
    }
    return animator_;
}

}  // namespace kits
