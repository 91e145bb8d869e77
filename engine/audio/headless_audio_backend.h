// The backend of headless runs and tests: keeps every voice's clock so "is it still playing"
// has the same answer as with real sound, and lets tests list what is sounding.
#pragma once

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

struct HeadlessVoice {
    VoiceId id = 0;
    const AudioSource* source = nullptr;
    std::string sourcePath;
    std::string clipPath;
    double startTime = 0;  // backend clock: real seconds advanced since it was made
    double length = 0;
    double elapsed = 0;
    float volume = 1;
    float pan = 0;
    bool loop = false;

    // Looping voices never run out.
    double Remaining() const { return loop ? length : std::max(0.0, length - elapsed); }
};

class HeadlessAudioBackend : public AudioBackend {
  public:
    VoiceId Start(const VoiceStart& voice) override;
    void Stop(VoiceId id) override;
    void SetVolume(VoiceId id, float volume) override;
    void SetPan(VoiceId id, float pan) override;
    bool IsPlaying(VoiceId id) const override { return Find(id) != nullptr; }
    void Advance(double realSeconds) override;

    double Now() const { return now_; }
    // Sounding voices, oldest first.
    const std::vector<HeadlessVoice>& ActiveVoices() const { return voices_; }
    // Every voice started, oldest first, as it was when it started; keeps the latest
    // kHistoryLimit so a long headless run does not grow without end.
    const std::deque<HeadlessVoice>& StartedVoices() const { return history_; }
    void ClearHistory() { history_.clear(); }
    static constexpr std::size_t kHistoryLimit = 512;

  private:
    const HeadlessVoice* Find(VoiceId id) const;
    HeadlessVoice* FindMutable(VoiceId id);

    std::vector<HeadlessVoice> voices_;
    std::deque<HeadlessVoice> history_;
    VoiceId nextId_ = 1;
    double now_ = 0;
};

}  // namespace engine
