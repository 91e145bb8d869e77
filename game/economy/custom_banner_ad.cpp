/*
 * Shows one randomly chosen banner and handles its button. Each enable and each click ends in
 * ShowRandomBanner, which stores its choice in value; DownloadButton uses that index to find the
 * name to report.
 */
#include "game/economy/custom_banner_ad.h"

#include "engine/core/log.h"
#include "engine/core/os_services.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/economy/analytics_script.h"

namespace game {

void CustomBannerAd::Reflect(engine::TypeBuilder<CustomBannerAd>& t) {
    t.Field("adsName", &CustomBannerAd::adsName);
    t.Field("ads", &CustomBannerAd::ads);
    t.Field("value", &CustomBannerAd::value);
    t.Method("DownloadButton", &CustomBannerAd::DownloadButton);
}

void CustomBannerAd::Awake() {
    settings_ = GameSettings::Load(GetWorld().AssetsDir() / "config/settings.json");
}

void CustomBannerAd::OnEnable() {
    ShowRandomBanner();
}

void CustomBannerAd::DownloadButton(const std::string& bundleID) {
    if (AnalyticsScript::instance) {
        // The index is checked because value is a reflected field and adsName may be shorter than
        // ads.
        if (value >= 0 && static_cast<size_t>(value) < adsName.size()) {
            AnalyticsScript::instance->AddNamedEvent(adsName[static_cast<size_t>(value)]);
        } else {
            engine::LogWarning("{}: banner {} has no name in adsName ({} names)", Describe(), value,
                               adsName.size());
        }
    }
    GetWorld().GetOs().OpenURL(settings_.StoreDetailsUrl(bundleID));
    // Picking again comes last, since it overwrites the index that the name lookup above needs.
    ShowRandomBanner();
}

void CustomBannerAd::ShowRandomBanner() {
    if (ads.empty()) {
        engine::LogWarning("{}: no banners to show", Describe());
        return;
    }
    // All banners are hidden, not just the previous one, so it does not matter which were active
    // before.
    for (const auto& banner : ads) {
        if (banner) banner->SetActive(false);
    }
    // Relies on Range excluding its upper bound: three banners give 0 to 2. The same banner can
    // come up twice running.
    value = GetWorld().GetRandom().Range(0, static_cast<int>(ads.size()));
    if (engine::Object* banner = ads[static_cast<size_t>(value)].Get()) {
        banner->SetActive(true);
    } else {
        engine::LogWarning("{}: banner {} is missing", Describe(), value);
    }
}

}  // namespace game
