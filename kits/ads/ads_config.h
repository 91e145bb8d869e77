// How the desktop ads layer behaves, read from the "ads" block of the game's settings file:
// whether videos fill (so a run can try "no video"), how long one plays, how long a load takes,
// which mediation adapters exist and whether each comes up ready, and the reward a video grants.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/json_file.h"
#include "kits/ads/initialization_status.h"

namespace kits {

struct AdsConfig {
    bool fills = true;
    // Real seconds a video plays before its reward is earned.
    float videoSeconds = 15;
    // Real seconds between a load request and its answer.
    float loadSeconds = 1;
    std::string rewardType = "coins";
    double rewardAmount = 1;
    std::string videoTitle = "SPONSORED VIDEO";
    std::string overlayPrefab = "prefabs/ui/ads_overlay.prefab.json";
    std::vector<AdapterStatus> adapters = {
        {"GoogleMobileAds", AdapterState::Ready, "Ready"},
    };

    // Reads what `json` holds over the defaults. A field of the wrong kind or out of range keeps
    // its default and logs a warning naming `label` and the field.
    static AdsConfig FromJson(const engine::Json& json, const std::string& label);
};

}  // namespace kits
