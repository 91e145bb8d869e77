// Decides what sounds: keeps each source's voices, the master volume and the output backend.
// Voices play in real time: they advance with the frame's unscaled time, so pausing the game
// with a time scale of 0 does not freeze or stretch sounds (the pause screen mutes the master
// volume instead).
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"

namespace engine {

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

    // Used by AudioSource. A silent or missing clip starts nothing and returns 0.
    VoiceId StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip,
                       float volumeScale, bool loop);
    void StopVoice(VoiceId id);
    void StopVoicesOf(const AudioSource& source);
    bool IsVoicePlaying(VoiceId id) const;
    int CountVoicesOf(const AudioSource& source) const;

    void BeginFrame(World& world) override;

  private:
    struct Voice {
        VoiceId id;
        Ref<AudioSource> source;
        float volumeScale;
    };
    float VolumeOf(const Voice& voice) const;
    void Relevel();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    float masterVolume_ = 1;
};

}  // namespace engine
