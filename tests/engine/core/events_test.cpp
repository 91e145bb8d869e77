/*
 * Checks that StaticEvent calls its handlers in the order they were added, passes on the arguments
 * of Raise, and keeps going when a handler throws. It also covers changes to the handler list,
 * both between raises and from inside a running one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/ref.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(StaticEvent, RaisesInOrderWithArguments) {
    StaticEvent<int, std::string> event;
    std::vector<std::string> calls;
    event.Add([&](int n, std::string s) { calls.push_back("a" + std::to_string(n) + s); });
    event.Add([&](int n, std::string s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Raise(1, "x");
    EXPECT_THAT(calls, ElementsAre("a1x", "b1x"));
}

TEST(StaticEvent, HandlerMayUnsubscribeItselfAndOthersDuringRaise) {
    StaticEvent<> event;
    std::vector<std::string> calls;
    // Declared before the handlers, which capture them by reference; both hold their real values
    // by the time Raise runs.
    StaticEvent<>::Token self = 0;
    StaticEvent<>::Token later = 0;
    self = event.Add([&] {
        calls.push_back("self");
        event.Remove(self);
        event.Remove(later);
    });
    event.Add([&] {
        calls.push_back("middle");
        event.Add([&] { calls.push_back("added"); });
    });
    later = event.Add([&] { calls.push_back("later"); });
    event.Raise();
    // A handler removed during a raise is skipped if its turn has not come, and one added during
    // it waits for the next raise.
    EXPECT_THAT(calls, ElementsAre("self", "middle"));
    calls.clear();
    event.Raise();
    EXPECT_THAT(calls, ElementsAre("middle", "added"));
}

TEST(StaticEvent, FailingHandlerIsLoggedAndOthersStillRun) {
    StaticEvent<> event("OnCashChanged");
    int calls = 0;
    event.Add([] { throw SetupError("empty reference"); });
    event.Add([&] { ++calls; });
    LogCapture log;
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "OnCashChanged: empty reference"));
}

TEST(StaticEvent, RemoveUnknownTokenAndClear) {
    StaticEvent<> event;
    int calls = 0;
    event.Add([&] { ++calls; });
    event.Remove(12345);
    EXPECT_EQ(event.Count(), 1u);
    event.Clear();
    event.Raise();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
