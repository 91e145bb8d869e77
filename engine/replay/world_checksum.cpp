/*
 * Reduces a world to one number by adding its clock, random generator, preferences and object
 * trees to a single hasher in a fixed order. The recorder stores this number and the player
 * computes it again at the same frame, so a change to what is hashed can make existing recordings
 * report a divergence.
 */
#include "engine/replay/world_checksum.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/preference_store.h"
#include "engine/core/state_hasher.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Values are rounded to these steps before hashing, so 1.00001 and 1.00002 count as the same
// length.
constexpr double kLengthGrid = 1e-4;
constexpr double kRotationGrid = 1e-5;

void HashVector(StateHasher& hasher, glm::vec3 v, double grid) {
    for (int i = 0; i < 3; ++i) hasher.AddRounded(v[i], grid);
}

void HashObject(StateHasher& hasher, const Object& object) {
    // Leaves out the whole subtree, since the recursion below is not reached.
    if (!object.ActiveInHierarchy()) return;
    hasher.Add(object.GetName());
    const Transform& transform = object.GetTransform();
    HashVector(hasher, transform.GetPosition(), kLengthGrid);
    // q and -q turn alike: hash the one with w >= 0.
    glm::quat q = transform.GetRotation();
    if (q.w < 0) q = -q;
    for (int i = 0; i < 4; ++i) hasher.AddRounded(q[i], kRotationGrid);
    HashVector(hasher, transform.GetLossyScale(), kLengthGrid);
    for (const auto& component : object.Components()) {
        // A destroyed component can still be in the list; a disabled one is hashed, with its flag.
        if (component->IsDestroyed()) continue;
        hasher.Add(component->GetTypeName());
        hasher.Add(component->IsEnabled());
        component->HashState(hasher);
    }
    // The child count closes the object, so a tree's shape counts, not only its names.
    hasher.Add(object.GetChildCount());
    for (int i = 0; i < object.GetChildCount(); ++i) HashObject(hasher, object.GetChild(i));
}

}  // namespace

uint64_t WorldChecksum(const World& world) {
    StateHasher hasher;
    const Time& time = world.GetTime();
    hasher.Add(time.frameCount);
    hasher.AddRounded(time.time, 1e-6);
    // Peeks instead of drawing, because a draw would change the numbers the run gets next.
    hasher.Add(static_cast<uint64_t>(world.GetRandom().PeekNext()));
    for (const auto& [key, value] : world.GetPrefs().Snapshot()) {
        hasher.Add(std::string_view(key));
        // The type index goes in before the value, which keeps an integer 1 apart from a float 1.
        hasher.Add(static_cast<int>(value.index()));
        if (const auto* i = std::get_if<int32_t>(&value)) hasher.Add(*i);
        if (const auto* f = std::get_if<float>(&value)) hasher.AddRounded(*f, 1e-6);
        if (const auto* s = std::get_if<std::string>(&value)) hasher.Add(std::string_view(*s));
    }
    for (const Object* root : world.RootObjects()) {
        if (!root->IsDestroyed()) HashObject(hasher, *root);
    }
    return hasher.Digest();
}

}  // namespace engine
