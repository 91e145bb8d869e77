#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "tests/engine/physics/physics_world_fixture.h"

namespace engine {
namespace {

using test::ContactLog;
using test::Events;

class ContactEventsTest : public test::PhysicsWorldTest {
  protected:
    ContactEventsTest() : zone(Place("Zone", {0, 0, 0})), walker(Place("Walker", {-5, 0, 0})) {
        AddBox(zone, {2, 2, 2}, /*trigger=*/true);
        zoneLog = &zone.AddComponent<ContactLog>();
        walkerCollider = &AddSphere(walker, 0.5f);
        walkerLog = &walker.AddComponent<ContactLog>();
        Settle();
    }

    void MoveWalker(glm::vec3 position) {
        walker.GetTransform().SetPosition(position);
        Settle();
    }

    Object& zone;
    Object& walker;
    SphereCollider* walkerCollider;
    ContactLog* zoneLog;
    ContactLog* walkerLog;
};

TEST_F(ContactEventsTest, TriggerReportsOnceInAndOnceOutToBothSides) {
    EXPECT_TRUE(zoneLog->events.empty());
    MoveWalker({0.2f, 0, 0});
    EXPECT_EQ(zoneLog->events, Events{"TriggerEnter Walker"});
    EXPECT_EQ(walkerLog->events, Events{"TriggerEnter Zone"});

    MoveWalker({0.4f, 0, 0});  // moving about inside is no new crossing
    world.RunFrames(10);
    EXPECT_EQ(zoneLog->events.size(), 1u);

    MoveWalker({5, 0, 0});
    EXPECT_EQ(zoneLog->events, (Events{"TriggerEnter Walker", "TriggerExit Walker"}));
    EXPECT_EQ(walkerLog->events, (Events{"TriggerEnter Zone", "TriggerExit Zone"}));

    MoveWalker({0, 0, 0});  // a second crossing is reported again
    EXPECT_EQ(zoneLog->events.back(), "TriggerEnter Walker");
    EXPECT_EQ(zoneLog->events.size(), 3u);
}

// A switched-off script still hears its object's contacts, so one can switch itself on when
// something enters.
TEST_F(ContactEventsTest, DisabledComponentsStillHearContacts) {
    zoneLog->SetEnabled(false);
    walkerLog->SetEnabled(false);
    MoveWalker({0.2f, 0, 0});
    MoveWalker({5, 0, 0});
    EXPECT_EQ(zoneLog->events, (Events{"TriggerEnter Walker", "TriggerExit Walker"}));
    EXPECT_EQ(walkerLog->events, (Events{"TriggerEnter Zone", "TriggerExit Zone"}));
}

TEST_F(ContactEventsTest, TwoSolidsReportCollisionsNotTriggers) {
    zone.GetComponent<BoxCollider>()->isTrigger = false;
    MoveWalker({1.3f, 0, 0});  // sphere reaches 0.2 into the box
    EXPECT_EQ(zoneLog->events, Events{"CollisionEnter Walker"});
    EXPECT_EQ(walkerLog->events, Events{"CollisionEnter Zone"});
    MoveWalker({3, 0, 0});
    EXPECT_EQ(walkerLog->events, (Events{"CollisionEnter Zone", "CollisionExit Zone"}));
}

TEST_F(ContactEventsTest, TwoTriggersReportTriggers) {
    walkerCollider->isTrigger = true;
    MoveWalker({0, 0, 0});
    EXPECT_EQ(walkerLog->events, Events{"TriggerEnter Zone"});
}

struct QuietEnd {
    const char* name;
    std::function<void(World&, Object& zone, Object& walker)> end;
};

class QuietEndTest : public ContactEventsTest, public testing::WithParamInterface<QuietEnd> {};

TEST_P(QuietEndTest, SendsNoExitAndNoNewEnter) {
    MoveWalker({0, 0, 0});
    ASSERT_EQ(walkerLog->events.size(), 1u);
    Ref<ContactLog> walkerSide(walkerLog);  // gone with a destroyed walker
    GetParam().end(world, zone, walker);
    Settle();
    world.RunFrames(5);
    EXPECT_EQ(zoneLog->events, Events{"TriggerEnter Walker"});
    if (walkerSide) {
        EXPECT_EQ(walkerSide->events, Events{"TriggerEnter Zone"});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, QuietEndTest,
    testing::Values(
        QuietEnd{"WalkerColliderDisabled",
                 [](World&, Object&, Object& w) { w.GetComponent<Collider>()->SetEnabled(false); }},
        QuietEnd{"ZoneColliderDisabled",
                 [](World&, Object& z, Object&) { z.GetComponent<Collider>()->SetEnabled(false); }},
        QuietEnd{"WalkerDeactivated", [](World&, Object&, Object& w) { w.SetActive(false); }},
        QuietEnd{"ZoneParentDeactivated",
                 [](World& world, Object& z, Object&) {
                     Object& parent = world.CreateObject("Level");
                     z.SetParent(&parent);
                     parent.SetActive(false);
                 }},
        QuietEnd{"WalkerDestroyed", [](World& world, Object&, Object& w) { world.Destroy(w); }},
        QuietEnd{
            "ZoneColliderDestroyed",
            [](World& world, Object& z, Object&) { world.Destroy(*z.GetComponent<Collider>()); }}),
    [](const testing::TestParamInfo<QuietEnd>& info) { return info.param.name; });

TEST_F(ContactEventsTest, ReenablingWhileInsideEntersAgain) {
    MoveWalker({0, 0, 0});
    walkerCollider->SetEnabled(false);
    Settle();
    walkerCollider->SetEnabled(true);
    Settle();
    EXPECT_EQ(zoneLog->events, (Events{"TriggerEnter Walker", "TriggerEnter Walker"}));

    // Off and on again between two steps is a fresh contact too.
    walker.SetActive(false);
    walker.SetActive(true);
    Settle();
    EXPECT_EQ(zoneLog->events.size(), 3u);
    EXPECT_EQ(zoneLog->events.back(), "TriggerEnter Walker");
}

TEST_F(ContactEventsTest, LeavingAfterAQuietEndSendsNothing) {
    MoveWalker({0, 0, 0});
    walkerCollider->SetEnabled(false);
    Settle();
    MoveWalker({5, 0, 0});
    walkerCollider->SetEnabled(true);
    Settle();
    EXPECT_EQ(zoneLog->events, Events{"TriggerEnter Walker"});
}

class Thrower : public Component {
  public:
    void OnTriggerEnter(Collider&) override { throw SetupError("empty reference"); }
};

TEST_F(ContactEventsTest, FailingCallbackIsLoggedAndOthersStillRun) {
    zone.AddComponent<Thrower>();
    auto& laterLog = zone.AddComponent<ContactLog>();
    LogCapture log;
    MoveWalker({0, 0, 0});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Zone: "));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "OnTriggerEnter: empty reference"));
    EXPECT_EQ(laterLog.events, Events{"TriggerEnter Walker"});
    EXPECT_EQ(walkerLog->events, Events{"TriggerEnter Zone"});
}

// A trigger that switches its own object off on entry, as level scripts do.
class SelfClosing : public Component {
  public:
    void OnTriggerEnter(Collider&) override { GetGameObject().SetActive(false); }
};

TEST_F(ContactEventsTest, TriggerSwitchingItselfOffHearsNoMoreThisStep) {
    zone.AddComponent<SelfClosing>();
    Object& second = Place("Second", {-5, 0, 0});
    AddSphere(second, 0.5f);
    auto& secondLog = second.AddComponent<ContactLog>();
    walker.GetTransform().SetPosition({-0.6f, 0, 0});
    second.GetTransform().SetPosition({0.6f, 0, 0});  // clear of the walker
    Settle();
    world.RunFrames(5);
    // The walker's contact came first and is told to both sides; the second one's is dropped.
    EXPECT_EQ(zoneLog->events, Events{"TriggerEnter Walker"});
    EXPECT_EQ(walkerLog->events, Events{"TriggerEnter Zone"});
    EXPECT_TRUE(secondLog.events.empty());
}

// Removes whatever enters, at once, as a pickup or a kill volume might.
class Shredder : public Component {
  public:
    void OnTriggerEnter(Collider& other) override {
        GetWorld().DestroyImmediate(other.GetGameObject());
    }
};

TEST_F(ContactEventsTest, DestroyingTheOtherSideInACallbackIsSafe) {
    zone.AddComponent<Shredder>();
    Ref<Object> walkerRef(&walker);
    MoveWalker({0, 0, 0});
    EXPECT_FALSE(walkerRef);
    EXPECT_EQ(zoneLog->events, Events{"TriggerEnter Walker"});
    world.RunFrames(5);
    EXPECT_EQ(zoneLog->events, Events{"TriggerEnter Walker"});
}

TEST_F(ContactEventsTest, CollidersOfOneObjectDoNotPair) {
    AddSphere(zone, 0.5f);
    world.RunFrames(5);
    EXPECT_TRUE(zoneLog->events.empty());
}

TEST_F(ContactEventsTest, ChildColliderFollowsItsParent) {
    Object& carrier = Place("Carrier", {-10, 0, 0});
    Object& hand = world.CreateObject("Hand", &carrier);
    hand.GetTransform().localPosition = {1, 0, 0};
    AddSphere(hand, 0.2f);
    Settle();
    carrier.GetTransform().SetPosition({-1.5f, 0, 0});  // hand at -0.5, inside the zone
    Settle();
    EXPECT_EQ(zoneLog->events.back(), "TriggerEnter Hand");
}

// Hundreds of touching pairs at once, as a crowd of hit zones makes: every crossing is heard
// once by both sides, and a pair that stays touching is not heard again, however high the
// colliders' ids have climbed.
struct CrowdCase {
    const char* name;
    int side;          // spheres per row and column
    int idsUsedFirst;  // colliders switched on and off before the crowd, to raise its ids
};

void PrintTo(const CrowdCase& c, std::ostream* os) {
    *os << c.name;
}

class ContactCrowdTest : public test::PhysicsWorldTest,
                         public ::testing::WithParamInterface<CrowdCase> {
  protected:
    static constexpr float kRadius = 0.5f;
    static constexpr float kSpacing = 0.8f;  // neighbours in a row or column touch, diagonals not

    // Pairs of the given positions that touch.
    static int TouchingPairs(const std::vector<glm::vec3>& at) {
        int pairs = 0;
        for (size_t i = 0; i < at.size(); ++i)
            for (size_t j = i + 1; j < at.size(); ++j)
                pairs += glm::distance(at[i], at[j]) <= 2 * kRadius ? 1 : 0;
        return pairs;
    }
    size_t Heard() const {
        size_t total = 0;
        for (const ContactLog* log : logs) total += log->events.size();
        return total;
    }

    std::vector<Object*> spheres;
    std::vector<ContactLog*> logs;
};

TEST_P(ContactCrowdTest, EveryCrossingIsHeardOnceByBothSides) {
    Object& churn = Place("Churn", {500, 0, 0});
    SphereCollider& flicker = AddSphere(churn, 0.1f);
    for (int i = 0; i < GetParam().idsUsedFirst; ++i) {
        flicker.SetEnabled(false);
        flicker.SetEnabled(true);
    }
    const int side = GetParam().side;
    std::vector<glm::vec3> at;
    // Made in a scrambled order, so the ids do not follow the layout.
    for (int k = 0; k < side * side; ++k) {
        const int cell = (k * 7919) % (side * side);
        const glm::vec3 p(static_cast<float>(cell % side) * kSpacing, 0,
                          static_cast<float>(cell / side) * kSpacing);
        Object& sphere = Place("S" + std::to_string(cell), p);
        AddSphere(sphere, kRadius, /*trigger=*/true);
        logs.push_back(&sphere.AddComponent<ContactLog>());
        spheres.push_back(&sphere);
        at.push_back(p);
    }
    Settle();
    const int pairs = TouchingPairs(at);
    ASSERT_GT(pairs, 0);
    EXPECT_EQ(Heard(), 2u * static_cast<size_t>(pairs));
    world.RunFrames(20);  // nothing moved: nothing new
    EXPECT_EQ(Heard(), 2u * static_cast<size_t>(pairs));

    // Every third sphere lifted clear: its pairs end, the rest stay.
    std::vector<glm::vec3> after = at;
    for (size_t i = 0; i < spheres.size(); i += 3) {
        after[i].y += 50;
        spheres[i]->GetTransform().SetPosition(after[i]);
    }
    Settle();
    const int kept = TouchingPairs(after);
    EXPECT_EQ(Heard(), 2u * static_cast<size_t>(pairs + (pairs - kept)));
    world.RunFrames(20);
    EXPECT_EQ(Heard(), 2u * static_cast<size_t>(pairs + (pairs - kept)));
}

INSTANTIATE_TEST_SUITE_P(Crowds, ContactCrowdTest,
                         ::testing::Values(CrowdCase{"AFew", 6, 0}, CrowdCase{"Hundreds", 20, 0},
                                           CrowdCase{"HundredsWithHighIds", 20, 5000}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine
