// The target range: every direct child is a target still standing; a hit target turns green and
// leaves the list, and the level is won once the list is empty.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"

namespace game {

class TrainingLevelHandler : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;

    ObjectRef thisObject;
    // The targets still standing.
    std::vector<ObjectRef> currenteProps;
    // Game seconds between the last target falling and the end screen.
    float winDelay = 2;

    static void Reflect(engine::TypeBuilder<TrainingLevelHandler>& t);

    // Marks `enemy` as hit when it is still standing; either way checks for the win.
    void RemoveProp(engine::Object* enemy);
    void CheckForTask();

  protected:
    void Start() override;
};

}  // namespace game
