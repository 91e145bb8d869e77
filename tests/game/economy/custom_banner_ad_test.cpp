/*
 * Exercises a banner that shows one of several game pictures, opens a store page on a tap and then
 * picks a picture again. The fixture builds the banner with its child pictures, reads which of
 * them are active, and collects the page requests that the headless system layer records. One test
 * taps through a healthy banner many times; the other starves it of pictures or names.
 */
#include "game/economy/custom_banner_ad.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core_world.h"
#include "engine/core/headless_os_services.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/economy/analytics_script.h"
#include "temp_dir.h"

namespace game {
namespace {

class CustomBannerAdTest : public ::testing::Test {
  protected:
    // A banner object holding one picture per game; the component is added last so that it
    // starts with its lists filled, as scene loading does.
    CustomBannerAd& Banner(const std::vector<std::pair<std::string, std::string>>& games) {
        engine::Object& root = world->CreateObject("HouseBanner");
        // An inactive root holds back the component's start while the loop fills its lists; the
        // activation at the end lets it begin.
        root.SetActive(false);
        auto& banner = root.AddComponent<CustomBannerAd>();
        for (const auto& [name, bundle] : games) {
            engine::Object& picture = world->CreateObject(name, &root);
            // The two lists run in parallel: index i in adsName names the picture at index i in
            // ads.
            banner.adsName.push_back(name);
            banner.ads.emplace_back(&picture);
            bundles[name] = bundle;
        }
        root.SetActive(true);
        return banner;
    }
    std::vector<std::string> Shown(const CustomBannerAd& banner) {
        std::vector<std::string> shown;
        for (const auto& picture : banner.ads) {
            // Reads the picture's own flag, so the state of its parents does not matter.
            if (picture->ActiveSelf()) shown.push_back(picture->GetName());
        }
        return shown;
    }
    std::vector<std::string> OpenedUrls() {
        std::vector<std::string> urls;
        // The cast is unchecked and holds only while the test world runs on HeadlessOsServices.
        auto& os = static_cast<engine::HeadlessOsServices&>(world->GetOs());
        for (const auto& call : os.Calls()) {
            if (call.name == "OpenURL") urls.push_back(call.argument);
        }
        return urls;
    }

    testing::TempDir dir;
    testing::CoreWorld world{dir.Path()};
    std::map<std::string, std::string> bundles;
};

TEST_F(CustomBannerAdTest, EachTapOpensThePageOfTheGameOnShowThenShowsOneAtRandom) {
    world->CreateObject("Analytics").AddComponent<AnalyticsScript>();
    CustomBannerAd& banner =
        Banner({{"Iron Marches", "com.studio.iron"}, {"Saddle & Spear", "com.studio.saddle"}});
    std::set<std::string> seen;
    for (int tap = 0; tap < 12; ++tap) {
        SCOPED_TRACE(tap);
        const std::vector<std::string> shown = Shown(banner);
        ASSERT_EQ(shown.size(), 1u) << "exactly one banner on show";
        // The index kept in value must agree with the picture that is really active.
        ASSERT_EQ(shown[0], banner.adsName[static_cast<size_t>(banner.value)]);
        // Recorded before the tap, so the starting picture counts as the first of the twelve.
        seen.insert(shown[0]);
        // The shown picture's button passes its own game's identifier.
        banner.DownloadButton(bundles[shown[0]]);
        ASSERT_EQ(OpenedUrls().back(),
                  "https://play.google.com/store/apps/details?id=" + bundles[shown[0]]);
    }
    EXPECT_EQ(OpenedUrls().size(), 12u);
    // With even, independent picks, twelve showings of the same game would happen about once in
    // 2048 runs.
    EXPECT_EQ(seen.size(), 2u) << "both games come up over twelve random picks";
}

TEST_F(CustomBannerAdTest, BrokenListsAreReportedAndNothingBreaks) {
    engine::LogCapture log;
    CustomBannerAd& empty = Banner({});
    // Nothing has been tapped yet, so the warning must come from the start itself.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no banners to show"));
    world->CreateObject("Analytics").AddComponent<AnalyticsScript>();
    empty.DownloadButton("com.studio.iron");
    EXPECT_EQ(OpenedUrls().size(), 1u) << "the page still opens";

    CustomBannerAd& unnamed = Banner({{"Iron Marches", "com.studio.iron"}});
    // Leaves one picture and no names, so index 0 is valid in ads but past the end of adsName.
    unnamed.adsName.clear();
    unnamed.DownloadButton("com.studio.iron");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no name in adsName"));
    EXPECT_EQ(Shown(unnamed).size(), 1u);
}

}  // namespace
}  // namespace game
