// A companion's place in a level: a scene event has it create one companion, drawn at random
// from its templates, where it stands, and then it steps aside.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/prefab.h"

namespace game {

class CompanionIns : public engine::Component {
  public:
    std::vector<engine::AssetRef<engine::Prefab>> companions2;

    static void Reflect(engine::TypeBuilder<CompanionIns>& t);

    void InstantiateCompanion();
};

}  // namespace game
