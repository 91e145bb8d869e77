/*
 * Tests the ads layer around the ads themselves: the queue of deferred actions, initialisation,
 * the per-frame executor, surviving a scene load and the mediation test screen. Queued work and
 * the initialisation report arrive on a later frame, not inside the call, so those tests check
 * that nothing has happened yet, step on and check again. The queue tests pass frame numbers and
 * times by hand and need no world.
 */
#include "kits/ads/mobile_ads.h"

#include <gtest/gtest.h>

#include "ads_world.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "kits/ads/deferred_actions.h"
#include "kits/ads/mediation_test_overlay.h"

namespace kits::testing {
namespace {

class MobileAdsTest : public AdsWorld {};

TEST(DeferredActionsTest, RunsLaterFramesOnlyOnceTheirMomentHasComeInPostingOrder) {
    DeferredActions actions;
    std::vector<int> ran;
    // Post takes the posting frame and an optional earliest time; RunDue takes the current frame
    // and time. The second action waits for 10.0, so frame 6 at 9.5 runs 1 and 3, and frame 7 at
    // exactly 10 runs 2.
    actions.Post([&] { ran.push_back(1); }, 5);
    actions.Post([&] { ran.push_back(2); }, 5, 10.0);
    actions.Post([&] { ran.push_back(3); }, 5);
    // Time 100 is well past 10.0, so it is the posting frame alone that holds the second action
    // back here.
    actions.RunDue(5, 100);
    EXPECT_TRUE(ran.empty()) << "the posting frame itself runs nothing";
    actions.RunDue(6, 9.5);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    actions.RunDue(7, 10);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(actions.Pending(), 0u);
}

TEST(DeferredActionsTest, AnActionPostedWhileRunningWaitsAndAFailingOneDoesNotStopTheRest) {
    DeferredActions actions;
    std::vector<int> ran;
    // The outer action runs in frame 1 and posts with frame 1, so the inner one has to wait for
    // frame 2.
    actions.Post([&] { actions.Post([&] { ran.push_back(2); }, 1); }, 0);
    actions.Post([] { throw std::runtime_error("broken"); }, 0);
    actions.Post([&] { ran.push_back(1); }, 0);
    actions.RunDue(1, 0);
    EXPECT_EQ(ran, std::vector<int>{1});
    actions.RunDue(2, 0);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(MobileAdsTest, InitialisationReportsEveryAdapterInOrderOnALaterFrame) {
    std::vector<AdapterStatus> reported;
    ads->Initialize([&](const InitializationStatus& s) { reported = s.adapters; });
    EXPECT_FALSE(ads->IsInitialized());
    Frames(1);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].name, "First");
    EXPECT_EQ(reported[0].state, AdapterState::Ready);
    EXPECT_EQ(reported[1].name, "Second");
    // A NotReady adapter is reported like the other and does not keep the layer from being
    // initialised.
    EXPECT_EQ(reported[1].state, AdapterState::NotReady);
    EXPECT_TRUE(ads->IsInitialized());
}

TEST_F(MobileAdsTest, TheExecutorRunsOnTheNextFrameEvenWhenTheGameClockIsStopped) {
    world->GetTime().timeScale = 0;
    // Runs a frame with the clock already stopped before the action is handed over.
    Frames(1);
    int ran = 0;
    ads->ExecuteInUpdate([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    Frames(1);
    EXPECT_EQ(ran, 1);
    Frames(3);
    EXPECT_EQ(ran, 1);
}

TEST_F(MobileAdsTest, TheLayerIsOnePerWorldAndSurvivesSceneLoads) {
    EXPECT_EQ(&MobileAds::In(*world), ads);
    EXPECT_TRUE(ads->GetGameObject().SurvivesSceneLoad());
    // Clears the world as a scene load would; In must then return the old layer, not create
    // another.
    world->DestroyAllExceptSurvivors();
    EXPECT_EQ(&MobileAds::In(*world), ads);
}

TEST_F(MobileAdsTest, TheTestSuiteListsTheAdaptersAndReportsItsDismissal) {
    RequestConfiguration requests;
    requests.testDeviceIds = {"SIMULATOR", "0123456789ABCDEF"};
    ads->SetRequestConfiguration(requests);
    // An empty callback is accepted. The frame that follows lets the adapters be reported, which
    // the rows below depend on.
    ads->Initialize({});
    Frames(1);
    int dismissed = 0;
    ads->OnMediationTestSuiteDismissed.Add(
        [&](MobileAds& sender, const MediationTestSuiteDismissedArgs&) {
            EXPECT_EQ(&sender, ads);
            ++dismissed;
        });
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        ads->OpenMediationTestSuite();
        engine::Object* suite = world->Find("AdsOverlay/MediationTest");
        ASSERT_NE(suite, nullptr);
        EXPECT_TRUE(suite->ActiveInHierarchy());
        engine::Object* rows = suite->Find("Window/Adapters");
        ASSERT_EQ(rows->GetChildCount(), 2) << "reopening rebuilds the rows, it does not add";
        auto text = [&](const char* path) {
            return rows->Find(path)->GetComponent<engine::Text>()->text;
        };
        EXPECT_EQ(text("Adapter0/Name"), "First");
        EXPECT_EQ(text("Adapter0/State"), "READY");
        EXPECT_EQ(text("Adapter1/Name"), "Second");
        EXPECT_EQ(text("Adapter1/State"), "NOT READY");
        EXPECT_EQ(suite->Find("Window/Devices")->GetComponent<engine::Text>()->text,
                  "Test devices: SIMULATOR, 0123456789ABCDEF");
        // Opening raises no dismissal: the count goes from 0 to 1 in the first pass and from 1 to
        // 2 in the second, each time on the close click.
        EXPECT_EQ(dismissed, opening);
        suite->GetComponent<MediationTestOverlay>()->OnClick_Close();
        EXPECT_FALSE(suite->ActiveInHierarchy());
        EXPECT_EQ(dismissed, opening + 1);
    }
}

TEST_F(MobileAdsTest, TheTestSuiteBeforeInitialisationSaysNoAdaptersReported) {
    ads->OpenMediationTestSuite();
    engine::Object* suite = world->Find("AdsOverlay/MediationTest");
    ASSERT_NE(suite, nullptr);
    // Two adapters are configured, yet no row appears, because Initialize has not been called.
    EXPECT_EQ(suite->Find("Window/Adapters")->GetChildCount(), 0);
    EXPECT_TRUE(suite->Find("Window/NoAdapters")->ActiveInHierarchy());
}

}  // namespace
}  // namespace kits::testing
