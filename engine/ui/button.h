#pragma once
// A pressable button: a click runs the scene's onClick calls, then the code listeners added with
// onClick.AddListener, in that order.

#include "engine/reflection/event_list.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
  public:
    EventList onClick;

    static void Reflect(TypeBuilder<Button>& t);

    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace engine
