/*
 * Checks a list of reward callbacks, each tied to the component that added it. RunAll calls them
 * in the order they were added and leaves the list empty; the callbacks write into a shared
 * vector, which shows what ran and when. The harder cases are callbacks that change the list
 * during a run, that throw, or whose owner is being destroyed.
 */
#include "game/economy/payout_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core_world.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "temp_dir.h"

namespace game {
namespace {

// Has no behaviour because the list needs only an owner whose lifetime it can follow.
class PayingScreen : public engine::Component {};

class PayoutListTest : public ::testing::Test {
  protected:
    PayingScreen& Screen() { return world->CreateObject("Screen").AddComponent<PayingScreen>(); }
    std::function<void()> Pays(std::string what) {
        // The text is captured by value, since the parameter is gone by the time the payout runs.
        return [this, what] { ran.push_back(what); };
    }

    testing::TempDir dir;
    testing::CoreWorld world{dir.Path()};
    PayoutList list;
    std::vector<std::string> ran;
};

TEST_F(PayoutListTest, RunsEveryPayoutOnceInOrderAndEmpties) {
    PayingScreen& screen = Screen();
    list.Add(screen, Pays("a"));
    list.Add(screen, Pays("b"));
    // A different owner, to show that the order holds across owners.
    list.Add(Screen(), Pays("c"));
    list.RunAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(list.Empty());
    list.RunAll();
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(PayoutListTest, RemoveTakesOutOnlyThatPayout) {
    PayingScreen& screen = Screen();
    const PayoutList::Id a = list.Add(screen, Pays("a"));
    const PayoutList::Id b = list.Add(screen, Pays("b"));
    list.Remove(a);
    list.Remove(a);  // again: ignored
    EXPECT_FALSE(list.Contains(a));
    EXPECT_TRUE(list.Contains(b));
    list.RunAll();
    EXPECT_EQ(ran, std::vector<std::string>{"b"});
    list.Remove(b);  // already run: ignored
}

// The end-of-level screen's payout takes itself out of the list as its first step, and a payout
// may ask for the next video (appending again) while the list runs.
TEST_F(PayoutListTest, APayoutMayRemoveItselfOrAppendWhileTheListRuns) {
    PayingScreen& screen = Screen();
    // Captured by reference because Add returns the id only after the lambda is made; a copy would
    // stay 0.
    PayoutList::Id self = 0;
    self = list.Add(screen, [&] {
        // The lambda goes on using its captures after this call, so removal must not destroy the
        // callable that is running.
        list.Remove(self);
        ran.push_back("double");
        list.Add(screen, Pays("next video"));
    });
    list.Add(screen, Pays("cash"));
    list.RunAll();
    // Removing the first entry mid-run must not make the loop skip "cash".
    EXPECT_EQ(ran, (std::vector<std::string>{"double", "cash"}));
    ASSERT_EQ(list.Count(), 1u) << "what was appended during the run waits for the next reward";
    list.RunAll();
    EXPECT_EQ(ran.back(), "next video");
}

TEST_F(PayoutListTest, AFailingPayoutOrAGoneScreenDoesNotStopTheOthers) {
    PayingScreen& gone = Screen();
    PayingScreen& broken = Screen();
    PayingScreen& fine = Screen();
    list.Add(gone, Pays("gone"));
    // Placed between the other two, so the exception has to be caught for each payout, or "fine"
    // would never run.
    list.Add(broken, [] { throw std::runtime_error("no such text"); });
    list.Add(fine, Pays("fine"));
    world->Destroy(gone.GetGameObject());  // destroy requested: already gone for payouts
    engine::LogCapture log;
    list.RunAll();
    EXPECT_EQ(ran, std::vector<std::string>{"fine"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "pending reward was dropped"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no such text"));
    EXPECT_TRUE(list.Empty());
}

}  // namespace
}  // namespace game
