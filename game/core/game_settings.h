// The application's identity and outside addresses, read from assets/config/settings.json so
// that a rebrand or a store move is a data change.
#pragma once

#include <filesystem>
#include <string>

#include "kits/ads/ads_config.h"

namespace game {

// The advertising deployment, the "ads" block of the settings file: which ad units the game
// asks for, the device that only gets test ads, the one targeting keyword of every request, and
// how the desktop ads layer behaves (kits::AdsConfig reads the rest of the same block).
struct AdsSettings {
    std::string rewardedVideoId = "dunmarrow-rewarded-video";
    std::string rewardedInterstitialId = "dunmarrow-rewarded-interstitial";
    // 16 upper-case hexadecimal characters.
    std::string testDeviceId = "9F3A61C0B27E4D85";
    std::string keyword = "game";
    kits::AdsConfig layer;
};

struct GameSettings {
    std::string applicationId = "com.dunmarrow.game";
    std::string storeHost = "play.google.com";
    std::string developerPage = "https://play.google.com/store/apps/developer?id=Dunmarrow";
    std::string socialPage = "https://dunmarrow.example.com/community";
    std::string privacyPolicy = "https://dunmarrow.example.com/privacy";
    AdsSettings ads;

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
