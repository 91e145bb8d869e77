/*
 * Awake keeps the first instance across scene loads and destroys the object of any later one.
 */
#include "game/economy/play_services.h"

#include "engine/core/object.h"

namespace game {

void PlayServices::Awake() {
    if (instance && instance.Get() != this) {
        Destroy(GetGameObject());
        return;
    }
    GetGameObject().DontDestroyOnLoad();
    instance = this;
}

}  // namespace game
