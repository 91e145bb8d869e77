#pragma once
// Fades and locks a whole UI subtree at once: alpha multiplies down the tree, and a false
// interactable or blocksRaycasts on any group above an object applies to it.

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace engine {

class Object;

class CanvasGroup : public Component {
  public:
    bool interactable = true;
    bool blocksRaycasts = true;
    float alpha = 1.0f;

    static void Reflect(TypeBuilder<CanvasGroup>& t);
};

struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Folds in the enabled groups on one object.
    GroupState Under(const Object& object) const;
};

// Everything the groups at and above `object` say about it.
GroupState GroupStateOf(const Object& object);

}  // namespace engine
