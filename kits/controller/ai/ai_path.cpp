/*
 * Holds a walk as a list of ground corners plus a cursor to the next one. Planning fills the list
 * and resets the cursor, steering moves the cursor on as the walker gets near, and the distance
 * left is summed from that same cursor. Until a plan is made, or after a clear, both steering and
 * the distance left give zero. Lengths along the walk ignore height.
 */
#include "kits/controller/ai/ai_path.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation_system.h"

namespace kits {

float GroundDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

glm::vec2 GroundDirection(glm::vec3 from, glm::vec3 to) {
    glm::vec2 d(to.x - from.x, to.z - from.z);
    float length = glm::length(d);
    return length > 1e-4f ? d / length : glm::vec2(0.0f);
}

void AIPath::Plan(engine::World& world, glm::vec3 from, glm::vec3 to) {
    corners_.clear();
    next_ = 0;
    destination_ = to;
    auto* navigation = world.GetSystem<engine::NavigationSystem>();
    engine::NavMesh* mesh = navigation ? navigation->GetNavMesh() : nullptr;
    if (mesh && !mesh->IsEmpty()) {
        engine::NavPath path = mesh->FindPath(from, to);
        if (!path.corners.empty()) {
            corners_ = std::move(path.corners);
            destination_ = corners_.back();
        }
    }
    if (corners_.empty()) corners_ = {from, to};
    // The first corner is where the walk starts.
    if (corners_.size() > 1) next_ = 1;
}

void AIPath::Clear() {
    corners_.clear();
    next_ = 0;
}

glm::vec2 AIPath::Steer(glm::vec3 position, float cornerRadius) {
    while (next_ < corners_.size()) {
        bool last = next_ + 1 == corners_.size();
        if (GroundDistance(position, corners_[next_]) > cornerRadius) {
            return GroundDirection(position, corners_[next_]);
        }
        // The cursor stays on the last corner rather than running past it, so a walker pushed back
        // out of the radius is steered to the end again.
        if (last) break;
        ++next_;
    }
    return glm::vec2(0.0f);
}

float AIPath::Remaining(glm::vec3 position) const {
    if (next_ >= corners_.size()) return 0;
    float total = GroundDistance(position, corners_[next_]);
    for (size_t i = next_ + 1; i < corners_.size(); ++i) {
        total += GroundDistance(corners_[i - 1], corners_[i]);
    }
    return total;
}

}  // namespace kits
