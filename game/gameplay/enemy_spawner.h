// A wave spawn point's choice of route: each enemy the wave manager creates here walks one of
// this point's waypoint paths, drawn at random.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "kits/waypoints/waypoint_path.h"

namespace game {

class EnemySpawner : public engine::Component {
  public:
    std::vector<engine::Ref<kits::WaypointPath>> pathManagers;
    // Index of the path chosen last; -1 before the first choice.
    int randValue = -1;

    static void Reflect(engine::TypeBuilder<EnemySpawner>& t);

    // Switches a random path on and sets `enemy` walking it.
    void DecidePath(engine::Object* enemy);
};

}  // namespace game
