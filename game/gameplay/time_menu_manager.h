// The level clock on the HUD: counts a timed level down to zero (a story level is lost then)
// or counts an unlimited one up, in physics steps so that a paused game stops it, and sounds a
// warning once when thirty seconds are left.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/text.h"

namespace game {

class HudMenuManager;

class TimeMenuManager : public engine::Component {
  public:
    engine::Ref<HudMenuManager> hudMenu;
    engine::Ref<engine::Text> timerLabel;
    // Level time elapsed, corrected by AddTime and ResetTimeAfterWave.
    float time = 0;
    // The seconds the label shows.
    float tempTime = 0;
    // Set once the warning has sounded, or from the start when none is wanted.
    bool thirtySecAudio = false;

    static void Reflect(engine::TypeBuilder<TimeMenuManager>& t);

    void Start() override;
    void FixedUpdate() override;

    // Gives a timed level `sec` more seconds.
    void AddTime(float sec);
    // Starts the countdown over at the level's limit.
    void ResetTimeAfterWave();

    // "MM : SS" of `seconds`, both parts truncated toward zero and keeping the sign.
    static std::string LabelText(float seconds);

  private:
    void UpdateLabel();
};

}  // namespace game
