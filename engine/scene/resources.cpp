/*
 * Maps a resource name to an asset path by looking on disk: a data type needs NAME.json, while a
 * type with its own loader takes a file with that stem and any extension.
 */
#include "engine/scene/resources.h"

#include <fmt/format.h>

namespace engine {

std::string Resources::PathOf(const Assets& assets, std::string_view name, bool dataFile,
                              std::string* error) {
    std::string base = "resources/" + std::string(name);
    std::filesystem::path file;
    // The normalised path must still begin with "resources/": the name "../scenes/X" comes out as
    // "scenes/X" and is refused.
    if (name.empty() || !assets.Resolve(base, &file, error) ||
        std::filesystem::path(base).lexically_normal().string().rfind("resources/", 0) != 0) {
        if (error->empty()) *error = fmt::format("\"{}\" is not a resource name", name);
        return {};
    }
    std::error_code ec;
    if (dataFile) {
        if (std::filesystem::is_regular_file(file.string() + ".json", ec)) return base + ".json";
    } else {
        // Types with their own loader keep their file's extension; the name leaves it out.
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
            // If several files share the stem, the first one the directory listing yields is used.
            if (entry.is_regular_file(ec) && entry.path().stem() == file.filename()) {
                return base + entry.path().extension().string();
            }
        }
    }
    *error = fmt::format("no resource \"{}\" (looked for {}{})", name, assets.Label(base),
                         dataFile ? ".json" : ".*");
    return {};
}

}  // namespace engine
