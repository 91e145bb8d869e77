/*
 * Reads the bindings JSON into a map from button name to key names, from which KeysFor answers.
 * Load finds and parses the file, FromJson checks its shape, and Add stores the keys of one entry.
 * Parts of the wrong shape are skipped, so the result holds whatever could be read and may be
 * empty.
 */
#include "kits/touch_input/input_bindings.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/scene/json_file.h"

namespace kits {

InputBindings InputBindings::Load(const std::filesystem::path& assetsDir) {
    const std::filesystem::path file = assetsDir / kAssetPath;
    std::error_code ec;
    // With the error_code overload a path that cannot be examined does not throw; it counts as
    // missing.
    if (!std::filesystem::exists(file, ec)) return {};
    nlohmann::json root;
    std::string error;
    if (!engine::ReadJsonFile(file, kAssetPath, &root, &error)) {
        engine::LogWarning("key hints: {}; showing the default keys", error);
        return {};
    }
    return FromJson(root, kAssetPath);
}

InputBindings InputBindings::FromJson(const nlohmann::json& root, std::string_view label) {
    InputBindings bindings;
    // For a root that is not an object, end() stands in for "not found", so the test below covers
    // both cases.
    const auto buttons = root.is_object() ? root.find("buttons") : root.end();
    if (buttons == root.end() || !buttons->is_array()) {
        engine::LogWarning("{}: expected a \"buttons\" list of bindings", label);
        return bindings;
    }
    for (const auto& entry : *buttons) {
        const auto name = entry.is_object() ? entry.find("action") : entry.end();
        if (name == entry.end() || !name->is_string()) {
            engine::LogWarning("{}: a binding without an \"action\" name is skipped", label);
            continue;
        }
        const auto keys = entry.find("keys");
        if (keys != entry.end()) bindings.Add(name->get<std::string>(), *keys, label);
    }
    return bindings;
}

void InputBindings::Add(const std::string& button, const nlohmann::json& keys,
                        std::string_view label) {
    // Entries that repeat a name add to the same list: "Jump" with "Space" and later "Jump" with
    // ["W"] gives Space, W.
    std::vector<std::string>& list = keys_[button];
    if (keys.is_string()) {
        list.push_back(keys.get<std::string>());
        return;
    }
    if (keys.is_array()) {
        for (const auto& key : keys) {
            if (key.is_string()) list.push_back(key.get<std::string>());
        }
        return;
    }
    engine::LogWarning("{}: the keys of \"{}\" are neither a name nor a list of names", label,
                       button);
}

const std::vector<std::string>& InputBindings::KeysFor(std::string_view button) const {
    // The result is a reference, so an unbound name needs an empty list that outlives the call.
    static const std::vector<std::string> kNone;
    const auto it = keys_.find(button);
    return it == keys_.end() ? kNone : it->second;
}

}  // namespace kits
