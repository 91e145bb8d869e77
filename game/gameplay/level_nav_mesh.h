// Builds the navigation mesh anew when its level object is switched on. Every level object of a
// gameplay scene starts inactive and is switched on by the level loader after the scene has
// loaded, so the mesh the load built never saw a level's own ground and walls; a level that
// brings its world (the wave modes' fort and farmstead) carries one of these so its walkers
// have a mesh under their feet.
#pragma once

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace game {

class LevelNavMesh : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<LevelNavMesh>& t);

    void OnEnable() override;
};

}  // namespace game
