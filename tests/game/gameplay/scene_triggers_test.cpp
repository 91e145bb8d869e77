// The level authors' small triggers: doors, guarded areas, enablers, event relays, hiders.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "game/core/constants.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/dont_touch_this_object.h"
#include "game/gameplay/door_controller.h"
#include "game/gameplay/event_controller.h"
#include "game/gameplay/hide_gameobject.h"
#include "game/gameplay/on_trigger_enabler.h"
#include "kits/tween/transform_tween.h"
#include "trigger_world.h"

namespace game {
namespace {

using testing::TriggerWorldTest;

// A hand-built gate: a trigger with a blocker child, one swinging wing and a creak sound, so each
// effect of opening can be checked on its own.
class DoorControllerTest : public TriggerWorldTest {
  protected:
    DoorControllerTest() {
        // Lifecycle callbacks are held back until the constructor ends, so the components wake
        // with their fields and references already set.
        auto hold = world->SuspendLifecycle();
        door = &PlaceTrigger<DoorController>("Gate", 0);
        blocker = &world->CreateObject("Blocker", &door->GetGameObject());
        blocker->AddComponent<engine::BoxCollider>().center = {0, 1, 3};
        engine::Object& wing = world->CreateObject("Wing", &door->GetGameObject());
        tween = &wing.AddComponent<kits::TransformTween>();
        tween->channel = kits::TweenChannel::LocalRotation;
        tween->to = {0, -100, 0};
        tween->duration = 1;
        door->door = {tween};
        auto& creak = door->GetGameObject().AddComponent<engine::AudioSource>();
        // The source must not start by itself, or Creaks would count a sound the door never asked
        // for.
        creak.playOnAwake = false;
        creak.clip =
            engine::AssetRef<engine::AudioClip>("audio/sfx/gate_creak.wav", &world->GetAssets());
        door->audioSource = &creak;
    }

    // Counts the voices started so far, not those still sounding, so a second creak shows up even
    // after the first has ended.
    int Creaks() {
        int started = 0;
        for (const auto& voice :
             world->GetSystem<engine::AudioSystem>()->GetHeadlessBackend()->StartedVoices()) {
            if (voice.clipPath.find("gate_creak") != std::string::npos) ++started;
        }
        return started;
    }

    DoorController* door = nullptr;
    engine::Object* blocker = nullptr;
    kits::TransformTween* tween = nullptr;
};

TEST_F(DoorControllerTest, ThePlayerOpensItAndItCreaksOnlyTheFirstTime) {
    // An enemy goes in first to show that the door ignores other tags; had it opened here, the
    // checks on the player below would prove nothing.
    MoveTo(MakeBody("Raider", "Enemy"), 0);
    EXPECT_TRUE(blocker->ActiveSelf());
    EXPECT_FALSE(tween->IsPlaying());

    WalkPlayerTo(0);
    EXPECT_FALSE(blocker->ActiveSelf());
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_EQ(Creaks(), 1);
    // Just past the one-second swing.
    Seconds(1.1);
    EXPECT_TRUE(tween->IsComplete());

    // Leaving and entering again is what would bring a second creak; the count must still be 1.
    WalkPlayerTo(-30);
    WalkPlayerTo(0);
    EXPECT_EQ(Creaks(), 1);
    EXPECT_TRUE(door->alreadyPlayed);
    // The wing turned to -100 degrees, and the angle reads back as its positive equivalent, 360 -
    // 100 = 260.
    EXPECT_NEAR(tween->GetTransform().GetLocalEulerAngles().y, 260, 0.01f)
        << "a finished swing stays open";
}

// Covers the wiring stored in the prefab, which the hand-built gate cannot: the blocker's place
// among the children, both wings and an error-free log. It stands at x = 20, away from the
// fixture's own gate at 0.
TEST_F(DoorControllerTest, TheRealGatePrefabOpensForThePlayer) {
    engine::Object& gate =
        world->Instantiate(engine::AssetRef<engine::Prefab>("prefabs/props/wooden_gate.prefab.json",
                                                            &world->GetAssets()),
                           glm::vec3(20, 0, 0), glm::quat(1, 0, 0, 0));
    // The blocker is reached by index below, so its position as first child is checked before
    // anything relies on it.
    ASSERT_EQ(gate.GetChild(0).GetName(), "Blocker");
    auto* gateDoor = gate.GetComponent<DoorController>();
    ASSERT_NE(gateDoor, nullptr);
    ASSERT_EQ(gateDoor->door.size(), 2u);
    // The trigger sits in front of the gate (toward -z).
    player->GetTransform().SetPosition({20, 0.05f, -3});
    world->RunFrames(3);
    EXPECT_FALSE(gate.GetChild(0).ActiveSelf());
    Seconds(2);
    for (const auto& wing : gateDoor->door) EXPECT_TRUE(wing->IsComplete());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(DontTouchThisObjectTest, LeavingWithThePlayerLosesEvenAWinningLevel) {
    struct Case {
        const char* leaver;
        bool loses;
    };
    for (Case c : {Case{"Player", true}, Case{"Enemy", false}}) {
        SCOPED_TRACE(c.leaver);
        // Each case needs a fresh world, so the fixture is built by hand inside the loop. The
        // empty TestBody makes the class concrete, and since the test framework does not run this
        // object, its SetUp is not called.
        struct World : TriggerWorldTest {
            void TestBody() override {}
        } w;
        w.PlaceTrigger<DontTouchThisObject>("Guarded", 0);
        engine::Object& body = c.loses ? *w.player : w.MakeBody("Raider", c.leaver);
        w.MoveTo(body, 0);
        Constants::isLevelMode = true;
        Constants::isPlayerWin = true;  // a win under way, its end screen still pending
        w.MoveTo(body, -30);
        // The win is withdrawn at the moment the player leaves, well before the end screen
        // appears; an enemy leaving keeps it.
        EXPECT_EQ(Constants::isPlayerWin, !c.loses);
        // The two waits bracket a delay of about one second: nothing at 0.95, and the screen at
        // 1.05 if the player was the one who left.
        w.Seconds(0.95);
        EXPECT_FALSE(w.EndScreenShown());
        w.Seconds(0.1);
        EXPECT_EQ(w.EndScreenShown(), c.loses);
    }
}

// Levels are stored from 0, so 19 is the twentieth. 18 is its neighbour and 0 the first level, and
// in both of those the player must stay visible while the object lists switch all the same.
TEST(OnTriggerEnablerTest, HidesTheEnteringPlayerOnlyInTheLastLevel) {
    for (int level : {19, 18, 0}) {
        SCOPED_TRACE(level);
        struct World : TriggerWorldTest {
            void TestBody() override {}
        } w;
        PlayerPrefsManager::SetCurrentLevelOfStoryOne(level);
        auto& enabler = w.PlaceTrigger<OnTriggerEnabler>("Enabler", 0);
        engine::Object& on = w.MakeObject("On", false);
        engine::Object& off = w.MakeObject("Off");
        enabler.enableObj = {&on};
        enabler.disbaleObj = {&off};
        // A horse enters first and must change nothing, so the switch seen afterwards is the
        // player's doing.
        w.MoveTo(w.MakeBody("Horse", "Horse"), 0);
        EXPECT_FALSE(on.ActiveSelf());
        w.WalkPlayerTo(0);
        EXPECT_TRUE(on.ActiveSelf());
        EXPECT_FALSE(off.ActiveSelf());
        EXPECT_EQ(w.player->ActiveSelf(), level != 19);
    }
}

class EventControllerTest : public TriggerWorldTest {
  protected:
    EventControllerTest() {
        {
            // The hold ends with this inner block, before the listeners are added. The relay's
            // first enabling therefore goes uncounted, and the tests start from an enable count of
            // 0.
            auto hold = world->SuspendLifecycle();
            relay = &PlaceTrigger<EventController>("Relay", 0);
            relay->EnterTag = "Player";
            relay->ExitTag = "Enemy";
        }
        relay->useStartEvent.AddListener([this] { ++starts; });
        relay->useEnableEvent.AddListener([this] { ++enables; });
        relay->useDisableEvent.AddListener([this] { ++disables; });
        relay->useTriggerEnterEvent.AddListener([this] { ++enters; });
        relay->useTriggerExitEvent.AddListener([this] { ++exits; });
    }

    EventController* relay = nullptr;
    int starts = 0, enables = 0, disables = 0, enters = 0, exits = 0;
};

// Start is raised on the first frame and only once: switching the object off and on adds one
// disable and one enable, but no second start.
TEST_F(EventControllerTest, RelaysLifecycleMoments) {
    world->RunFrames(1);
    EXPECT_EQ(starts, 1);
    relay->GetGameObject().SetActive(false);
    relay->GetGameObject().SetActive(true);
    world->RunFrames(1);
    EXPECT_EQ(disables, 1);
    EXPECT_EQ(enables, 1);
    EXPECT_EQ(starts, 1);
}

TEST_F(EventControllerTest, EnterAndExitListenToTheirOwnTagsOnly) {
    engine::Object& raider = MakeBody("Raider", "Enemy");
    MoveTo(raider, 0);
    WalkPlayerTo(0);
    EXPECT_EQ(enters, 1) << "only the player's entry";
    WalkPlayerTo(-30);
    EXPECT_EQ(exits, 0) << "the player leaving is not the exit tag";
    // The raider has been inside since the beginning, so this is a true exit, and it carries the
    // tag the relay waits for.
    MoveTo(raider, 20);
    EXPECT_EQ(exits, 1);
}

TEST_F(EventControllerTest, AnEmptyEnterTagMatchesOnlyAnEmptyTag) {
    relay->EnterTag = "";
    MoveTo(MakeBody("Plain", "Untagged"), 0);
    WalkPlayerTo(0);
    EXPECT_EQ(enters, 0);
    MoveTo(MakeBody("Nameless", ""), 0);
    EXPECT_EQ(enters, 1);
}

// The two calls act on different things: HideAnimator disables the component and leaves the object
// active, while HideThis switches off the object itself. Without an Animator to stop, the first
// logs an error.
TEST_F(TriggerWorldTest, HideGameobjectHidesItsObjectOrStopsItsAnimator) {
    engine::Object& banner = MakeObject("Banner");
    auto& hider = banner.AddComponent<HideGameobject>();
    auto& animator = banner.AddComponent<engine::Animator>();
    hider.HideAnimator();
    EXPECT_FALSE(animator.IsEnabled());
    EXPECT_TRUE(banner.ActiveSelf());
    hider.HideThis();
    EXPECT_FALSE(banner.ActiveSelf());

    auto& bare = MakeObject("Bare").AddComponent<HideGameobject>();
    bare.HideAnimator();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no Animator"));
}

}  // namespace
}  // namespace game
