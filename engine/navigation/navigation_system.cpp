/*
 * Moves agents over the mesh with a Detour crowd and copies the outcome back to their objects.
 * Each frame runs Prepare, SubmitRequests, the crowd's update and Follow, in that order. An
 * agent's slot_ is its place in the current crowd, -1 while it has none, so SetNavMesh resets it
 * for every agent. Paths are asked for through requests_, where requestQueued_ marks an agent as
 * waiting. Both that queue and agents_ hold plain pointers, so an agent must unregister before it
 * is destroyed.
 */
#include "engine/navigation/navigation_system.h"

#include <algorithm>
#include <cmath>

#include <DetourCrowd.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_build.h"
#include "engine/navigation/nav_mesh_load_task.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_module.h"

namespace engine {

namespace {

// Within this of the stopping distance an agent counts as arrived.
constexpr float kArrivalTolerance = 0.05f;
// Braking never slows an agent below this, so it does not creep the last centimetres.
constexpr float kMinBrakingSpeed = 0.25f;
// An agent that has arrived and is pushed farther than this from its spot (by others settling
// around it) walks back.
constexpr float kRejoinDistance = 0.5f;
// Moves of the object smaller than this are the agent's own (float round trips).
constexpr float kMovedEpsilon = 1e-3f;

glm::vec3 Vec(const float* p) {
    return {p[0], p[1], p[2]};
}

// Zero or negative sizes are raised to a small minimum, while a speed of zero is allowed. The
// ranges scale with the agent: a radius of 0.4 gives 4.8 m and 12 m.
dtCrowdAgentParams ParamsFor(const NavMeshAgent& agent, float maxSpeed) {
    dtCrowdAgentParams p = NavCrowd::DefaultParams();
    p.radius = std::max(agent.radius, 0.01f);
    p.height = std::max(agent.height, 0.01f);
    p.maxSpeed = std::max(maxSpeed, 0.0f);
    p.maxAcceleration = std::max(agent.acceleration, 0.01f);
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    return p;
}

// Length of the corridor left: through the crowd's next corners, then straight on to the
// corridor's end (exact while the end is among the corners).
float PathLeft(const dtCrowdAgent& ag) {
    float length = 0;
    glm::vec3 from = Vec(ag.npos);
    for (int i = 0; i < ag.ncorners; ++i) {
        const glm::vec3 corner = Vec(&ag.cornerVerts[3 * i]);
        length += glm::distance(from, corner);
        from = corner;
    }
    if (ag.ncorners == 0 || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) {
        length += glm::distance(from, Vec(ag.corridor.getTarget()));
    }
    return length;
}

// Turns the object about world up toward the way it moves, by at most `maxDegrees`.
void TurnToward(Transform& transform, glm::vec3 velocity, float maxDegrees) {
    velocity.y = 0;
    if (glm::length(velocity) < 0.05f) return;
    const glm::vec3 forward = transform.Forward();
    const float current = std::atan2(forward.x, forward.z);
    const float target = std::atan2(velocity.x, velocity.z);
    // Takes the short way round: from 170 to -170 degrees the difference is -340, which becomes
    // +20.
    float delta = std::remainder(target - current, glm::two_pi<float>());
    const float limit = glm::radians(std::max(maxDegrees, 0.0f));
    delta = std::clamp(delta, -limit, limit);
    // Built from the heading alone, so any pitch or roll is dropped.
    transform.SetRotation(glm::angleAxis(current + delta, glm::vec3(0, 1, 0)));
}

}  // namespace

NavigationSystem::NavigationSystem(World& world) {
    // Agents already awake join now; later ones join as they are enabled.
    for (NavMeshAgent* agent : world.FindObjectsOfType<NavMeshAgent>()) {
        if (agent->IsActiveAndEnabled() && !agent->system_) Register(*agent);
    }
}

NavigationSystem::~NavigationSystem() {
    // Agents are not owned here and may outlive the system, so none may keep a pointer to it.
    for (NavMeshAgent* agent : agents_) agent->system_ = nullptr;
}

NavigationSystem& NavigationSystem::BuildNow(World& world, int workers) {
    InstallNavigationModule(world);
    NavigationSystem& system = *world.GetSystem<NavigationSystem>();
    LoadingScene scene;
    scene.world = &world;
    for (Object* root : world.RootObjects()) scene.roots.push_back({root, root->ActiveSelf()});
    // The same gathering, building and handing over that a scene load spreads across frames, done
    // in one call.
    NavMeshBuild build(GatherNavGeometry(scene), workers);
    build.Finish();
    system.SetNavMesh(build.TakeMesh());
    return system;
}

bool NavigationSystem::Steering() const {
    return crowd_ != nullptr;
}

bool NavigationSystem::Steers(const NavMeshAgent& agent) const {
    return Steering() && agent.system_ == this;
}

// Agents keep hasPath_ and their destination, so Place can ask for their paths again on the new
// mesh.
void NavigationSystem::SetNavMesh(std::unique_ptr<NavMesh> mesh) {
    requests_.clear();
    for (NavMeshAgent* agent : agents_) {
        agent->slot_ = -1;
        agent->placementFailed_ = false;
        agent->requestQueued_ = false;
    }
    // The crowd was built on the old mesh, so it goes before the assignment below destroys that
    // mesh.
    crowd_.reset();
    mesh_ = std::move(mesh);
    // With a null or empty mesh there is no crowd, Steering() is false and BeginFrame does
    // nothing.
    if (mesh_ && !mesh_->IsEmpty()) crowd_ = std::make_unique<NavCrowd>(*mesh_);
}

void NavigationSystem::Register(NavMeshAgent& agent) {
    agent.system_ = this;
    agent.index_ = static_cast<int>(agents_.size());
    agent.slot_ = -1;
    agent.placementFailed_ = false;
    agent.requestQueued_ = false;
    agents_.push_back(&agent);
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
    CancelRequest(agent);
    if (crowd_ && agent.slot_ >= 0) crowd_->Remove(agent.slot_);
    agent.slot_ = -1;
    // Fills the gap with the last agent instead of shifting the rest: removing index 0 of three
    // moves index 2 to 0. An agent that is itself last is written over itself, so its index_ may
    // be cleared only afterwards.
    NavMeshAgent* last = agents_.back();
    agents_[static_cast<size_t>(agent.index_)] = last;
    last->index_ = agent.index_;
    agents_.pop_back();
    agent.index_ = -1;
    agent.system_ = nullptr;
}

// One entry per agent is enough: the destination is read when the request is submitted, so an
// entry already waiting picks up a changed one.
void NavigationSystem::QueueRequest(NavMeshAgent& agent) {
    agent.pathPending = true;
    if (agent.requestQueued_) return;
    agent.requestQueued_ = true;
    requests_.push_back(&agent);
}

void NavigationSystem::CancelRequest(NavMeshAgent& agent) {
    if (agent.requestQueued_) {
        std::erase(requests_, &agent);
        agent.requestQueued_ = false;
    }
    if (crowd_ && agent.slot_ >= 0) crowd_->Stop(agent.slot_);
}

void NavigationSystem::Place(NavMeshAgent& agent) {
    if (!Steering()) return;
    if (agent.slot_ >= 0) crowd_->Remove(agent.slot_);
    agent.slot_ = -1;
    Transform& transform = agent.GetTransform();
    const glm::vec3 position = transform.GetPosition();
    glm::vec3 snapped;
    if (!mesh_->NearestPolygon(position, &snapped)) {
        if (!agent.placementFailed_) {
            LogWarning(
                "{}: ({}, {}, {}) is off the navigation mesh (no floor within {} m across); it "
                "stands still until it is warped onto the mesh",
                agent.Describe(), position.x, position.y, position.z, NavMesh::kSnapExtents.x);
        }
        agent.placementFailed_ = true;
        // Prepare tries again only once the object has left this position.
        agent.lastPosition_ = position;
        agent.velocity_ = {0, 0, 0};
        return;
    }
    agent.placementFailed_ = false;
    transform.SetPosition(snapped);
    // Read back instead of reusing `snapped`, so Prepare does not take rounding in the transform
    // for a teleport.
    agent.lastPosition_ = transform.GetPosition();
    agent.sentSpeed_ = agent.speed;
    agent.sentAcceleration_ = agent.acceleration;
    agent.sentRadius_ = agent.radius;
    agent.sentHeight_ = agent.height;
    agent.slot_ = crowd_->Add(snapped, ParamsFor(agent, agent.speed));
    agent.stopSent_ = false;
    // A walk under way carries on from the new spot, as the new crowd slot has no target yet.
    if (agent.hasPath_ && !agent.arrived_) QueueRequest(agent);
}

void NavigationSystem::Prepare(NavMeshAgent& agent) {
    const glm::vec3 position = agent.GetTransform().GetPosition();
    const bool moved = glm::distance(position, agent.lastPosition_) > kMovedEpsilon;
    if (agent.slot_ < 0) {
        // Never placed on this mesh yet, or moved by other code since it was off it.
        if (!agent.placementFailed_ || moved) Place(agent);
        return;
    }
    if (moved) {  // teleported by other code: carry on from there
        Place(agent);
        return;
    }
    // Brake so as to come to rest at the stopping distance rather than slide past it.
    float maxSpeed = std::max(agent.speed, 0.0f);
    // Follow refreshes remainingDistance only while the crowd has a valid path, so it may be stale
    // while one is pending.
    if (agent.hasPath_ && !agent.arrived_ && !agent.pathPending) {
        const float left = std::max(agent.remainingDistance - agent.stoppingDistance, 0.0f);
        // The speed from which the agent can still stop in the distance left, sqrt(2 * a * d): an
        // acceleration of 8 with 1 m left gives 4 m/s.
        const float braking = std::sqrt(2 * std::max(agent.acceleration, 0.01f) * left);
        maxSpeed = std::min(maxSpeed, std::max(braking, kMinBrakingSpeed));
    }
    if (maxSpeed != agent.sentSpeed_ || agent.acceleration != agent.sentAcceleration_ ||
        agent.radius != agent.sentRadius_ || agent.height != agent.sentHeight_) {
        agent.sentSpeed_ = maxSpeed;
        agent.sentAcceleration_ = agent.acceleration;
        agent.sentRadius_ = agent.radius;
        agent.sentHeight_ = agent.height;
        crowd_->SetParams(agent.slot_, ParamsFor(agent, maxSpeed));
    }
    // stopSent_ limits each stop to one call. Resuming queues the path again, since the crowd has
    // been told to stop following it.
    if (agent.isStopped && !agent.stopSent_) {
        crowd_->Stop(agent.slot_);
        agent.stopSent_ = true;
    } else if (!agent.isStopped && agent.stopSent_) {
        agent.stopSent_ = false;
        if (agent.hasPath_ && !agent.arrived_) QueueRequest(agent);
    }
}

void NavigationSystem::WarnOnce(NavMeshAgent& agent, bool& said, const std::string& what) {
    // SubmitRequests and Follow share unreachableLogged_, so while it is set a warning from one
    // silences the other.
    if (!said) {
        const glm::vec3 d = agent.destination_;
        LogWarning("{}: destination ({}, {}, {}) {}", agent.Describe(), d.x, d.y, d.z, what);
    }
    said = true;
    agent.loggedDestination_ = agent.destination_;
}

void NavigationSystem::SubmitRequests() {
    int budget = kRequestsPerFrame;
    // Oldest first: 100 valid requests go out as 32, 32, 32 and 4 over four frames.
    while (budget > 0 && !requests_.empty()) {
        NavMeshAgent& agent = *requests_.front();
        requests_.pop_front();
        agent.requestQueued_ = false;
        // Dropped without using up budget. Place queues an agent again once it is on the mesh, and
        // Prepare does when a stop it sent is lifted.
        if (agent.slot_ < 0 || !agent.hasPath_ || agent.isStopped) continue;
        --budget;
        glm::vec3 target;
        unsigned int polygon = mesh_->NearestPolygon(agent.destination_, &target);
        if (!polygon) {
            WarnOnce(agent, agent.offMeshDestinationLogged_,
                     "is off the navigation mesh; staying put");
            agent.hasPath_ = false;
            agent.pathPending = false;
            agent.remainingDistance = 0;
            crowd_->Stop(agent.slot_);
            continue;
        }
        // Checked before the crowd is asked, so an agent cut off from its destination is sent to a
        // point it can reach. This overwrites `target`, which the warning then prints.
        if (!mesh_->Connected(crowd_->Agent(agent.slot_).corridor.getFirstPoly(), polygon)) {
            polygon = mesh_->NearestReachable(Vec(crowd_->Agent(agent.slot_).npos),
                                              agent.destination_, &target);
            WarnOnce(agent, agent.unreachableLogged_,
                     fmt::format("cannot be reached; going to the nearest reachable point "
                                 "({}, {}, {})",
                                 target.x, target.y, target.z));
        }
        crowd_->RequestTarget(agent.slot_, polygon, target);
        // Remembered because this can differ from destination_, and Follow judges progress and
        // arrival against the point really asked for.
        agent.requestedPolygon_ = polygon;
        agent.requestedTarget_ = target;
        agent.pathPending = true;
        agent.stopSent_ = false;
    }
}

void NavigationSystem::Follow(NavMeshAgent& agent, float dt) {
    if (agent.slot_ < 0) {
        agent.velocity_ = {0, 0, 0};
        return;
    }
    const dtCrowdAgent& ag = crowd_->Agent(agent.slot_);
    Transform& transform = agent.GetTransform();
    transform.SetPosition(Vec(ag.npos));
    agent.lastPosition_ = transform.GetPosition();
    agent.velocity_ = Vec(ag.vel);
    if (agent.updateRotation) TurnToward(transform, agent.velocity_, agent.angularSpeed * dt);
    // While a request waits in the queue, the crowd's state still belongs to the previous target
    // and must not be read as progress or arrival.
    if (!agent.hasPath_ || agent.requestQueued_) return;
    if (agent.arrived_) {
        // Only horizontal distance counts. With a stopping distance of 1, the agent walks back
        // once it is more than 1.5 m from the spot.
        glm::vec3 off = agent.lastPosition_ - agent.requestedTarget_;
        off.y = 0;
        if (glm::length(off) > agent.stoppingDistance + kRejoinDistance) {
            agent.arrived_ = false;
            QueueRequest(agent);
        }
        return;
    }

    switch (ag.targetState) {
        case DT_CROWDAGENT_TARGET_VALID: {
            agent.pathPending = false;
            // A long walk comes in legs: the crowd plans the next as the corridor runs out, and
            // until then the rest counts as a straight line.
            const bool lastLeg = ag.corridor.getLastPoly() == agent.requestedPolygon_;
            agent.remainingDistance = PathLeft(ag);
            if (!lastLeg) {
                agent.remainingDistance +=
                    glm::distance(Vec(ag.corridor.getTarget()), agent.requestedTarget_);
            }
            // Reaching the end of an earlier leg is not arriving. With a stopping distance of 1
            // the agent stops at 1.05 m or less; hasPath_ stays set, so the arrived branch above
            // keeps watching for pushes.
            if (lastLeg && agent.remainingDistance <= agent.stoppingDistance + kArrivalTolerance) {
                crowd_->Stop(agent.slot_);
                agent.arrived_ = true;
            }
            break;
        }
        case DT_CROWDAGENT_TARGET_FAILED:
            WarnOnce(agent, agent.unreachableLogged_, "has no path to it; staying put");
            // Unlike arrival, failure gives the path up, so neither Place nor Prepare will queue
            // it again.
            agent.hasPath_ = false;
            agent.pathPending = false;
            agent.remainingDistance = 0;
            break;
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            agent.pathPending = true;
            break;
        default:
            break;
    }
}

void NavigationSystem::BeginFrame(World& world) {
    if (!Steering()) return;
    // Runs before SubmitRequests so that an agent placed in this frame can have its path requested
    // in the same frame.
    for (NavMeshAgent* agent : agents_) Prepare(*agent);
    SubmitRequests();
    const float dt = world.GetTime().deltaTime;
    // With time standing still the crowd does not move, but agents are still placed and requests
    // still go out.
    if (dt > 0) crowd_->Update(dt);
    for (NavMeshAgent* agent : agents_) Follow(*agent, dt);
}

void InstallNavigationModule(World& world) {
    // The system's presence marks the module as installed. Going on would add a second load task,
    // and each scene load would build its mesh twice.
    if (world.GetSystem<NavigationSystem>()) return;
    InstallSceneModule(world);
    NavigationSystem& system = world.AddSystem<NavigationSystem>(world);
    // Runs for each scene load and gathers that scene's geometry as the task is made. The system
    // is captured by reference, so it must outlive this callback.
    world.GetScenes().AddLoadTask([&system](const LoadingScene& scene) {
        return std::make_unique<NavMeshLoadTask>(system, GatherNavGeometry(scene));
    });
}

}  // namespace engine
