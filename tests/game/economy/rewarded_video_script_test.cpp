// Runs tests/game/economy/scripts/rewarded_video.script headless against the real advertising
// prefab, overlay and settings, with a small offer screen standing in for the level end.
#include <gtest/gtest.h>

#include <sstream>

#include "core_world.h"
#include "engine/automation/script_parser.h"
#include "engine/automation/script_runner.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/reflection/registry.h"
#include "engine/scene/assets.h"
#include "engine/scene/prefab.h"
#include "game/core/player_prefs_manager.h"
#include "game/economy/ads_manager.h"
#include "game/economy/register_economy_types.h"
#include "kits/ads/register_ads_types.h"
#include "temp_dir.h"

namespace game {
namespace {

// Offers `reward` cash for a video, following the calling protocol of the reward screens.
class RewardOffer : public engine::Component {
  public:
    int reward = 100;

    // Makes the field and methods reachable by text name, without the C++ type.
    static void Reflect(engine::TypeBuilder<RewardOffer>& t) {
        t.Field("reward", &RewardOffer::reward);
        t.Method("OnClick_WatchVideo", &RewardOffer::OnClick_WatchVideo);
        t.Method("StopGameTime", &RewardOffer::StopGameTime);
        t.Method("ResumeGameTime", &RewardOffer::ResumeGameTime);
    }

    void OnClick_WatchVideo() {
        AdsManager* ads = AdsManager::instance.Get();
        // Leaving before Add matters: a payout queued without a video would stay waiting and could
        // be paid by a later reward.
        if (!ads || !ads->isAdapterReady) return;
        // Queued before the ad is shown, so it is in place however soon the reward comes. The
        // lambda reads reward when it runs: if the field goes from 100 to 250 in between, 250 is
        // passed on.
        ads->rewardedSuccess.Add(*this, [this] { PlayerPrefsManager::SetCash(reward); });
        ads->ShowRewardedAd();
    }
    void StopGameTime() { GetWorld().GetTime().timeScale = 0; }
    void ResumeGameTime() { GetWorld().GetTime().timeScale = 1; }
};

TEST(RewardedVideoScriptTest, TheScriptPasses) {
    // Registration comes before the prefab and the script are loaded, as both refer to types by
    // name.
    RegisterEconomyTypes();
    kits::RegisterAdsTypes();
    engine::RegisterComponent<RewardOffer>("RewardOffer");
    testing::TempDir dir;
    testing::CoreWorld world(dir.Path());
    std::ostringstream transcript;
    std::ostringstream errors;
    engine::ScriptRunner runner(*world, transcript, errors);

    auto prefab = world->GetAssets().Load<engine::Prefab>("prefabs/AdsManager.prefab.json");
    // The pointer is dereferenced next, so a failed load has to end the test here.
    ASSERT_NE(prefab, nullptr);
    // The quaternion takes w first, so this is no rotation.
    world->Instantiate(*prefab, glm::vec3(0), glm::quat(1, 0, 0, 0));
    world->CreateObject("LevelEnd").AddComponent<RewardOffer>();

    // Built from the source directory, so the test does not depend on the folder it is run from.
    const engine::Script script =
        engine::LoadScript(std::filesystem::path(DUNMARROW_SOURCE_DIR) /
                           "tests/game/economy/scripts/rewarded_video.script");
    // Both streams are printed only on failure, to show how far the script got.
    EXPECT_EQ(runner.Run(script), engine::kScriptPassed) << errors.str() << "\n"
                                                         << transcript.str();
}

}  // namespace
}  // namespace game
