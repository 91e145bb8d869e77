// Which keys the keyboard player presses for each named input button, read from the bindings
// data asset (assets/data/input_bindings.json) so the on-screen hints name the keys the game
// really listens to.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kits {

class InputBindings {
  public:
    inline static const char* const kAssetPath = "data/input_bindings.json";

    // A missing file gives empty bindings quietly (hints fall back to their default keys); a
    // damaged one logs a warning and gives empty bindings.
    static InputBindings Load(const std::filesystem::path& assetsDir);
    // Takes the bindings asset's list, {"buttons": [{"action": "Jump", "keys": ["Space"]}, ...]};
    // other members of an entry (the pad's "buttons") are not keys and are passed over. An entry
    // without an action name is skipped with a warning naming `label`.
    static InputBindings FromJson(const nlohmann::json& root, std::string_view label);

    // The keys of a button in the file's order; empty when the file does not bind it.
    const std::vector<std::string>& KeysFor(std::string_view button) const;
    bool Empty() const { return keys_.empty(); }

  private:
    void Add(const std::string& button, const nlohmann::json& keys, std::string_view label);

    std::map<std::string, std::vector<std::string>, std::less<>> keys_;
};

}  // namespace kits
