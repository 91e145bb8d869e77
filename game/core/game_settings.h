// The application's identity and outside addresses, read from assets/config/settings.json so
// that a rebrand or a store move is a data change.
#pragma once

#include <filesystem>
#include <string>

namespace game {

struct GameSettings {
    std::string applicationId = "com.dunmarrow.game";
    std::string storeHost = "play.google.com";
    std::string developerPage = "https://play.google.com/store/apps/developer?id=Dunmarrow";
    std::string socialPage = "https://dunmarrow.example.com/community";
    std::string privacyPolicy = "https://dunmarrow.example.com/privacy";

    // A missing or damaged file, or a field of the wrong kind, keeps the defaults for what is
    // unusable and logs a warning naming the file and the field.
    static GameSettings Load(const std::filesystem::path& file);

    // "https://<storeHost>/store/apps/details?id=<applicationId>", the id URL-encoded.
    std::string StoreDetailsUrl() const { return StoreDetailsUrl(applicationId); }
    std::string StoreDetailsUrl(const std::string& appId) const;
};

// Percent-encodes everything except the unreserved characters of RFC 3986.
std::string UrlEncode(const std::string& text);

}  // namespace game
