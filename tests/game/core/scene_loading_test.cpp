/*
 * Checks the percentage text of a scene load, single display passes of ShowLoadProgress, and the
 * whole LoadTheLevel coroutine. The fixture builds a small loading screen and an AsyncOperation
 * whose progress the tests set by hand, so the display rules need no real load. The coroutine
 * tests instead step a world until a scene takes over, a failed load leads to the menu, or the run
 * ends with an exit code.
 */
#include "game/core/scene_loading.h"

#include <gtest/gtest.h>

#include "core_world.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "temp_dir.h"

namespace game {
namespace {

TEST(ProgressTextTest, ShowsWholePercentsTruncated) {
    // Truncation matters at 0.899: 89.9 percent shows as 89%, where rounding would give 90%.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0%"},    {0.456f, "45%"}, {0.5f, "50%"},
        {0.899f, "89%"}, {0.9f, "90%"},   {1.0f, "100%"},
    };
    for (const auto& [progress, text] : cases) EXPECT_EQ(ProgressText(progress), text) << progress;
}

class ShowLoadProgressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        screen = &world->CreateObject("Loading");
        radial = &world->CreateObject("Radial", screen.Get()).AddComponent<engine::Image>();
        text = &world->CreateObject("Percentage", screen.Get()).AddComponent<engine::Text>();
        ao = std::make_shared<engine::AsyncOperation>();
        // Starts held back, so a test can see the display pass itself release the scene.
        ao->allowSceneActivation = false;
    }

    // Declared before the world that receives its path, so it is destroyed after it.
    testing::TempDir dir;
    testing::CoreWorld world{dir.Path()};
    engine::Ref<engine::Object> screen;
    engine::Ref<engine::Image> radial;
    engine::Ref<engine::Text> text;
    std::shared_ptr<engine::AsyncOperation> ao;
    // Built while the four members above are still null. It refers to them and does not copy them,
    // which is why it sees what SetUp assigns and what a test changes later.
    LoadingDisplay display{screen, radial, text, ao};
    // Carried by the caller from pass to pass; it lets a pass recognise a text it has already
    // logged.
    std::string shown;
};

TEST_F(ShowLoadProgressTest, ShowsEachProgressAndTreatsTheHoldPointAsComplete) {
    struct Case {
        float progress;
        const char* text;
        float fill;
        bool activation;
    };
    // Just below the hold point, 0.8999 still shows its own percentage and fill. At 0.9 the text
    // jumps to 100%, the fill to 1, and the scene may activate.
    const Case cases[] = {
        {0.0f, "0%", 0.0f, false},
        {0.456f, "45%", 0.456f, false},
        {0.8999f, "89%", 0.8999f, false},
        {0.9f, "100%", 1.0f, true},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        ao->progress = c.progress;
        EXPECT_TRUE(ShowLoadProgress("Menu", display, &shown));
        EXPECT_EQ(text->text, c.text);
        EXPECT_FLOAT_EQ(radial->GetFillAmount(), c.fill);
        EXPECT_EQ(ao->allowSceneActivation, c.activation);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, std::string("Loading Menu: ") + c.text));
    }
}

TEST_F(ShowLoadProgressTest, LoadThatNeverReportsTheHoldPointStillEnds) {
    engine::LogCapture log;
    // These values step over 0.9 without equalling it, so none of them counts as complete and 0.99
    // shows as a plain 99%.
    for (float p : {0.3f, 0.95f, 0.99f}) {
        ao->progress = p;
        EXPECT_TRUE(ShowLoadProgress("Menu", display, &shown));
    }
    EXPECT_EQ(text->text, "99%");
    ao->isDone = true;
    ao->progress = 1;
    // False tells the calling loop to stop. A finished operation is recognised before the display
    // is touched, so progress 1 never becomes a 100% text.
    EXPECT_FALSE(ShowLoadProgress("Menu", display, &shown));
    EXPECT_EQ(text->text, "99%");  // done: the display is left as it was
    EXPECT_FALSE(log.Contains("Loading Menu: 100%"));
}

TEST_F(ShowLoadProgressTest, SameTextIsLoggedOnce) {
    engine::LogCapture log;
    ao->progress = 0.25f;
    ShowLoadProgress("Menu", display, &shown);
    // 25.5 percent truncates to the same 25% text that shown already holds, so no second line is
    // logged.
    ao->progress = 0.255f;
    ShowLoadProgress("Menu", display, &shown);
    int lines = 0;
    for (const auto& line : log.Lines())
        lines += line.find("Loading Menu: 25%") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(ShowLoadProgressTest, LoadTheLevelShowsProgressFromItsFirstFrameUntilTheSceneTakesOver) {
    engine::LogCapture log;
    screen->SetActive(false);
    // Leftover values, so the checks after the first pass prove that it really wrote 0% and an
    // empty fill.
    radial->SetFillAmount(0.7f);
    text->text = "stale";
    ao = nullptr;
    // Like the screens that carry it, the routine runs on an object outside the hidden screen.
    auto& owner = world->CreateObject("Splash").AddComponent<engine::Text>();
    owner.StartCoroutine(LoadTheLevel(*world, "Menu", display));

    // The first pass runs at once, before any frame: the load is kept and nothing is held back.
    ASSERT_NE(ao, nullptr);
    EXPECT_TRUE(ao->allowSceneActivation);
    EXPECT_TRUE(screen->ActiveSelf());
    EXPECT_EQ(text->text, "0%");
    EXPECT_EQ(radial->GetFillAmount(), 0.0f);

    // The frame limit turns a load that never ends into a failed check and not a hang.
    for (int frame = 0; frame < 600 && world->GetScenes().GetActiveSceneName() != "Menu"; ++frame)
        world->Step();
    EXPECT_EQ(world->GetScenes().GetActiveSceneName(), "Menu");
    EXPECT_TRUE(ao->isDone);
    // The last text shown, in the frame the menu took over, called the load complete.
    std::string lastShown;
    for (const auto& line : log.Entries()) {
        // rfind with position 0 tests for a prefix only; the loop keeps the last match.
        if (line.text.rfind("Loading Menu: ", 0) == 0) lastShown = line.text;
    }
    EXPECT_EQ(lastShown, "Loading Menu: 100%");
}

TEST_F(ShowLoadProgressTest, AFailedLoadSaysSoThenTheMenuHidesTheLoadingScreen) {
    // The coroutine runs on the text below this screen, so the screen has to outlive the scene
    // change on the next line.
    screen->DontDestroyOnLoad();
    ASSERT_TRUE(world->GetScenes().LoadSceneNow("Menu"));
    engine::LogCapture log;
    text->StartCoroutine(LoadTheLevel(*world, "NoSuchScene", display));
    ASSERT_NE(ao, nullptr);
    EXPECT_TRUE(ao->isDone);
    EXPECT_EQ(text->text, "Cannot load NoSuchScene");
    EXPECT_EQ(radial->GetFillAmount(), 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Loading NoSuchScene failed: "));
    // The first check falls halfway through the message time, the second at one and a half times
    // it. As the menu is already the active scene, hiding the screen is enough.
    world->RunSeconds(kLoadFailureShownSeconds / 2);
    EXPECT_TRUE(screen->ActiveSelf()) << "the message stays long enough to be read";
    world->RunSeconds(kLoadFailureShownSeconds);
    EXPECT_FALSE(screen->ActiveSelf());
    EXPECT_EQ(world->GetScenes().GetActiveSceneName(), "Menu");
    EXPECT_FALSE(world->QuitRequested());
}

TEST_F(ShowLoadProgressTest, AFailedLoadOutsideTheMenuGoesBackToTheMenu) {
    screen->DontDestroyOnLoad();
    // No menu is active this time, so after the message the routine has to load one itself.
    text->StartCoroutine(LoadTheLevel(*world, "NoSuchScene", display));
    EXPECT_EQ(text->text, "Cannot load NoSuchScene");
    for (int frame = 0; frame < 900 && world->GetScenes().GetActiveSceneName() != "Menu"; ++frame)
        world->Step();
    EXPECT_EQ(world->GetScenes().GetActiveSceneName(), "Menu");
    EXPECT_FALSE(world->QuitRequested());
}

TEST_F(ShowLoadProgressTest, AMenuThatCannotBeLoadedEndsTheRunWithCodeOne) {
    engine::LogCapture log;
    // The last argument names the scene to fall back to; with the same missing name in both
    // places, no way back is left and the run must end.
    text->StartCoroutine(LoadTheLevel(*world, "NoMenu", display, "NoMenu"));
    EXPECT_EQ(text->text, "Cannot load NoMenu");
    world->RunSeconds(kLoadFailureShownSeconds + 0.5);
    EXPECT_TRUE(world->QuitRequested());
    EXPECT_EQ(world->ExitCode(), 1);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "the menu scene \"NoMenu\" cannot be loaded"));
}

TEST_F(ShowLoadProgressTest, MissingDisplayFieldIsASetupError) {
    // The display refers to this member, so clearing it here is what the call sees.
    text = nullptr;
    EXPECT_THROW(ShowLoadProgress("Menu", display, &shown), engine::SetupError);
}

}  // namespace
}  // namespace game
