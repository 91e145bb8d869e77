/*
 * Checks the queue of messages meant for the player and the world's use of it when preferences
 * cannot be saved. A topic is told once per session, and a failing commit is told only after it
 * has kept failing for a while.
 */
#include "engine/core/player_notices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {
namespace {

TEST(PlayerNotices, EachTopicIsToldOnceAndTakingEmptiesTheQueue) {
    PlayerNotices notices;
    EXPECT_FALSE(notices.HasPending());
    notices.Post("save", "first");
    notices.Post("prefs", "second");
    notices.Post("save", "again");
    ASSERT_TRUE(notices.HasPending());
    // The second "save" post is dropped, so the first text stays, and messages come out in the
    // order they were posted.
    EXPECT_EQ(notices.TakePending(), (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(notices.HasPending());
    notices.Post("save", "after taking");
    EXPECT_FALSE(notices.HasPending()) << "a topic told once stays told for the session";
}

// A store whose disk refuses every write while `failing` holds.
class RefusingStore final : public PreferenceStore {
  public:
    // Must point at a live flag before the first commit, since Commit reads it unchecked.
    bool* failing = nullptr;
    void Commit() override {
        if (*failing) {
            // Returning without MarkCommitted leaves the change pending, so the failure lasts
            // until a later commit succeeds.
            SetCommitError("disk full");
            return;
        }
        MarkCommitted();
        SetCommitError({});
    }
};

TEST(PlayerNotices, ACommitThatKeepsFailingIsToldOnceAndABriefOneIsNot) {
    bool failing = true;
    auto store = std::make_unique<RefusingStore>();
    // Set before the store is moved into the options, because `store` is empty afterwards.
    store->failing = &failing;
    WorldOptions options;
    options.dataDir = "/data/dunmarrow";
    options.prefs = std::move(store);
    World world(std::move(options));

    world.GetPrefs().SetInt("Cash", 1);
    world.RunSeconds(1);
    failing = false;  // another program held the file for a second
    world.RunSeconds(0.1);
    failing = true;
    // The earlier value has landed by now, so a new one is needed for there to be something to
    // commit.
    world.GetPrefs().SetInt("Cash", 2);
    // Two seconds of unbroken failure are not enough for a notice, and the two more below are.
    // Without the restart, the clock would already have passed three seconds here.
    world.RunSeconds(2);
    EXPECT_FALSE(world.GetNotices().HasPending()) << "the clock restarts after a commit lands";

    world.RunSeconds(2);
    std::vector<std::string> told = world.GetNotices().TakePending();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("cannot be saved"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("disk full"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("/data/dunmarrow"), std::string::npos) << told[0];
    // The store is still failing, so this shows that the same trouble is not announced twice.
    world.RunSeconds(10);
    EXPECT_FALSE(world.GetNotices().HasPending());
}

}  // namespace
}  // namespace engine
