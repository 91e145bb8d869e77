// The ads layer of a world: what a mobile ads SDK offers a game (initialisation with a per-adapter
// report, the request configuration, a main-loop executor, the mediation test tool), played on
// desktop by full-screen overlays. It lives on a root object "MobileAds" that survives scene
// loads; its overlays are the prefab named by AdsConfig::overlayPrefab, instantiated on first
// use as the root "AdsOverlay" (AdsOverlay/RewardedVideo, AdsOverlay/MediationTest).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/ref.h"
#include "kits/ads/ads_config.h"
#include "kits/ads/deferred_actions.h"
#include "kits/ads/initialization_status.h"
#include "kits/ads/request_configuration.h"

namespace engine {
class World;
}

namespace kits {

class MediationTestOverlay;
class RewardedVideoOverlay;

struct MediationTestSuiteDismissedArgs {};

class MobileAds : public engine::Component {
  public:
    using InitializationCallback = std::function<void(const InitializationStatus&)>;

    // The world's ads layer, created on first use.
    static MobileAds& In(engine::World& world);

    void Configure(AdsConfig config) { config_ = std::move(config); }
    const AdsConfig& Config() const { return config_; }

    // Only iOS pauses the app behind a full-screen ad; kept so the call has the same effect
    // everywhere (none on desktop).
    void SetiOSAppPauseOnBackground(bool pause) { pauseOnBackground_ = pause; }
    bool PausesAppOnBackground() const { return pauseOnBackground_; }

    void SetRequestConfiguration(RequestConfiguration configuration) {
        requestConfiguration_ = std::move(configuration);
    }
    const RequestConfiguration& GetRequestConfiguration() const { return requestConfiguration_; }

    // Sets the adapters up; `onComplete` gets their report on a later frame.
    void Initialize(InitializationCallback onComplete);
    bool IsInitialized() const { return initialized_; }
    // The report of the last completed initialisation (empty before).
    const InitializationStatus& GetInitializationStatus() const { return status_; }

    // Runs `action` on the next frame of the main loop.
    void ExecuteInUpdate(std::function<void()> action);

    // Shows the adapter list; OnMediationTestSuiteDismissed is raised when it is closed.
    void OpenMediationTestSuite();
    engine::StaticEvent<MobileAds&, const MediationTestSuiteDismissedArgs&>
        OnMediationTestSuiteDismissed{"ads: mediation test suite dismissed"};

    // For the ad objects: delivers an answer of the ads layer on a later frame, `afterSeconds`
    // of real time from now at the earliest.
    void Deliver(std::function<void()> answer, double afterSeconds = 0);
    // The video overlay, instantiated on first use; null (with one logged error) when the
    // overlay prefab cannot be used.
    RewardedVideoOverlay* VideoOverlay();
    MediationTestOverlay* TestSuiteOverlay();

    void Update() override;

  private:
    engine::Object* Overlay();

    AdsConfig config_;
    RequestConfiguration requestConfiguration_;
    InitializationStatus status_;
    bool pauseOnBackground_ = false;
    bool initialized_ = false;
    bool overlayFailed_ = false;
    engine::Ref<engine::Object> overlay_;
    DeferredActions answers_;
    DeferredActions executor_;
};

}  // namespace kits
