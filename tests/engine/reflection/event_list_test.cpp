/*
 * Checks how an event list runs its stored calls and code listeners, and how such a list is set
 * from text and written back. A stored call pairs an object reference with a method name and an
 * argument, and the method is looked up by name when the list is invoked. Holder's methods append
 * to holder.calls, which the tests read to see what ran and in which order.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/world_resolver.h"
#include "tests/engine/scene/scene_test_types.h"

namespace {

using scene_test::Holder;

class EventLists : public ::testing::Test {
  protected:
    // Registered before the members below add components, so they get the registered type.
    bool registered_ = (scene_test::RegisterTestTypes(), true);
    engine::World world;
    engine::Object& object = world.CreateObject("Target");
    Holder& holder = object.AddComponent<Holder>();
    engine::EventList list;
};

TEST_F(EventLists, RunCallsInOrderThenCodeListeners) {
    std::vector<std::string> order;
    list.calls.push_back({engine::Ref<engine::Object>(&object), "SetCount", 4});
    list.calls.push_back({engine::Ref<engine::Object>(&object), "Fire", {}});
    list.AddListener([&] { order.push_back("listener " + std::to_string(holder.calls.size())); });
    list.Invoke();
    EXPECT_EQ(holder.calls, (std::vector<std::string>{"SetCount 4", "Fire"}));
    // The listener notes how many calls Holder had received by then. The 2 proves that both stored
    // calls ran before it.
    EXPECT_EQ(order, (std::vector<std::string>{"listener 2"}));
}

TEST_F(EventLists, AFailingCallIsLoggedAndTheRestStillRun) {
    engine::Object& gone = world.CreateObject("Gone");
    list.calls.push_back({engine::Ref<engine::Object>(&object), "Fail", {}});
    list.calls.push_back({engine::Ref<engine::Object>(&object), "Missing", {}});
    list.calls.push_back({engine::Ref<engine::Object>(&gone), "Fire", {}});
    list.calls.push_back({engine::Ref<engine::Object>(&object), "Fire", {}});
    // Destroyed after its call was stored, so the reference must turn up empty at Invoke instead
    // of pointing at a dead object.
    world.DestroyImmediate(gone);
    engine::LogCapture log;
    list.Invoke();
    EXPECT_EQ(holder.calls, (std::vector<std::string>{"Fire"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Target: Holder.Fail: boom"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no operation \"Missing\" on \"Target\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "empty reference"));
}

TEST_F(EventLists, RemovedListenersAreNotCalled) {
    int calls = 0;
    auto id = list.AddListener([&] { ++calls; });
    list.AddListener([&] { calls += 10; });
    list.RemoveListener(id);
    list.Invoke();
    // The listeners add 1 and 10, so 10 means only the second ran, where 11 would mean both did.
    EXPECT_EQ(calls, 10);
}

TEST_F(EventLists, TextFormNamesTargetMethodAndArgument) {
    engine::WorldResolver refs(world);
    const engine::FieldInfo* onFire = engine::TypeOf<Holder>().FindField("onFire");
    std::string error;
    ASSERT_TRUE(
        onFire->SetText(&holder, "[{target: Target, method: Pick, arg: Club}]", &refs, &error))
        << error;
    // The name Club was converted to its number for the parameter of Pick, so it is written back
    // as 1.
    EXPECT_EQ(onFire->GetText(&holder), "[{target: \"Target\", method: Pick, arg: 1}]");
    EXPECT_FALSE(
        onFire->SetText(&holder, "[{target: Target, method: Pick, arg: 0.4}]", &refs, &error));
    EXPECT_NE(error.find("[0].arg"), std::string::npos) << error;
    // The refused text must not touch the list, so the one call from the accepted text is still
    // there and runs below.
    EXPECT_EQ(holder.onFire.calls.size(), 1u);
    holder.onFire.Invoke();
    EXPECT_EQ(holder.calls, (std::vector<std::string>{"Pick 1"}));
}

}  // namespace
