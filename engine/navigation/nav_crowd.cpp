/*
 * Wraps a dtCrowd whose capacity and largest agent radius are fixed at init, and replaces it with
 * a bigger one when either is outgrown. Add and SetParams check the limits first and call Rebuild,
 * which carries the live agents over slot by slot. Slots therefore stay valid as handles, while
 * references from Agent and EditableAgent die with the old crowd. The mesh is held by reference
 * and read again at each rebuild, so it must outlive this object.
 */
#include "engine/navigation/nav_crowd.h"

#include <algorithm>
#include <vector>

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include "engine/navigation/nav_mesh.h"

namespace engine {

namespace {

constexpr int kFirstCapacity = 64;
constexpr float kFirstMaxRadius = 1;

// DetourCrowd's medium avoidance: a fair trade of steering quality against time in crowds of
// hundreds.
dtObstacleAvoidanceParams Avoidance() {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.5f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 2;
    return p;
}

}  // namespace

NavCrowd::NavCrowd(NavMesh& mesh) : mesh_(mesh) {
    Rebuild(kFirstCapacity, kFirstMaxRadius);
}

NavCrowd::~NavCrowd() {
    dtFreeCrowd(crowd_);
}

dtCrowdAgentParams NavCrowd::DefaultParams() {
    dtCrowdAgentParams p{};
    p.radius = 0.4f;
    p.height = 1.8f;
    p.maxAcceleration = 8;
    p.maxSpeed = 3.5f;
    // Both ranges scale with the radius: 0.4 gives a query range of 4.8 and a path optimization
    // range of 12. A caller that changes the radius has to rescale them itself.
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // Index of the avoidance set that Rebuild fills from Avoidance(); a new crowd needs it set
    // again.
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

// Copies out what each live agent needs, frees the old crowd, then adds the agents to the new one.
// Paths are not copied: the move requests are issued again and planned afresh. On the
// constructor's call capacity_ is 0 and crowd_ null, so there is nothing to keep.
void NavCrowd::Rebuild(int capacity, float maxRadius) {
    struct Kept {
        bool active = false;
        glm::vec3 position{0};
        dtCrowdAgentParams params{};
        unsigned char targetState = DT_CROWDAGENT_TARGET_NONE;
        dtPolyRef targetRef = 0;
        glm::vec3 target{0};
        glm::vec3 velocity{0};
    };
    std::vector<Kept> kept(static_cast<size_t>(capacity_));
    for (int i = 0; i < capacity_; ++i) {
        const dtCrowdAgent* a = crowd_->getAgent(i);
        if (!a || !a->active) continue;
        Kept& k = kept[static_cast<size_t>(i)];
        k.active = true;
        k.position = {a->npos[0], a->npos[1], a->npos[2]};
        k.params = a->params;
        k.targetState = a->targetState;
        k.targetRef = a->targetRef;
        k.target = {a->targetPos[0], a->targetPos[1], a->targetPos[2]};
        k.velocity = {a->vel[0], a->vel[1], a->vel[2]};
    }
    dtFreeCrowd(crowd_);
    crowd_ = dtAllocCrowd();
    capacity_ = capacity;
    maxRadius_ = maxRadius;
    crowd_->init(capacity_, maxRadius_, mesh_.Detour());
    const dtObstacleAvoidanceParams avoidance = Avoidance();
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
    // Slots are handed out lowest free first, so adding in slot order keeps every slot.
    const dtCrowdAgentParams filler = DefaultParams();
    std::vector<int> fillers;
    for (size_t i = 0; i < kept.size(); ++i) {
        const Kept& k = kept[i];
        const float origin[3] = {0, 0, 0};
        const int slot =
            crowd_->addAgent(k.active ? &k.position.x : origin, k.active ? &k.params : &filler);
        if (!k.active) {
            fillers.push_back(slot);
            continue;
        }
        // addAgent starts an agent at rest; restoring the velocity keeps moving agents from
        // stopping dead on a rebuild.
        dtVcopy(crowd_->getEditableAgent(slot)->vel, &k.velocity.x);
        // In this state Detour keeps the requested velocity in targetPos, so k.target is a
        // velocity here and not a place.
        if (k.targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
            crowd_->requestMoveVelocity(slot, &k.target.x);
        } else if (k.targetState != DT_CROWDAGENT_TARGET_NONE &&
                   k.targetState != DT_CROWDAGENT_TARGET_FAILED && k.targetRef) {
            crowd_->requestMoveTarget(slot, k.targetRef, &k.target.x);
        }
    }
    // Removed only after the last agent is in: freeing a low slot earlier would hand it to the
    // next agent.
    for (int slot : fillers) crowd_->removeAgent(slot);
}

int NavCrowd::Add(glm::vec3 position, const dtCrowdAgentParams& params) {
    if (count_ >= capacity_ || params.radius > maxRadius_) {
        // The 65th agent takes the capacity from 64 to 128. A radius that is too large raises only
        // the radius limit.
        Rebuild(count_ >= capacity_ ? capacity_ * 2 : capacity_,
                std::max(maxRadius_, params.radius));
    }
    const int slot = crowd_->addAgent(&position.x, &params);
    if (slot >= 0) ++count_;
    return slot;
}

void NavCrowd::Remove(int slot) {
    if (slot < 0) return;
    crowd_->removeAgent(slot);
    // Expects a slot from Add that has not been removed yet, since the count drops on every call
    // with a non-negative slot.
    --count_;
}

void NavCrowd::SetParams(int slot, const dtCrowdAgentParams& params) {
    // Must come before the update, as dtCrowd sizes its neighbour grid by the largest radius given
    // at init.
    if (params.radius > maxRadius_) Rebuild(capacity_, params.radius);
    crowd_->updateAgentParameters(slot, &params);
}

void NavCrowd::RequestTarget(int slot, unsigned int polygon, glm::vec3 position) {
    // Only files the request; the path is worked out during later Update calls.
    crowd_->requestMoveTarget(slot, polygon, &position.x);
}

void NavCrowd::Stop(int slot) {
    const float zero[3] = {0, 0, 0};
    crowd_->requestMoveVelocity(slot, zero);
}

void NavCrowd::Update(float dt) {
    crowd_->update(dt, nullptr);
}

const dtCrowdAgent& NavCrowd::Agent(int slot) const {
    return *crowd_->getAgent(slot);
}

dtCrowdAgent& NavCrowd::EditableAgent(int slot) {
    return *crowd_->getEditableAgent(slot);
}

}  // namespace engine
