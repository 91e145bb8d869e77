// Creates the playing cast of a level from the game data's templates: the camera, the player
// character (riding variant on horse levels), the companions and the horses, at the level's
// spawn points; then points the follow camera and, when the level uses it, the minimap at the
// player.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"

namespace game {

class HudMenuManager;

class PlayerSpawnerMenuManager : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;

    // The scene's spawner; the next scene's replaces it.
    static inline engine::Ref<PlayerSpawnerMenuManager> instance;

    engine::Ref<HudMenuManager> hudMenu;
    ObjectRef currentPlayer;
    ObjectRef currentMainCamera;
    int currentCharacterIndex = 0;

    static void Reflect(engine::TypeBuilder<PlayerSpawnerMenuManager>& t);

    void Awake() override;

    // Broken template data is logged: a character index without template falls back to the
    // first template, an empty list creates nothing.
    void SpawnPlayer();
};

}  // namespace game
