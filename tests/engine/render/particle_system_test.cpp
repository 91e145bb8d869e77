/*
 * Drives particle systems through a stepped world and checks their counts, ages, positions and
 * velocities against values worked out by hand. The expected numbers rest on a step of 1/60 s, so
 * 60 frames stand for one second. Systems are created while the world's lifecycle is suspended,
 * which lets their first fields be set before they start; after that they emit as the world steps,
 * or at once through Emit. The particle quality scale is shared by the whole process, so the
 * fixture puts it back to 1 after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtx/norm.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/reflection/event_list.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_types.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    ParticleSystemTest() { RegisterRenderTypes(); }
    // The scale is one value for the process: leave it as every other test expects it.
    ~ParticleSystemTest() override { SetParticleQualityScale(1); }

    // A system that keeps its particles for a long time, so counts show emission alone.
    ParticleSystem& Make(World& in, float rate, const std::string& name = "Emitter") {
        // While hold lives, the new component does not start, so the values below are in place
        // when it does. It is released on return, so callers change fields on a system that has
        // already started.
        auto hold = in.SuspendLifecycle();
        Object& object = in.CreateObject(name);
        auto& system = object.AddComponent<ParticleSystem>();
        system.emissionRate = rate;
        system.lifetime = {100, 100};
        system.duration = 100;
        return system;
    }
    ParticleSystem& Make(float rate) { return Make(world, rate); }

    World world;
};

// expected is rate × frames / 60 rounded down: 7.5 per second for 60 frames gives 7, and 0.5 per
// second for 180 frames gives 1.5, so 1.
struct RateCase {
    float rate;
    int frames;
    int expected;
};

class EmissionRate : public ParticleSystemTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(EmissionRate, EmitsTheRateTimesTheTimePlayed) {
    const RateCase c = GetParam();
    ParticleSystem& system = Make(c.rate);
    world.RunFrames(c.frames);
    EXPECT_EQ(system.ParticleCount(), c.expected);
    // Each particle is as old as the time since its own moment of emission, not the frame's.
    const float played = static_cast<float>(c.frames) / 60;
    for (const Particle& p : system.Particles()) {
        EXPECT_GE(p.age, 0);
        // The first particle appears 1/rate after the start, so none can be older than the rest of
        // the time: at 10 per second for one second the oldest is 0.9 s. With rate 0 there are no
        // particles and the division is never reached.
        EXPECT_LE(p.age, played - 1 / c.rate + 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(, EmissionRate,
                         ::testing::Values(RateCase{10, 60, 10}, RateCase{25, 120, 50},
                                           RateCase{7.5f, 60, 7}, RateCase{0.5f, 180, 1},
                                           RateCase{600, 1, 10}, RateCase{0, 60, 0}));

// The 100 s lifetime from Make keeps all particles, so the count is a running total: 5, then 8 at
// frame 31 (0.517 s), then 13 at frame 61 (1.017 s).
TEST_F(ParticleSystemTest, BurstsFireAtTheirTimeInEveryCycleOfALoopingSystem) {
    ParticleSystem& system = Make(0);
    system.duration = 1;
    system.bursts = {{0, 5}, {0.5f, 3}};
    world.Step();
    EXPECT_EQ(system.ParticleCount(), 5) << "the burst at time 0 fires in the first frame";
    world.RunFrames(28);  // 29 frames: just under 0.5 s
    EXPECT_EQ(system.ParticleCount(), 5);
    world.RunFrames(2);
    EXPECT_EQ(system.ParticleCount(), 8);
    world.RunFrames(30);  // past 1 s: the next cycle's burst at 0
    EXPECT_EQ(system.ParticleCount(), 13);
    EXPECT_TRUE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, AOneCycleSystemStopsAfterItsDurationAndDiesWhenItsParticlesDo) {
    ParticleSystem& system = Make(20);
    system.looping = false;
    system.duration = 0.5f;
    system.lifetime = {0.25f, 0.25f};
    system.bursts = {{0, 4}};
    // 31 frames are 0.517 s, just past the duration, while particles born near 0.5 s live until
    // 0.75 s.
    world.RunFrames(31);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(system.IsAlive()) << "the last quarter second of particles still shows";
    // This ends at 91 frames, 1.517 s. A looping system would have fired its burst again at 1.5 s,
    // and those particles would still be alive here.
    world.RunFrames(60);
    EXPECT_EQ(system.ParticleCount(), 0) << "no second cycle, no second burst";
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, ParticlesExpireAtTheEndOfTheirDrawnLifetime) {
    ParticleSystem& system = Make(0);
    system.lifetime = {0.2f, 0.6f};
    system.Emit(200);
    world.RunFrames(12);  // 0.2 s
    EXPECT_EQ(system.ParticleCount(), 200) << "none lives shorter than the range's low end";
    world.RunFrames(12);  // 0.4 s
    // At 0.4 s half of the range 0.2 to 0.6 has passed, so about 100 should be left; the wide
    // bounds leave room for the random draws.
    EXPECT_GT(system.ParticleCount(), 40);
    EXPECT_LT(system.ParticleCount(), 160) << "lifetimes spread over the range";
    for (const Particle& p : system.Particles()) EXPECT_LT(p.age, p.lifetime);
    world.RunFrames(13);  // past 0.6 s
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, LiveParticlesNeverExceedTheLimitAndFreedRoomIsRefilled) {
    // 6000 per second asks for 100 particles a frame, twice the limit, so the system is full from
    // the first frame. The 90 frames span three lifetimes of 0.5 s.
    ParticleSystem& system = Make(6000);
    system.maxParticles = 50;
    system.lifetime = {0.5f, 0.5f};
    for (int frame = 0; frame < 90; ++frame) {
        world.Step();
        ASSERT_LE(system.ParticleCount(), 50) << "frame " << frame;
    }
    EXPECT_EQ(system.ParticleCount(), 50) << "expired particles make room for new ones";
    system.Emit(10);
    EXPECT_EQ(system.ParticleCount(), 50) << "a burst over the limit is cut, not queued";
}

// Emission rounds down, so Emit(10) at 0.25 gives 2. The limit differs: 100 × 0.001 is 0.1, yet
// one particle stays allowed, while scale 0 brings the limit to 0.
struct ScaleCase {
    float scale;
    int fromRate;   // rate 20 for one second
    int fromBurst;  // one Emit(10)
    int limit;      // maxParticles 100
};

class QualityScale : public ParticleSystemTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(QualityScale, ScalesEmissionBurstsAndTheLimit) {
    const ScaleCase c = GetParam();
    SetParticleQualityScale(c.scale);
    ParticleSystem& rated = Make(world, 20, "Rated");
    ParticleSystem& burst = Make(world, 0, "Burst");
    rated.maxParticles = burst.maxParticles = 100;
    burst.Emit(10);
    world.RunFrames(60);
    EXPECT_EQ(rated.ParticleCount(), c.fromRate);
    EXPECT_EQ(burst.ParticleCount(), c.fromBurst);
    EXPECT_EQ(rated.ScaledMaxParticles(), c.limit);
}

INSTANTIATE_TEST_SUITE_P(, QualityScale,
                         ::testing::Values(ScaleCase{1, 20, 10, 100}, ScaleCase{0.5f, 10, 5, 50},
                                           ScaleCase{0.25f, 5, 2, 25}, ScaleCase{2, 40, 20, 200},
                                           ScaleCase{0, 0, 0, 0}, ScaleCase{0.001f, 0, 0, 1}));

TEST_F(ParticleSystemTest, SmallBurstsUnderALowScaleAddUpInsteadOfVanishing) {
    SetParticleQualityScale(0.25f);
    ParticleSystem& system = Make(0);
    // Each call alone is worth 3 × 0.25 = 0.75 of a particle and would round to nothing, so the
    // fraction has to carry over from one call to the next.
    for (int i = 0; i < 8; ++i) system.Emit(3);
    EXPECT_EQ(system.ParticleCount(), 6) << "24 asked × 0.25";
}

TEST_F(ParticleSystemTest, OddQualityScalesAreClampedWithAWarning) {
    LogCapture log;
    SetParticleQualityScale(-1);
    EXPECT_EQ(GetParticleQualityScale(), 0);
    SetParticleQualityScale(NAN);
    EXPECT_EQ(GetParticleQualityScale(), 1);
    SetParticleQualityScale(1000);
    EXPECT_EQ(GetParticleQualityScale(), 4);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

TEST_F(ParticleSystemTest, StopEndsEmissionButLetsParticlesLiveOutAndPlayResumes) {
    ParticleSystem& system = Make(30);
    system.lifetime = {0.5f, 0.5f};
    world.RunFrames(30);
    ASSERT_EQ(system.ParticleCount(), 15);
    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    // Particles were born every 1/30 s. At frame 35 (0.583 s) those from 0.033 s and 0.067 s have
    // passed their half second, and the one from 0.1 s has not: 15 − 2 = 13.
    world.RunFrames(5);
    EXPECT_EQ(system.ParticleCount(), 13) << "only expiry changes the count";
    world.RunFrames(30);
    EXPECT_EQ(system.ParticleCount(), 0);
    system.Play();
    world.RunFrames(30);
    EXPECT_EQ(system.ParticleCount(), 15);
}

TEST_F(ParticleSystemTest, PlayWhilePlayingKeepsTheCycleSoBurstsDoNotRefire) {
    ParticleSystem& system = Make(0);
    system.bursts = {{0, 4}};
    world.Step();
    system.Play();
    world.RunFrames(10);
    EXPECT_EQ(system.ParticleCount(), 4);
}

// The count is read as soon as hold is released and before any step, so the 15 particles (30 per
// second × 0.5 s) come from the prewarm alone.
TEST_F(ParticleSystemTest, APrewarmedLoopStartsFullAsIfItHadPlayedACycle) {
    ParticleSystem* warm;
    {
        auto hold = world.SuspendLifecycle();
        warm = &world.CreateObject("Torch").AddComponent<ParticleSystem>();
        warm->prewarm = true;
        warm->duration = 2;
        warm->emissionRate = 30;
        warm->lifetime = {0.5f, 0.5f};
    }
    EXPECT_EQ(warm->ParticleCount(), 15) << "half a second of emission is alive";
    for (const Particle& p : warm->Particles()) EXPECT_LT(p.age, 0.5f);
    world.RunFrames(30);
    EXPECT_EQ(warm->ParticleCount(), 15) << "and it carries on at the same level";
}

TEST_F(ParticleSystemTest, WithoutPlayOnAwakeNothingEmitsUntilPlayButEmitStillWorks) {
    ParticleSystem* system;
    {
        auto hold = world.SuspendLifecycle();
        system = &world.CreateObject("Quiet").AddComponent<ParticleSystem>();
        system->playOnAwake = false;
        system->lifetime = {10, 10};
    }
    world.RunFrames(60);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsPlaying());
    system->Emit(3);
    EXPECT_EQ(system->ParticleCount(), 3);
    system->Play();
    world.RunFrames(60);
    // 3 from Emit plus 10 from one second at the emission rate the component has by default.
    EXPECT_EQ(system->ParticleCount(), 13);
}

TEST_F(ParticleSystemTest, SwitchingTheObjectOffClearsItAndOnAgainPlaysAfresh) {
    ParticleSystem& system = Make(10);
    world.RunFrames(60);
    ASSERT_EQ(system.ParticleCount(), 10);
    system.GetGameObject().SetActive(false);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());
    system.GetGameObject().SetActive(true);
    EXPECT_TRUE(system.IsPlaying());
}

// At time scale 0 even the burst due at time 0 waits. Once time runs, 10 frames give the 5 of the
// burst plus 8 from the rate.
TEST_F(ParticleSystemTest, APausedGameNeitherEmitsNorMovesParticles) {
    ParticleSystem& paused = Make(50);
    paused.bursts = {{0, 5}};
    world.GetTime().timeScale = 0;
    world.RunFrames(60);
    EXPECT_EQ(paused.ParticleCount(), 0);

    world.GetTime().timeScale = 1;
    paused.startSpeed = {3, 3};
    world.RunFrames(10);
    ASSERT_GT(paused.ParticleCount(), 5);
    const std::vector<Particle> before = paused.Particles();
    world.GetTime().timeScale = 0;
    world.RunFrames(30);
    ASSERT_EQ(paused.Particles().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(paused.Particles()[i].position, before[i].position);
        EXPECT_EQ(paused.Particles()[i].age, before[i].age);
    }
}

// Everything a particle carries, for comparing runs.
std::vector<float> Snapshot(const ParticleSystem& system) {
    std::vector<float> values;
    for (const Particle& p : system.Particles()) {
        values.insert(values.end(), {p.position.x, p.position.y, p.position.z, p.velocity.x,
                                     p.velocity.y, p.velocity.z, p.age, p.lifetime});
    }
    return values;
}

// Plays 1.5 s in a world of its own and returns the particles left. A systemSeed of 0 leaves the
// choice to the world's seed. Ranges, cone and radius are opened up so that a different seed shows
// in the numbers.
std::vector<float> RunWithSeeds(uint64_t worldSeed, int systemSeed) {
    WorldOptions options;
    options.seed = worldSeed;
    World world(std::move(options));
    ParticleSystem* system;
    {
        auto hold = world.SuspendLifecycle();
        system = &world.CreateObject("Sparks").AddComponent<ParticleSystem>();
        system->seed = systemSeed;
        system->emissionRate = 40;
        system->lifetime = {0.5f, 2};
        system->startSpeed = {1, 6};
        system->spreadAngle = 60;
        system->emitRadius = 0.3f;
        system->gravityFactor = 0.5f;
        system->drag = 0.4f;
    }
    world.RunFrames(90);
    return Snapshot(*system);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticlesAndAnotherSeedOthers) {
    const std::vector<float> first = RunWithSeeds(7, 0);
    ASSERT_GT(first.size(), 100u);
    EXPECT_EQ(RunWithSeeds(7, 0), first) << "the world's seed repeats the run";
    EXPECT_NE(RunWithSeeds(8, 0), first);
    EXPECT_EQ(RunWithSeeds(1, 99), RunWithSeeds(2, 99)) << "a system's own seed wins";
    EXPECT_NE(RunWithSeeds(1, 99), RunWithSeeds(1, 98));
}

// Both worlds share seed 3, but the busy one makes about 250 particles in its half second. Any
// draw from the game's generator for them would shift its sequence, and the next Value would
// differ.
TEST_F(ParticleSystemTest, ParticlesDrawFromTheirOwnGeneratorNotTheGames) {
    WorldOptions a, b;
    a.seed = b.seed = 3;
    World quiet(std::move(a)), busy(std::move(b));
    Make(quiet, 0);
    Make(busy, 500);
    quiet.RunFrames(30);
    busy.RunFrames(30);
    EXPECT_EQ(quiet.GetRandom().Value(), busy.GetRandom().Value())
        << "how many particles a frame makes must not change the game's draws";
}

// A quarter turn about z carries up onto −x, and one about y carries forward onto +x. Emit runs
// without a step, so each velocity is still the one given at birth.
TEST_F(ParticleSystemTest, DirectionsStayInTheConeAroundTheObjectsAxis) {
    struct Case {
        ParticleAxis axis;
        glm::vec3 rotation;
        glm::vec3 expectedAxis;
        float spread;
    };
    for (const Case& c : {Case{ParticleAxis::Up, {0, 0, 0}, {0, 1, 0}, 0},
                          Case{ParticleAxis::Up, {0, 0, 90}, {-1, 0, 0}, 20},
                          Case{ParticleAxis::Forward, {0, 90, 0}, {1, 0, 0}, 45},
                          Case{ParticleAxis::Forward, {0, 0, 0}, {0, 0, 1}, 180}}) {
        World w;
        ParticleSystem& system = Make(w, 0);
        system.GetTransform().SetEulerAngles(c.rotation);
        system.emitAxis = c.axis;
        system.spreadAngle = c.spread;
        system.startSpeed = {2, 2};
        system.Emit(300);
        float widest = 0;
        glm::vec3 mean{0};
        for (const Particle& p : system.Particles()) {
            const glm::vec3 d = glm::normalize(p.velocity);
            // Rounding can push the dot product slightly past 1, where acos gives NaN; std::max
            // would then drop that particle unnoticed, so the value is clamped first.
            widest = std::max(
                widest,
                glm::degrees(std::acos(std::clamp(glm::dot(d, c.expectedAxis), -1.0f, 1.0f))));
            mean += d;
        }
        EXPECT_LE(widest, c.spread + 0.1f) << "spread " << c.spread;
        // At 180 degrees the cone is the full sphere and the directions nearly cancel, so their
        // mean says nothing about the axis.
        if (c.spread < 180) {
            EXPECT_GT(glm::dot(glm::normalize(mean), c.expectedAxis), 0.9f)
                << "spread " << c.spread;
        }
        if (c.spread >= 45) {
            EXPECT_GT(widest, c.spread * 0.8f) << "the cone is filled, not a line";
        }
    }
}

TEST_F(ParticleSystemTest, GravityAndDragShapeTheFlight) {
    ParticleSystem& falling = Make(0);
    falling.gravityFactor = 1;
    falling.startSpeed = {0, 0};
    falling.Emit(1);
    ParticleSystem& slowed = Make(world, 0, "Slowed");
    slowed.drag = 2;
    slowed.spreadAngle = 0;
    slowed.startSpeed = {4, 4};
    slowed.Emit(1);
    world.RunFrames(60);
    // Summing the fall frame by frame can miss the exact −4.905 by about 9.81 / 120 = 0.08, which
    // the 0.1 allows for.
    EXPECT_NEAR(falling.Particles()[0].position.y, -0.5f * 9.81f, 0.1f);
    EXPECT_NEAR(falling.Particles()[0].velocity.y, -9.81f, 1e-3f);
    // Drag must decay exponentially: taking off 2/60 of the speed each frame would end at about
    // 0.523 instead of 0.541 and fail this tolerance.
    EXPECT_NEAR(slowed.Particles()[0].velocity.y, 4 * std::exp(-2.0f), 1e-3f);
    // Distance under drag: ∫ 4 e^(-2t) dt over a second.
    EXPECT_NEAR(slowed.Particles()[0].position.y, 2 * (1 - std::exp(-2.0f)), 0.05f);
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindAMovingEmitterAndLocalOnesRideAlong) {
    // 600 per second is 10 per frame, and with no speed each particle stays where it was laid. One
    // step at rest and six moving ones make 70.
    ParticleSystem& trail = Make(600);
    trail.startSpeed = {0, 0};
    ParticleSystem& carried = Make(world, 0, "Carried");
    carried.simulationSpace = ParticleSpace::Local;
    carried.startSpeed = {0, 0};
    carried.Emit(1);
    world.Step();
    // The emitter moves 6 m in a tenth of a second: the trail is laid along the way.
    for (int frame = 0; frame < 6; ++frame) {
        trail.GetTransform().Translate({1, 0, 0});
        carried.GetTransform().Translate({1, 0, 0});
        world.Step();
    }
    float minX = 100, maxX = -100;
    int betweenLastTwo = 0;
    for (const Particle& p : trail.Particles()) {
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
        // The last frame moves from x = 5 to 6 and lays a particle every 0.1, so 5.1 to 5.9 fall
        // inside the window: 9 particles, one more than the check needs.
        if (p.position.x > 5.05f && p.position.x < 5.95f) ++betweenLastTwo;
    }
    EXPECT_EQ(trail.ParticleCount(), 70);
    EXPECT_NEAR(minX, 0, 1e-4f);
    EXPECT_NEAR(maxX, 6, 1e-4f);
    EXPECT_GE(betweenLastTwo, 8) << "a frame's particles spread along the way it moved";
    EXPECT_EQ(trail.ParticleToWorld(), glm::mat4(1));
    const glm::vec4 at = carried.ParticleToWorld() * glm::vec4(carried.Particles()[0].position, 1);
    EXPECT_NEAR(at.x, 6, 1e-4f) << "a local particle is where its object is";
}

// 30 frames are half of the 1 s life, so the size is 0.2 + 0.8 × 0.5 = 0.6.
TEST_F(ParticleSystemTest, SizeAndColourBlendFromStartToEndOverALife) {
    ParticleSystem& system = Make(0);
    system.lifetime = {1, 1};
    system.startSize = 0.2f;
    system.endSize = 1.0f;
    system.startColor = {1, 0.5f, 0, 1};
    system.endColor = {0, 0.5f, 1, 0};
    system.Emit(1);
    world.RunFrames(30);
    const Particle& p = system.Particles()[0];
    EXPECT_NEAR(system.SizeOf(p), 0.6f, 1e-4f);
    const Color c = system.ColorOf(p);
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.b, 0.5f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
}

// The third value of a call is its argument, empty for methods that take none. No step runs in
// between, so the 12 particles come from Emit alone, which works although the system was stopped.
TEST_F(ParticleSystemTest, EventListsCallEmitPlayAndStopByName) {
    ParticleSystem& system = Make(0);
    system.Stop();
    EventList list;
    list.calls.push_back({Ref<Object>(&system.GetGameObject()), "Emit", 12});
    list.calls.push_back({Ref<Object>(&system.GetGameObject()), "Play", {}});
    list.Invoke();
    EXPECT_EQ(system.ParticleCount(), 12);
    EXPECT_TRUE(system.IsPlaying());
    list.calls = {{Ref<Object>(&system.GetGameObject()), "Stop", {}},
                  {Ref<Object>(&system.GetGameObject()), "Clear", {}}};
    list.Invoke();
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, OddValuesAreReportedAndMadeSafe) {
    LogCapture log;
    ParticleSystem* system;
    {
        auto hold = world.SuspendLifecycle();
        system = &world.CreateObject("Odd").AddComponent<ParticleSystem>();
        system->duration = 0;
        system->maxParticles = 1 << 30;
        system->lifetime = {0, 0};
        system->emissionRate = 100;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    world.RunFrames(30);
    EXPECT_EQ(system->ParticleCount(), 0) << "particles with no lifetime are not emitted";
    system->lifetime = {1, 1};
    world.RunFrames(30);
    // Only the 30 frames since the lifetime was set count: 100 per second × 0.5 s = 50. Nothing
    // owed from the earlier frames is paid out later.
    EXPECT_EQ(system->ParticleCount(), 50) << "a too-short cycle loops and keeps emitting";
    EXPECT_EQ(system->maxParticles, 100000);
}

}  // namespace
}  // namespace engine
