/*
 * Both functions read AudioManager::instance afresh on each call and skip the sound when it is
 * null.
 */
#include "game/menu/button_sounds.h"

#include "game/core/audio_manager.h"

namespace game {

void PlayButtonClick() {
    if (AudioManager* audio = AudioManager::instance.Get()) audio->Play_ButtonClickSound();
}

void PlayTypingSound() {
    if (AudioManager* audio = AudioManager::instance.Get()) audio->Play_TypingSound();
}

}  // namespace game
