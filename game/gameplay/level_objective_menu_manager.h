// The briefing shown before a mission inside the gameplay scene: it writes the level's objective
// and hint (or the wave mode's objective), decides when the play button appears (at once, once a
// cut scene may be skipped, or never while one must be watched), has the player spawned, and
// starts the game when play is pressed.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/text.h"
#include "kits/tween/text_tween.h"

namespace game {

class HudMenuManager;
class LevelManager;

class LevelObjectiveMenuManager : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;

    engine::Ref<HudMenuManager> hudMenu;
    ObjectRef campaignObjectiveMenu;
    engine::Ref<engine::Text> objectiveText;
    engine::Ref<engine::Text> hintText;
    // The story level's name ("MISSION NO. 3 - ..."), when the panel has a label for it.
    engine::Ref<engine::Text> levelNameText;
    ObjectRef playButton;
    ObjectRef defendBaseObjectiveMenu;
    // One picture per bow model, indexed like the bow models of the loadout.
    std::vector<ObjectRef> defendBaseWeaponImages;
    engine::Ref<kits::TextTween> defendBaseObjectiveText;
    ObjectRef defendBasePlayButton;
    ObjectRef zombieObjectiveMenu;
    // Its end string is the scene's own.
    engine::Ref<kits::TextTween> objectiveZobieText;
    ObjectRef zombiePlayButton;

    static void Reflect(engine::TypeBuilder<LevelObjectiveMenuManager>& t);

    // Shows the play button now and spawns the player when the level has no cut scene; after
    // the skip time of a cut scene that may be skipped; never while one must be watched.
    void CheckForPlayButton(engine::Object* buttonToShow);
    // Shows `btn` after `time` seconds of game time.
    engine::Routine ShowPlayButton(engine::Object* btn, int time);
    // Bound to all three play buttons, and to the end of a cut scene that must be watched.
    void OnClick_PlayButton();
    // Hides the story briefing panel only; the wave panels stay as they are.
    void HideAllObjectiveMenus();

  protected:
    // Every showing runs the whole briefing again.
    void OnEnable() override;

  private:
    LevelManager& ActiveLevel() const;
};

}  // namespace game
