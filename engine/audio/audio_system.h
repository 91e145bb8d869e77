// Decides what sounds: keeps each source's voices, the master volume, the listener and the output
// backend. At the end of every frame each voice is re-levelled and re-panned from where its source
// and the listener are then, so placed sounds follow what moves. Voices play in real time: they
// advance with the frame's unscaled time, so pausing the game with a time scale of 0 does not
// freeze or stretch sounds (the pause screen mutes the master volume instead).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/audio/spatial_mix.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"

namespace engine {

class AudioListener;
class AudioSource;

class AudioSystem : public System {
  public:
    explicit AudioSystem(
        std::unique_ptr<AudioBackend> backend = std::make_unique<HeadlessAudioBackend>());
    ~AudioSystem() override;

    // Throws SetupError when the world was built without one.
    static AudioSystem& Of(World& world);

    // Swaps the output (the frontend plugs in real sound). Voices of the old backend stop.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& GetBackend() { return *backend_; }
    // The headless backend when that is the one in use (tests inspect its voices).
    HeadlessAudioBackend* GetHeadlessBackend();

    // The listener's volume: every source is heard through it. Clamped to [0, 1].
    void SetMasterVolume(float volume);
    float GetMasterVolume() const { return masterVolume_; }

    // Used by AudioListener as it is enabled and disabled.
    void AddListener(AudioListener& listener);
    void RemoveListener(const AudioListener& listener);
    // The ear: the most recently enabled listener; nullptr when there is none, and then placed
    // sounds play as if they were 2D (with one warning).
    AudioListener* GetListener() const;

    // Used by AudioSource. A silent or missing clip starts nothing and returns 0.
    VoiceId StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip,
                       float volumeScale, bool loop);
    void StopVoice(VoiceId id);
    void StopVoicesOf(const AudioSource& source);
    bool IsVoicePlaying(VoiceId id) const;
    int CountVoicesOf(const AudioSource& source) const;

    void BeginFrame(World& world) override;
    void EndFrame(World& world) override;

  private:
    struct Voice {
        VoiceId id;
        Ref<AudioSource> source;
        float volumeScale;
    };
    // The voice's final volume and pan with the listener where `ear` says (nullptr: none).
    VoiceMix MixOf(const Voice& voice, const ListenerPose* ear) const;
    std::optional<ListenerPose> Ear() const;
    void Relevel();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::vector<Ref<AudioListener>> listeners_;  // enabled ones, oldest first
    float masterVolume_ = 1;
    bool reportedNoListener_ = false;
};

}  // namespace engine
