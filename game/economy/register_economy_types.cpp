/*
 * Registers the economy's components under the names the reflection registry knows them by.
 * PayoutList and AnalyticsService are plain classes, not components, so they have no entry.
 */
#include "game/economy/register_economy_types.h"

#include "engine/reflection/registry.h"
#include "game/economy/ads_manager.h"
#include "game/economy/analytics_script.h"
#include "game/economy/custom_banner_ad.h"
#include "game/economy/play_services.h"

namespace game {

void RegisterEconomyTypes() {
    engine::RegisterComponent<AdsManager>("AdsManager");
    engine::RegisterComponent<AnalyticsScript>("AnalyticsScript");
    engine::RegisterComponent<CustomBannerAd>("CustomBannerAd");
    engine::RegisterComponent<PlayServices>("PlayServices");
}

}  // namespace game
