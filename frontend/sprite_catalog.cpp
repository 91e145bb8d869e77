/*
 * Turns a JSON sprite list into a map from asset path to 9-slice border. Load reads the whole file
 * and passes its text to Parse, which checks the type of what it reads, so bad input costs a
 * warning or a zero side. BorderOf answers from the finished map.
 */
#include "frontend/sprite_catalog.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace frontend {

SpriteCatalog SpriteCatalog::Load(const std::filesystem::path& assetsDir) {
    const std::filesystem::path file = assetsDir / "ui" / "sprites.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::LogWarning("{}: cannot be read; sprites are drawn without 9-slice borders",
                           file.string());
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

SpriteCatalog SpriteCatalog::Parse(std::string_view text, std::string_view fileName) {
    SpriteCatalog catalog;
    // After the text come no callback, no exceptions, and comments allowed. A syntax error
    // therefore yields a discarded value, which must be tested before doc is indexed.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") ||
        !doc["sprites"].is_object()) {
        engine::LogWarning("{}: not a sprite list; sprites are drawn without 9-slice borders",
                           fileName);
        return catalog;
    }
    for (const auto& [name, entry] : doc["sprites"].items()) {
        if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) {
            engine::LogWarning("{}: sprite \"{}\" has no file name; skipped", fileName, name);
            continue;
        }
        SpriteBorder border;
        if (auto it = entry.find("border"); it != entry.end() && it->is_object()) {
            auto side = [&](const char* key) {
                // A missing or non-numeric side is 0 and a negative one is raised to 0: left 8
                // with top -2 gives 8, 0, 0, 0.
                auto v = it->find(key);
                return v != it->end() && v->is_number() ? std::max(0.0f, v->get<float>()) : 0.0f;
            };
            border = {side("left"), side("top"), side("right"), side("bottom")};
        }
        // The file "button.png" is stored as "ui/button.png"; a later entry with the same file
        // replaces the border.
        catalog.borders_["ui/" + entry["file"].get<std::string>()] = border;
    }
    return catalog;
}

SpriteBorder SpriteCatalog::BorderOf(std::string_view spritePath) const {
    auto it = borders_.find(spritePath);
    return it == borders_.end() ? SpriteBorder{} : it->second;
}

}  // namespace frontend
