// A sound asset: where its file is and how long it plays. The samples themselves are the
// output backend's business; the game only needs the length.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string path, std::filesystem::path file, float length)
        : path_(std::move(path)), file_(std::move(file)), length_(length) {}

    // `path` is relative to the assets folder ("audio/button_click.wav"). A missing or damaged
    // file logs a warning and gives a silent clip of length 0, so a bad asset never stops a scene.
    static AudioClip Load(const std::filesystem::path& assetsDir, std::string path);

    const std::string& GetPath() const { return path_; }
    const std::filesystem::path& GetFile() const { return file_; }
    float GetLength() const { return length_; }

private:
    std::string path_;
    std::filesystem::path file_;
    float length_ = 0;
};

}  // namespace engine
