/*
 * Pairs each of the three ads component types with a string equal to its class name, the name the
 * registry knows it by.
 */
#include "kits/ads/register_ads_types.h"

#include "engine/reflection/registry.h"
#include "kits/ads/mediation_test_overlay.h"
#include "kits/ads/mobile_ads.h"
#include "kits/ads/rewarded_video_overlay.h"

namespace kits {

void RegisterAdsTypes() {
    engine::RegisterComponent<MobileAds>("MobileAds");
    engine::RegisterComponent<RewardedVideoOverlay>("RewardedVideoOverlay");
    engine::RegisterComponent<MediationTestOverlay>("MediationTestOverlay");
}

}  // namespace kits
