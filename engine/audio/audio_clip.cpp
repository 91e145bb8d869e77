/*
 * Builds a clip from the path, file and length of a sound, without keeping samples.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/wav_header.h"
#include "engine/core/log.h"
#include "engine/scene/assets.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const AssetSource& source,
                                                std::vector<LoadError>*) {
    std::string error;
    auto info = ReadWavFile(source.file, error);
    if (!info) {
        LogWarning("{}: unreadable sound ({}); it plays as silence", source.label, error);
        // Callers still get a non-null clip; the failure goes to the log, not into the errors
        // list.
        return std::make_shared<AudioClip>(source.path, source.file, 0.0f);
    }
    return std::make_shared<AudioClip>(source.path, source.file,
                                       static_cast<float>(info->lengthSeconds));
}

}  // namespace engine
