// The game's one advertising controller: initialises the ads layer once, keeps a rewarded video
// loaded, shows it when a screen asks and, when the viewer earns the reward, pays every payout the
// screens left in `rewardedSuccess`. It survives scene loads; a second copy removes itself.
//
// Calling protocol for a screen: if `instance` exists and `isAdapterReady`, append the payout to
// `rewardedSuccess`, then call ShowRewardedAd().
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/event_list.h"
#include "engine/reflection/type_builder.h"
#include "game/economy/payout_list.h"

namespace kits {
class AdRequest;
class MobileAds;
class RewardedAd;
class RewardedInterstitialAd;
struct InitializationStatus;
struct MediationTestSuiteDismissedArgs;
}  // namespace kits

namespace game {

class AdsManager : public engine::Component {
  public:
    // The first controller created; later copies destroy their object at creation.
    static inline engine::Ref<AdsManager> instance;

    // Pending payouts, run once in order and emptied on the next earned reward.
    PayoutList rewardedSuccess;
    // Whether the last adapter of the initialisation report was ready; false until it arrives.
    bool isAdapterReady = false;

    // Ad-unit ids. Left empty in the prefab, they come from the "ads" block of the settings.
    std::string androidRewardVideoId;
    std::string androidRewardInterstitialId;

    // The current rewarded video (none before the first load) and the held rewarded
    // interstitial (none unless one loaded and has not been shown).
    std::shared_ptr<kits::RewardedAd> rewardedAd;
    std::shared_ptr<kits::RewardedInterstitialAd> rewardedInterstitialAd;

    // Notifications, bindable in scene data.
    engine::EventList OnAdLoadedEvent;
    engine::EventList OnAdFailedToLoadEvent;
    engine::EventList OnAdOpeningEvent;
    engine::EventList OnAdFailedToShowEvent;
    engine::EventList OnUserEarnedRewardEvent;
    engine::EventList OnAdClosedEvent;

    static void Reflect(engine::TypeBuilder<AdsManager>& t);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    // Shows the current video whether or not it finished loading (the ads layer decides), and in
    // every case loads a fresh one 2 s of game time later.
    void ShowRewardedAd();
    // Makes a new rewarded video the current one and loads it.
    void RequestAndLoadRewardedAd();
    // Runs and clears the pending payouts.
    void OnUserEarnedReward();

    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();
    bool IsRewardedinterstitalAvailble() const;

    void ShowMediationTestSuite();
    void HandleMediationTestSuiteDismissed(kits::MobileAds& sender,
                                           const kits::MediationTestSuiteDismissedArgs& args);

  private:
    void OnInitializationComplete(const kits::InitializationStatus& status);

    kits::AdRequest BuildRequest() const;

    engine::Ref<kits::MobileAds> ads_;
    engine::EventList::ListenerId earnedListener_ = 0;
    uint64_t dismissedToken_ = 0;
    std::string testDeviceId_;
    std::string keyword_;
};

}  // namespace game
