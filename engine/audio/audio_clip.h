// A sound asset: where its file is and how long it plays. The samples themselves are the
// output backend's business; the game only needs the length.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AssetSource;
struct LoadError;

class AudioClip {
  public:
    AudioClip() = default;
    AudioClip(std::string path, std::filesystem::path file, float length)
        : path_(std::move(path)), file_(std::move(file)), length_(length) {}

    // The asset cache's loader (clips are AssetRef<AudioClip> fields). A missing or damaged file
    // logs a warning and gives a silent clip of length 0, so a bad sound never stops a scene.
    static std::shared_ptr<AudioClip> LoadAsset(const AssetSource& source,
                                                std::vector<LoadError>* errors);

    // Path under the assets folder ("audio/button_click.wav").
    const std::string& GetPath() const { return path_; }
    const std::filesystem::path& GetFile() const { return file_; }
    float GetLength() const { return length_; }

  private:
    std::string path_;
    std::filesystem::path file_;
    float length_ = 0;
};

}  // namespace engine
