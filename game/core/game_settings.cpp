/*
 * Builds the settings by starting from the built-in defaults and overwriting them field by field
 * with what the JSON file supplies. Load rejects a file that cannot be read or is not an object,
 * then hands single fields to ReadText and the ads block to ReadAds, so one bad value costs only
 * itself. The URL helpers turn the loaded host and an application id into a store address.
 */
#include "game/core/game_settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/json_file.h"

namespace game {
namespace {

// Leaves *field alone unless the key holds a non-empty string, so the caller's default survives. A
// missing key is silent, but a wrong kind or "" logs a warning. The kind is tested first because
// get_ref needs a string.
void ReadText(const engine::Json& json, const char* key, const std::string& label,
              std::string* field) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
        engine::LogWarning("{}: {}: expected a non-empty string, found {}; using \"{}\"", label,
                           key, engine::JsonKind(*it), *field);
        return;
    }
    *field = it->get<std::string>();
}

bool IsDeviceId(const std::string& text) {
    return text.size() == 16 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
           });
}

void ReadAds(const engine::Json& json, const std::string& label, AdsSettings* ads) {
    auto it = json.find("ads");
    if (it == json.end()) return;
    // Takes the block whatever its kind; the ids below are read only from an object.
    ads->layer = kits::AdsConfig::FromJson(*it, label);
    if (!it->is_object()) return;
    const std::string blockLabel = label + ": ads";
    ReadText(*it, "rewardedVideoId", blockLabel, &ads->rewardedVideoId);
    ReadText(*it, "rewardedInterstitialId", blockLabel, &ads->rewardedInterstitialId);
    ReadText(*it, "keyword", blockLabel, &ads->keyword);
    // Starts from the current id, so a missing or unusable field still passes a valid value to the
    // format check and keeps it.
    std::string deviceId = ads->testDeviceId;
    ReadText(*it, "testDeviceId", blockLabel, &deviceId);
    if (IsDeviceId(deviceId)) {
        ads->testDeviceId = deviceId;
    } else {
        engine::LogWarning(
            "{}: testDeviceId: expected 16 upper-case hexadecimal characters, "
            "found \"{}\"; using \"{}\"",
            blockLabel, deviceId, ads->testDeviceId);
    }
}

}  // namespace

GameSettings GameSettings::Load(const std::filesystem::path& file) {
    GameSettings settings;
    const std::string label = file.string();
    engine::Json json;
    std::string error;
    if (!engine::ReadJsonFile(file, label, &json, &error)) {
        engine::LogWarning("{}; using the built-in settings", error);
        return settings;
    }
    if (!json.is_object()) {
        engine::LogWarning("{}: expected an object, found {}; using the built-in settings", label,
                           engine::JsonKind(json));
        return settings;
    }
    ReadText(json, "applicationId", label, &settings.applicationId);
    ReadText(json, "storeHost", label, &settings.storeHost);
    ReadText(json, "developerPage", label, &settings.developerPage);
    ReadText(json, "socialPage", label, &settings.socialPage);
    ReadText(json, "privacyPolicy", label, &settings.privacyPolicy);
    ReadAds(json, label, &settings.ads);
    return settings;
}

std::string GameSettings::StoreDetailsUrl(const std::string& appId) const {
    return fmt::format("https://{}/store/apps/details?id={}", storeHost, UrlEncode(appId));
}

std::string UrlEncode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Unsigned bytes keep values above 127 positive: a space gives %20 and the two UTF-8 bytes C3
    // A9 give %C3%A9.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += fmt::format("%{:02X}", c);
        }
    }
    return out;
}

}  // namespace game
