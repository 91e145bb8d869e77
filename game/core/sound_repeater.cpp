/*
 * Plays a scene's background sounds through one audio source, driven by the game start event. The
 * event leads to GameStarted, then after a delay to DelayStart, which plays the mode sound and
 * schedules StartSound repeatedly. Each StartSound replaces the source's clip with a random one.
 */
#include "game/core/sound_repeater.h"

#include "engine/core/world.h"
#include "game/core/game_start_event.h"

namespace game {

void SoundRepeater::Reflect(engine::TypeBuilder<SoundRepeater>& t) {
    t.Field("audioSource", &SoundRepeater::audioSource);
    t.Field("startTime", &SoundRepeater::startTime);
    t.Field("delayTime", &SoundRepeater::delayTime);
    t.Field("mainModeSound", &SoundRepeater::mainModeSound);
    t.Field("audioClips", &SoundRepeater::audioClips);
    t.Method("GameStarted", &SoundRepeater::GameStarted);
    t.Method("DelayStart", &SoundRepeater::DelayStart);
    t.Method("StartSound", &SoundRepeater::StartSound);
}

void SoundRepeater::OnEnable() {
    subscription_ = GameStartEvent().Add([this] { GameStarted(); });
}

// The token from OnEnable identifies the handler, which captures `this` and so must be removed
// here.
void SoundRepeater::OnDisable() {
    GameStartEvent().Remove(subscription_);
    subscription_ = 0;
}

void SoundRepeater::GameStarted() {
    Invoke([this] { DelayStart(); }, 1.5f, "DelayStart");
}

void SoundRepeater::DelayStart() {
    audioSource->clip = mainModeSound;
    audioSource->Play();
    // Drawn once per start, so the rhythm stays the same for the rest of the level.
    const int r = GetWorld().GetRandom().Range(0, 3);
    // With the default delayTime of 3 and a draw of 2, clips follow every 5 seconds, the first
    // after startTime.
    InvokeRepeating([this] { StartSound(); }, startTime, delayTime + static_cast<float>(r),
                    "StartSound");
}

void SoundRepeater::StartSound() {
    const int pick = GetWorld().GetRandom().Range(0, static_cast<int>(audioClips.size()));
    audioSource->clip = engine::At(audioClips, pick);
    audioSource->Play();
}

}  // namespace game
