// The HUD's health bar: the spawned warrior's health as the fill of a bar and as a number, read
// each frame from the warrior the spawner made last (a briefing shown again spawns a new one).
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class PlayerHealthBar : public engine::Component {
  public:
    // A Filled image: its fill is the share of health left.
    engine::Ref<engine::Image> fill;
    // Optional: the health left, rounded up, so a sliver of health never reads 0.
    engine::Ref<engine::Text> label;

    static void Reflect(engine::TypeBuilder<PlayerHealthBar>& t);

    void Update() override;
};

}  // namespace game
