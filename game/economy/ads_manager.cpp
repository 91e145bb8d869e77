/*
 * Connects the game's rewarded videos and rewarded interstitials to the ads SDK. Awake claims the
 * single instance and reads the settings, Start configures and initialises the SDK, and the
 * completion callback queues the first rewarded video. The video's callbacks are re-raised as
 * scene-bindable events, and the controller listens to its own earned-reward event to run the
 * payouts, so both kinds of ad share one payout path. Awake has to come first, because ads_ and
 * the ad-unit ids are set there.
 */
#include "game/economy/ads_manager.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/game_settings.h"
#include "kits/ads/ad_request.h"
#include "kits/ads/mobile_ads.h"
#include "kits/ads/rewarded_ad.h"
#include "kits/ads/rewarded_interstitial_ad.h"

namespace game {
namespace {

// The SDK's callbacks hold the controller weakly: a video still on screen when the controller
// goes (the world shuts down) must not call into it.
template <class F>
auto Guarded(engine::Ref<AdsManager> self, F body) {
    // The arguments are not forwarded, so they reach the body as lvalues: a by-value parameter,
    // such as the interstitial's shared_ptr, is copied. The parameter pack lets one wrapper fit
    // callbacks with different argument lists.
    return [self, body = std::move(body)](auto&&... args) {
        if (AdsManager* manager = self.Get()) body(*manager, args...);
    };
}

// Seconds from a show call to the next load, shared by both kinds of ad.
constexpr float kReloadDelay = 2;

}  // namespace

// The strings are the names under which reflection knows these members, odd spellings included, so
// data that binds by name depends on them staying as they are.
void AdsManager::Reflect(engine::TypeBuilder<AdsManager>& t) {
    t.Field("isAdapterReady", &AdsManager::isAdapterReady);
    t.Field("androidRewardVideoId", &AdsManager::androidRewardVideoId);
    t.Field("androidRewardInterstitialId", &AdsManager::androidRewardInterstitialId);
    t.Field("OnAdLoadedEvent", &AdsManager::OnAdLoadedEvent);
    t.Field("OnAdFailedToLoadEvent", &AdsManager::OnAdFailedToLoadEvent);
    t.Field("OnAdOpeningEvent", &AdsManager::OnAdOpeningEvent);
    t.Field("OnAdFailedToShowEvent", &AdsManager::OnAdFailedToShowEvent);
    t.Field("OnUserEarnedRewardEvent", &AdsManager::OnUserEarnedRewardEvent);
    t.Field("OnAdClosedEvent", &AdsManager::OnAdClosedEvent);
    t.Method("ShowRewardedAd", &AdsManager::ShowRewardedAd);
    t.Method("RequestAndLoadRewardedAd", &AdsManager::RequestAndLoadRewardedAd);
    t.Method("OnUserEarnedReward", &AdsManager::OnUserEarnedReward);
    t.Method("RequestAndLoadRewardedInterstitialAd",
             &AdsManager::RequestAndLoadRewardedInterstitialAd);
    t.Method("ShowRewardedInterstitialAd", &AdsManager::ShowRewardedInterstitialAd);
    t.Method("IsRewardedinterstitalAvailble", &AdsManager::IsRewardedinterstitalAvailble);
    t.Method("ShowMediationTestSuite", &AdsManager::ShowMediationTestSuite);
}

void AdsManager::Awake() {
    // A copy leaves before the settings are read, so its ads_ stays null and its later callbacks
    // have nothing to undo.
    if (instance && instance.Get() != this) {
        Destroy(GetGameObject());
        return;
    }
    instance = this;
    GetGameObject().DontDestroyOnLoad();

    const GameSettings settings =
        GameSettings::Load(GetWorld().AssetsDir() / "config/settings.json");
    if (androidRewardVideoId.empty()) androidRewardVideoId = settings.ads.rewardedVideoId;
    if (androidRewardInterstitialId.empty()) {
        androidRewardInterstitialId = settings.ads.rewardedInterstitialId;
    }
    // Unlike the ad-unit ids, these two have no reflected field and always come from the settings.
    testDeviceId_ = settings.ads.testDeviceId;
    keyword_ = settings.ads.keyword;
    kits::MobileAds& ads = kits::MobileAds::In(GetWorld());
    ads.Configure(settings.ads.layer);
    ads_ = &ads;
}

// Subscribes the controller to its own earned-reward event, the link between an SDK reward and the
// payouts. An earnedListener_ of 0 means not subscribed, which keeps a repeated enable from adding
// a second listener.
void AdsManager::OnEnable() {
    // A copy removing itself stays out of the way until its object goes.
    if (instance.Get() != this || earnedListener_ != 0) return;
    earnedListener_ = OnUserEarnedRewardEvent.AddListener(
        Guarded(engine::Ref<AdsManager>(this), [](AdsManager& m) { m.OnUserEarnedReward(); }));
}

// Without this listener an earned reward leaves the payouts pending in rewardedSuccess. Resetting
// the id to 0 lets the next OnEnable subscribe again.
void AdsManager::OnDisable() {
    if (earnedListener_ == 0) return;
    OnUserEarnedRewardEvent.RemoveListener(earnedListener_);
    earnedListener_ = 0;
}

// The request configuration and the dismissal listener are in place before Initialize, because its
// completion callback leads straight to the first load.
void AdsManager::Start() {
    if (instance.Get() != this || !ads_) return;
    kits::MobileAds& ads = *ads_;
    ads.SetiOSAppPauseOnBackground(true);
    kits::RequestConfiguration configuration;
    configuration.testDeviceIds = {"SIMULATOR", testDeviceId_};
    ads.SetRequestConfiguration(std::move(configuration));
    dismissedToken_ = ads.OnMediationTestSuiteDismissed.Add(Guarded(
        engine::Ref<AdsManager>(this),
        [](AdsManager& m, kits::MobileAds& sender, const kits::MediationTestSuiteDismissedArgs& a) {
            m.HandleMediationTestSuiteDismissed(sender, a);
        }));
    ads.Initialize(Guarded(engine::Ref<AdsManager>(this),
                           [](AdsManager& m, const kits::InitializationStatus& status) {
                               m.OnInitializationComplete(status);
                           }));
}

void AdsManager::OnDestroy() {
    // The listener sits on the SDK object, so it has to be taken off by its token; 0 means Start
    // never added one.
    if (ads_ && dismissedToken_ != 0) ads_->OnMediationTestSuiteDismissed.Remove(dismissedToken_);
    // Only the owner clears the slot. Without the test, destroying a copy would unset the
    // surviving controller.
    if (instance.Get() == this) instance = nullptr;
}

// An empty report leaves isAdapterReady as it was. The first load is queued whatever state the
// adapters are in.
void AdsManager::OnInitializationComplete(const kits::InitializationStatus& status) {
    for (const kits::AdapterStatus& adapter : status.adapters) {
        isAdapterReady = false;
        if (adapter.state == kits::AdapterState::NotReady) {
            engine::LogInfo("Adapter: {} not ready.", adapter.name);
        } else {
            engine::LogInfo("Adapter: {} is initialized.", adapter.name);
            isAdapterReady = true;
        }
    }
    // The load is queued instead of being made inside the SDK's callback, and guarded a second
    // time because the controller may go before the queued work runs.
    ads_->ExecuteInUpdate(Guarded(engine::Ref<AdsManager>(this), [](AdsManager& m) {
        engine::LogInfo("Initialization complete");
        m.RequestAndLoadRewardedAd();
    }));
}

kits::AdRequest AdsManager::BuildRequest() const {
    return kits::AdRequest::Builder().AddKeyword(keyword_).Build();
}

// The new video becomes rewardedAd before it has loaded, so a non-null pointer means requested,
// not ready to show.
void AdsManager::RequestAndLoadRewardedAd() {
    engine::LogInfo("Requesting Rewarded Ad");
    if (!ads_) return;
    rewardedAd = std::make_shared<kits::RewardedAd>(*ads_, androidRewardVideoId);
    const engine::Ref<AdsManager> self(this);
    // Every handler is attached before LoadAd, so a result that arrives quickly still finds its
    // listener.
    rewardedAd->OnAdLoaded.Add(Guarded(self, [](AdsManager& m) { m.OnAdLoadedEvent.Invoke(); }));
    rewardedAd->OnAdFailedToLoad.Add(Guarded(
        self, [](AdsManager& m, const kits::AdError&) { m.OnAdFailedToLoadEvent.Invoke(); }));
    rewardedAd->OnAdOpening.Add(Guarded(self, [](AdsManager& m) { m.OnAdOpeningEvent.Invoke(); }));
    rewardedAd->OnAdFailedToShow.Add(Guarded(
        self, [](AdsManager& m, const kits::AdError&) { m.OnAdFailedToShowEvent.Invoke(); }));
    rewardedAd->OnAdClosed.Add(Guarded(self, [](AdsManager& m) { m.OnAdClosedEvent.Invoke(); }));
    // The SDK's reward details are ignored: what the player receives is decided by the payouts the
    // screens queued.
    rewardedAd->OnUserEarnedReward.Add(Guarded(
        self, [](AdsManager& m, const kits::Reward&) { m.OnUserEarnedRewardEvent.Invoke(); }));
    rewardedAd->LoadAd(BuildRequest());
}

// The not-ready branch covers a call made before the first request, since nothing in this class
// sets rewardedAd back to null.
void AdsManager::ShowRewardedAd() {
    if (rewardedAd) {
        rewardedAd->Show();
    } else {
        engine::LogInfo("Rewarded ad is not ready yet");
    }
    // The delay counts from the show call, not from the end of the video, so the current pointer
    // may already name a new ad while the old one is on screen.
    Invoke([this] { RequestAndLoadRewardedAd(); }, kReloadDelay, "RequestAndLoadRewardedAd");
}

void AdsManager::OnUserEarnedReward() {
    if (rewardedSuccess.Empty()) return;
    rewardedSuccess.RunAll();
}

// The callback delivers either an error or a loaded ad, so the held interstitial changes only on
// success; a failed load leaves the earlier one in place.
void AdsManager::RequestAndLoadRewardedInterstitialAd() {
    engine::LogInfo("Requesting Rewarded Interstitial Ad");
    if (!ads_) return;
    kits::RewardedInterstitialAd::Load(
        *ads_, androidRewardInterstitialId, BuildRequest(),
        Guarded(engine::Ref<AdsManager>(this), [](AdsManager& m,
                                                  std::shared_ptr<kits::RewardedInterstitialAd> ad,
                                                  const std::optional<kits::AdError>& error) {
            kits::MobileAds& ads = *m.ads_;
            if (error) {
                // The message is copied into the lambda because the error is only a reference here
                // and need not outlive this callback.
                ads.ExecuteInUpdate([message = error->GetMessage()] {
                    engine::LogInfo("RewardedInterstitialAd load failed, error: {}", message);
                });
                return;
            }
            m.rewardedInterstitialAd = ad;
            ads.ExecuteInUpdate([] { engine::LogInfo("RewardedInterstitialAd loaded."); });
            const engine::Ref<AdsManager> self(&m);
            // Held weakly because the handlers below are stored in the ad itself: a shared_ptr
            // captured there would form a cycle and keep the ad alive for good.
            const std::weak_ptr<kits::RewardedInterstitialAd> held = ad;
            // A dismissal or failure drops the held ad only if it is still this one: a
            // reload may have replaced it while it was on screen.
            auto drop = [held](AdsManager& manager) {
                // If ad A was replaced by B, A's dismissal compares B with A, or with null once A
                // has expired, and B stays held.
                if (manager.rewardedInterstitialAd == held.lock()) {
                    manager.rewardedInterstitialAd = nullptr;
                }
            };
            ad->OnAdDidPresentFullScreenContent.Add(Guarded(self, [](AdsManager& mm) {
                mm.ads_->ExecuteInUpdate(
                    [] { engine::LogInfo("Rewarded Interstitial presented."); });
            }));
            ad->OnAdDidDismissFullScreenContent.Add(Guarded(self, [drop](AdsManager& mm) {
                // The pending payouts are started from this queued step, while the ad is dropped
                // at once below. The second guard covers a controller that goes in between.
                mm.ads_->ExecuteInUpdate(
                    Guarded(engine::Ref<AdsManager>(&mm), [](AdsManager& later) {
                        later.OnUserEarnedRewardEvent.Invoke();
                        engine::LogInfo("Rewarded Interstitial dismissed.");
                    }));
                drop(mm);
            }));
            ad->OnAdFailedToPresentFullScreenContent.Add(
                Guarded(self, [drop](AdsManager& mm, const kits::AdError&) {
                    mm.ads_->ExecuteInUpdate(
                        [] { engine::LogInfo("Rewarded Interstitial failed to present."); });
                    drop(mm);
                }));
        }));
}

void AdsManager::ShowRewardedInterstitialAd() {
    if (rewardedInterstitialAd && ads_) {
        // Captures the SDK reference instead of the controller, so the log line does not depend on
        // this component still existing. The callback only logs the amount; payouts do not start
        // here.
        rewardedInterstitialAd->Show([ads = ads_](const kits::Reward& reward) {
            if (!ads) return;
            ads->ExecuteInUpdate(
                [amount = reward.amount] { engine::LogInfo("User Rewarded: {}", amount); });
        });
    } else {
        engine::LogInfo("Rewarded ad is not ready yet.");
    }
    Invoke([this] { RequestAndLoadRewardedInterstitialAd(); }, kReloadDelay,
           "RequestAndLoadRewardedInterstitialAd");
}

// True from a successful load until that ad is dismissed or fails to present, so it stays true
// while the ad is on screen.
bool AdsManager::IsRewardedinterstitalAvailble() const {
    return rewardedInterstitialAd != nullptr;
}

void AdsManager::ShowMediationTestSuite() {
    if (ads_) ads_->OpenMediationTestSuite();
}

void AdsManager::HandleMediationTestSuiteDismissed(
    kits::MobileAds& /*sender*/, const kits::MediationTestSuiteDismissedArgs& /*args*/) {
    engine::LogInfo("HandleMediationTestSuiteDismissed event received");
}

}  // namespace game
