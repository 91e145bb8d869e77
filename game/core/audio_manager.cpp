/*
 * Plays the game's sound effects from clips and audio sources held in reflected fields. The button
 * click has a source of its own; the other Play_ methods each hand one clip to PlayEffect, which
 * plays it on the shared miscAudioSource. Awake keeps the first manager in instance and destroys
 * the object of a later one.
 */
#include "game/core/audio_manager.h"

#include "engine/core/object.h"

namespace game {

// The strings are the names that scene data uses to set the fields and event lists use to call the
// methods. A C++ member can be renamed freely, but changing its string breaks the data that still
// holds the old one.
void AudioManager::Reflect(engine::TypeBuilder<AudioManager>& t) {
    t.Field("gunPurchasedSound", &AudioManager::gunPurchasedSound);
    t.Field("levelCompleteSound", &AudioManager::levelCompleteSound);
    t.Field("levelFailSound", &AudioManager::levelFailSound);
    t.Field("alarmSound", &AudioManager::alarmSound);
    t.Field("enemyKilledSound", &AudioManager::enemyKilledSound);
    t.Field("bombDiffusedSound", &AudioManager::bombDiffusedSound);
    t.Field("bombPlantedSound", &AudioManager::bombPlantedSound);
    t.Field("doorOpenSound", &AudioManager::doorOpenSound);
    t.Field("doorNotOpenSound", &AudioManager::doorNotOpenSound);
    t.Field("typingSound", &AudioManager::typingSound);
    t.Field("coinCounter", &AudioManager::coinCounter);
    t.Field("grenadeSound", &AudioManager::grenadeSound);
    t.Field("medkitSound", &AudioManager::medkitSound);
    t.Field("noCashSound", &AudioManager::noCashSound);
    t.Field("nextWaveSound", &AudioManager::nextWaveSound);
    t.Field("timeRemaining30", &AudioManager::timeRemaining30);
    t.Field("zombieAttack", &AudioManager::zombieAttack);
    t.Field("zombieDeath", &AudioManager::zombieDeath);
    t.Field("buttonClickAudioSource", &AudioManager::buttonClickAudioSource);
    t.Field("backgroundMusicAudioSource", &AudioManager::backgroundMusicAudioSource);
    t.Field("miscAudioSource", &AudioManager::miscAudioSource);
    // A new sound needs a clip field above, a Play_ method and a registration for both here;
    // without the last, event lists cannot reach the method by name.
    t.Method("Play_ButtonClickSound", &AudioManager::Play_ButtonClickSound);
    t.Method("Play_GunPurchased", &AudioManager::Play_GunPurchased);
    t.Method("Play_LevelComplete", &AudioManager::Play_LevelComplete);
    t.Method("Play_LevelFail", &AudioManager::Play_LevelFail);
    t.Method("Play_Alarm", &AudioManager::Play_Alarm);
    t.Method("Play_EnemyKilled", &AudioManager::Play_EnemyKilled);
    t.Method("Play_BombDiffused", &AudioManager::Play_BombDiffused);
    t.Method("Play_BombPlanted", &AudioManager::Play_BombPlanted);
    t.Method("Play_DoorOpened", &AudioManager::Play_DoorOpened);
    t.Method("Play_DoorNotOpened", &AudioManager::Play_DoorNotOpened);
    t.Method("Play_TypingSound", &AudioManager::Play_TypingSound);
    t.Method("Play_CoinCounter", &AudioManager::Play_CoinCounter);
    t.Method("Play_Medkit", &AudioManager::Play_Medkit);
    t.Method("Play_Grenade", &AudioManager::Play_Grenade);
    t.Method("Play_NoCash", &AudioManager::Play_NoCash);
    t.Method("Play_WaveSound", &AudioManager::Play_WaveSound);
    t.Method("Play_30SecRemaining", &AudioManager::Play_30SecRemaining);
    t.Method("Play_ZombieAttack", &AudioManager::Play_ZombieAttack);
    t.Method("Play_ZombieDeath", &AudioManager::Play_ZombieDeath);
}

// Whichever manager wakes first while instance is empty becomes the shared one, so with two in a
// scene the order of waking decides which stays.
void AudioManager::Awake() {
    if (!instance) {
        instance = engine::Ref<AudioManager>(this);
    } else {
        // This takes the whole game object, not just this component, so whatever else sits on a
        // duplicate goes with it.
        Destroy(GetGameObject());
    }
    // The object outlives a scene change, so loading a scene that has its own manager brings a
    // second Awake, which takes the else branch above.
    GetGameObject().DontDestroyOnLoad();
}

// Play restarts the source's own clip, so a quick second click cuts the first one short.
void AudioManager::Play_ButtonClickSound() {
    buttonClickAudioSource->Play();
}

// The clip is passed with the call, so one source serves all these effects and its own clip need
// not be swapped first. miscAudioSource must be set before the first effect plays.
void AudioManager::PlayEffect(const Clip& clip) {
    miscAudioSource->PlayOneShot(clip);
}

void AudioManager::Play_GunPurchased() {
    PlayEffect(gunPurchasedSound);
}
void AudioManager::Play_LevelComplete() {
    PlayEffect(levelCompleteSound);
}
void AudioManager::Play_LevelFail() {
    PlayEffect(levelFailSound);
}
void AudioManager::Play_Alarm() {
    PlayEffect(alarmSound);
}
void AudioManager::Play_EnemyKilled() {
    PlayEffect(enemyKilledSound);
}
void AudioManager::Play_BombDiffused() {
    PlayEffect(bombDiffusedSound);
}
void AudioManager::Play_BombPlanted() {
    PlayEffect(bombPlantedSound);
}
void AudioManager::Play_DoorOpened() {
    PlayEffect(doorOpenSound);
}
void AudioManager::Play_DoorNotOpened() {
    PlayEffect(doorNotOpenSound);
}
void AudioManager::Play_TypingSound() {
    PlayEffect(typingSound);
}
void AudioManager::Play_CoinCounter() {
    PlayEffect(coinCounter);
}
void AudioManager::Play_Medkit() {
    PlayEffect(medkitSound);
}
void AudioManager::Play_Grenade() {
    PlayEffect(grenadeSound);
}
void AudioManager::Play_NoCash() {
    PlayEffect(noCashSound);
}
void AudioManager::Play_WaveSound() {
    PlayEffect(nextWaveSound);
}
// Clip fields do not all follow their method's name: this one plays timeRemaining30 and
// Play_WaveSound plays nextWaveSound, so check the body before changing a clip in the data.
void AudioManager::Play_30SecRemaining() {
    PlayEffect(timeRemaining30);
}
void AudioManager::Play_ZombieAttack() {
    PlayEffect(zombieAttack);
}
void AudioManager::Play_ZombieDeath() {
    PlayEffect(zombieDeath);
}

}  // namespace game
