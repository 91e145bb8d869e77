/*
 * Queues answers of the ads layer and actions posted by the game in two separate lists, then runs
 * what is due from Update, answers first. Initialisation and other replies pass through Deliver,
 * so a caller gets its result from a later Update instead of inside its own call. Both overlays
 * are looked up in one prefab instance, made when first needed and kept across scene loads.
 */
#include "kits/ads/mobile_ads.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/scene/assets.h"
#include "engine/scene/prefab.h"
#include "kits/ads/mediation_test_overlay.h"
#include "kits/ads/rewarded_video_overlay.h"

namespace kits {

// Looks at root objects only, and skips a component already marked destroyed, so a dying layer is
// replaced by a new one.
MobileAds& MobileAds::In(engine::World& world) {
    for (engine::Object* root : world.RootObjects()) {
        if (auto* ads = root->GetComponent<MobileAds>(); ads && !ads->IsDestroyed()) return *ads;
    }
    engine::Object& object = world.CreateObject("MobileAds");
    object.DontDestroyOnLoad();
    return object.AddComponent<MobileAds>();
}

void MobileAds::Initialize(InitializationCallback onComplete) {
    Deliver([this, onComplete = std::move(onComplete)] {
        // The adapters are read when the answer runs, so a Configure call made in between still
        // counts.
        status_.adapters = config_.adapters;
        initialized_ = true;
        if (onComplete) onComplete(status_);
    });
}

void MobileAds::ExecuteInUpdate(std::function<void()> action) {
    executor_.Post(std::move(action), GetWorld().GetTime().frameCount);
}

void MobileAds::Deliver(std::function<void()> answer, double afterSeconds) {
    // Delays use unscaled time: a game that stops its own clock still gets its answers.
    const engine::Time& time = GetWorld().GetTime();
    answers_.Post(std::move(answer), time.frameCount, time.unscaledTime + afterSeconds);
}

void MobileAds::OpenMediationTestSuite() {
    MediationTestOverlay* suite = TestSuiteOverlay();
    if (!suite) return;
    std::vector<AdapterStatus> adapters =
        initialized_ ? status_.adapters : std::vector<AdapterStatus>{};
    // The handle is checked on dismissal because the window may be closed after the ads layer is
    // gone.
    suite->Open(adapters, requestConfiguration_, [ads = engine::Ref<MobileAds>(this)] {
        if (ads) ads->OnMediationTestSuiteDismissed.Raise(*ads, MediationTestSuiteDismissedArgs{});
    });
}

void MobileAds::Update() {
    const engine::Time& time = GetWorld().GetTime();
    answers_.RunDue(time.frameCount, time.unscaledTime);
    executor_.RunDue(time.frameCount, time.unscaledTime);
}

engine::Object* MobileAds::Overlay() {
    if (overlay_) return overlay_.Get();
    // A failed load is final: later calls return null without loading or logging again.
    if (overlayFailed_) return nullptr;
    auto prefab = GetWorld().GetAssets().Load<engine::Prefab>(config_.overlayPrefab);
    if (!prefab) {
        overlayFailed_ = true;
        engine::LogError("ads: the overlay \"{}\" cannot be loaded; videos will fail to show",
                         config_.overlayPrefab);
        return nullptr;
    }
    engine::Object& overlay = GetWorld().Instantiate(*prefab, glm::vec3(0), glm::quat(1, 0, 0, 0));
    overlay.DontDestroyOnLoad();
    overlay_ = &overlay;
    return &overlay;
}

RewardedVideoOverlay* MobileAds::VideoOverlay() {
    engine::Object* overlay = Overlay();
    auto* video = overlay ? overlay->GetComponentInChildren<RewardedVideoOverlay>(true) : nullptr;
    if (overlay && !video) {
        engine::LogError("ads: \"{}\" has no RewardedVideoOverlay", config_.overlayPrefab);
    }
    return video;
}

MediationTestOverlay* MobileAds::TestSuiteOverlay() {
    engine::Object* overlay = Overlay();
    auto* suite = overlay ? overlay->GetComponentInChildren<MediationTestOverlay>(true) : nullptr;
    if (overlay && !suite) {
        engine::LogError("ads: \"{}\" has no MediationTestOverlay", config_.overlayPrefab);
    }
    return suite;
}

}  // namespace kits
