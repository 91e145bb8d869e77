/*
 * Creates one randomly chosen template at this object's own position and rotation, then switches
 * the object off; with no templates it logs an error and stays active.
 */
#include "game/gameplay/companion_ins.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace game {

void CompanionIns::Reflect(engine::TypeBuilder<CompanionIns>& t) {
    t.Field("companions2", &CompanionIns::companions2);
    t.Method("InstantiateCompanion", &CompanionIns::InstantiateCompanion);
}

void CompanionIns::InstantiateCompanion() {
    if (companions2.empty()) {
        engine::LogError("{}: companions2 is empty; no companion created", Describe());
        return;
    }
    engine::World& world = GetWorld();
    // Range leaves out its upper bound: three templates give 0, 1 or 2, so the index always fits
    // the list.
    const int pick = world.GetRandom().Range(0, static_cast<int>(companions2.size()));
    const engine::Transform& place = GetTransform();
    world.Instantiate(companions2[static_cast<size_t>(pick)], place.GetPosition(),
                      place.GetRotation());
    GetGameObject().SetActive(false);
}

}  // namespace game
