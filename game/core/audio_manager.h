// The game's one sound-effect service: a shared instance that survives scene loads and plays
// named effects. The click restarts its own source; every other effect is a one-shot on the
// shared effect source, so effects overlap and never cut each other off.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/scene/asset_ref.h"

namespace game {

class AudioManager : public engine::Component {
  public:
    using Clip = engine::AssetRef<engine::AudioClip>;

    // The first manager created; later copies remove themselves.
    static inline engine::Ref<AudioManager> instance;

    Clip gunPurchasedSound;
    Clip levelCompleteSound;
    Clip levelFailSound;
    Clip alarmSound;
    Clip enemyKilledSound;
    Clip bombDiffusedSound;
    Clip bombPlantedSound;
    Clip doorOpenSound;
    Clip doorNotOpenSound;
    Clip typingSound;
    Clip coinCounter;
    Clip grenadeSound;
    Clip medkitSound;
    Clip noCashSound;
    Clip nextWaveSound;
    Clip timeRemaining30;
    Clip zombieAttack;
    Clip zombieDeath;

    engine::Ref<engine::AudioSource> buttonClickAudioSource;
    engine::Ref<engine::AudioSource> backgroundMusicAudioSource;
    engine::Ref<engine::AudioSource> miscAudioSource;

    static void Reflect(engine::TypeBuilder<AudioManager>& t);

    void Awake() override;

    void Play_ButtonClickSound();
    void Play_GunPurchased();
    void Play_LevelComplete();
    void Play_LevelFail();
    void Play_Alarm();
    void Play_EnemyKilled();
    void Play_BombDiffused();
    void Play_BombPlanted();
    void Play_DoorOpened();
    void Play_DoorNotOpened();
    void Play_TypingSound();
    void Play_CoinCounter();
    void Play_Medkit();
    void Play_Grenade();
    void Play_NoCash();
    void Play_WaveSound();
    void Play_30SecRemaining();
    void Play_ZombieAttack();
    void Play_ZombieDeath();

  private:
    void PlayEffect(const Clip& clip);
};

}  // namespace game
