/*
 * Counts enabled level tunes in playing_, muting the background on enable and unmuting it at zero;
 * without a manager or source, muting does nothing.
 */
#include "game/core/level_music.h"

#include "engine/audio/audio_source.h"
#include "game/core/audio_manager.h"

namespace game {

namespace {

void MuteBackground(bool muted) {
    AudioManager* audio = AudioManager::instance.Get();
    if (!audio) return;
    if (engine::AudioSource* music = audio->backgroundMusicAudioSource.Get()) music->mute = muted;
}

}  // namespace

void LevelMusic::Reflect(engine::TypeBuilder<LevelMusic>&) {}

void LevelMusic::OnEnable() {
    ++playing_;
    MuteBackground(true);
}

void LevelMusic::OnDisable() {
    // With two tunes enabled, the first disable leaves 1 and stays muted.
    if (--playing_ > 0) return;
    playing_ = 0;
    MuteBackground(false);
}

}  // namespace game
