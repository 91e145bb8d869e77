/*
 * Emits and moves particles. On each LateUpdate with time running, Simulate ages and moves the
 * live ones, then walks the emission cycle and spawns new ones as of the moment they fell due
 * within the frame. Play starts the cycle and can prewarm it through the same Simulate; Stop ends
 * only the emission, so live particles finish. One quality scale, shared by all systems,
 * multiplies both the amounts and the limit, and fractions of a particle wait in rateDebt_ and
 * burstDebt_. Awake seeds random_, so it belongs before any emission.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kMaxQualityScale = 4;
// More live particles than this in one system is a data mistake, not an effect.
constexpr int kParticleLimit = 100000;
// Shorter cycles would loop many times a frame for nothing.
constexpr float kMinDuration = 0.01f;
// Prewarming steps through a cycle at this rate; finer would cost more than anyone can see.
constexpr float kPrewarmStep = 1.0f / 30;

// Atomic with relaxed access: readers need only the number itself, not an order with other writes.
std::atomic<float> qualityScale{1.0f};

// A unit vector within `halfAngle` degrees of `axis`, uniform over that cap of the sphere.
glm::vec3 ConeDirection(Random& random, glm::vec3 axis, float halfAngle) {
    // The axis must have unit length. Equal steps of the cosine cover equal areas of a sphere, so
    // the cosine is drawn evenly, not the angle: for 60 degrees cosMax is 0.5, and a draw of 0.5
    // gives 0.75.
    const float cosMax = std::cos(glm::radians(std::clamp(halfAngle, 0.0f, 180.0f)));
    const float cosTheta = 1 - random.Value() * (1 - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = random.Value() * glm::two_pi<float>();
    // Crossing with a nearly parallel vector gives almost zero, which cannot be normalized, so a
    // steep axis uses x instead of y.
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(axis, helper));
    const glm::vec3 v = glm::cross(axis, u);
    return axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

// A point uniform inside the ball of `radius` around the origin.
glm::vec3 PointInBall(Random& random, float radius) {
    const float z = random.Value() * 2 - 1;
    const float phi = random.Value() * glm::two_pi<float>();
    const float ring = std::sqrt(std::max(0.0f, 1 - z * z));
    // Volume grows with the cube of the radius, so the cube root keeps the centre from crowding: a
    // draw of 0.125 lands at half the radius.
    const float r = radius * std::cbrt(random.Value());
    return glm::vec3(ring * std::cos(phi), z, ring * std::sin(phi)) * r;
}

// Whole particles out of a fractional amount; the remainder waits in `debt` for the next call.
int TakeWhole(float amount, float& debt) {
    // Three calls with 0.4 return 0, 0 and 1, and leave 0.2 owed.
    const float total = debt + amount;
    // The small allowance keeps 0.1 × 10 from landing a hair under 1.
    const int whole = static_cast<int>(std::floor(total + 1e-4f));
    // The allowance can round up a total just short of a whole, which would leave a tiny negative
    // debt without the max.
    debt = std::max(0.0f, total - static_cast<float>(whole));
    return whole;
}

}  // namespace

void SetParticleQualityScale(float scale) {
    // Checked first because NaN passes both comparisons below; infinity also becomes 1 here
    // instead of being clamped.
    if (!std::isfinite(scale)) {
        LogWarning("particle quality scale {} is not a number; using 1", scale);
        scale = 1;
    } else if (scale < 0 || scale > kMaxQualityScale) {
        LogWarning("particle quality scale {} is outside [0, {}]; clamped", scale,
                   kMaxQualityScale);
        scale = std::clamp(scale, 0.0f, kMaxQualityScale);
    }
    qualityScale.store(scale, std::memory_order_relaxed);
}

float GetParticleQualityScale() {
    return qualityScale.load(std::memory_order_relaxed);
}

void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& t) {
    t.Field("time", &ParticleBurst::time);
    t.Field("count", &ParticleBurst::count);
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("looping", &ParticleSystem::looping);
    t.Field("prewarm", &ParticleSystem::prewarm);
    t.Field("duration", &ParticleSystem::duration);
    t.Field("emissionRate", &ParticleSystem::emissionRate);
    t.Field("bursts", &ParticleSystem::bursts);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Field("lifetime", &ParticleSystem::lifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("emitAxis", &ParticleSystem::emitAxis);
    t.Field("spreadAngle", &ParticleSystem::spreadAngle);
    t.Field("emitRadius", &ParticleSystem::emitRadius);
    t.Field("gravityFactor", &ParticleSystem::gravityFactor);
    t.Field("drag", &ParticleSystem::drag);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("endSize", &ParticleSystem::endSize);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("endColor", &ParticleSystem::endColor);
    t.Field("simulationSpace", &ParticleSystem::simulationSpace);
    t.Field("blendMode", &ParticleSystem::blendMode);
    t.Field("seed", &ParticleSystem::seed);
    t.Method("Play", &ParticleSystem::Play);
    t.Method("Stop", &ParticleSystem::Stop);
    t.Method("Emit", &ParticleSystem::Emit);
    t.Method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Awake() {
    // A nonzero seed gives the same random sequence every time; 0 draws a fresh seed from the
    // world's generator.
    random_.Seed(seed != 0 ? static_cast<uint64_t>(seed)
                           : static_cast<uint64_t>(GetWorld().GetRandom().Range(1, INT_MAX)));
    if (maxParticles > kParticleLimit) {
        LogWarning("{}: maxParticles {} is more than one system may hold; using {}", Describe(),
                   maxParticles, kParticleLimit);
        maxParticles = kParticleLimit;
    }
    // Written as a negation so that NaN, which fails every comparison, is replaced too.
    if (!(duration >= kMinDuration)) {
        LogWarning("{}: duration {} is too short; using {} s", Describe(), duration, kMinDuration);
        duration = kMinDuration;
    }
    if (!(lifetime.x > 0 && lifetime.y > 0)) {
        LogWarning("{}: lifetime [{}, {}] must be above 0; particles with none are not emitted",
                   Describe(), lifetime.x, lifetime.y);
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // Clearing playing_ matters for the next OnEnable: Play returns at once while it is set.
    Stop();
    Clear();
}

void ParticleSystem::LateUpdate() {
    // A paused game (time scale 0) freezes its particles where they are.
    const float dt = GetWorld().GetTime().deltaTime;
    if (dt > 0) Simulate(dt);
}

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0;
    rateDebt_ = 0;
    // Starts the path at the present position, so the first frame does not spread particles from
    // wherever the object last emitted.
    lastOrigin_ = CurrentFrame(0).to;
    if (prewarm && looping) {
        // A 5 s cycle takes 150 steps. playing_ is already set, so Simulate emits during them.
        const int steps =
            static_cast<int>(std::ceil(std::max(duration, kMinDuration) / kPrewarmStep));
        for (int i = 0; i < steps; ++i) Simulate(kPrewarmStep);
    }
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    // A frame of length 0 spawns at the current origin with age 0. Emit works whether or not the
    // system is playing.
    const Frame frame = CurrentFrame(0);
    // At quality 0.5, two calls of Emit(1) give one particle, on the second call. What exceeds
    // Room is lost, not owed.
    const int n = std::min(
        TakeWhole(static_cast<float>(count) * GetParticleQualityScale(), burstDebt_), Room());
    for (int i = 0; i < n; ++i) Spawn(frame, 0);
}

void ParticleSystem::Clear() {
    particles_.clear();
}

glm::mat4 ParticleSystem::ParticleToWorld() const {
    // Local particles are stored relative to the object and follow it; the others already hold
    // world positions.
    return simulationSpace == ParticleSpace::Local ? GetTransform().LocalToWorld() : glm::mat4(1);
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    // Spawn keeps only lifetimes above 0, so its particles never divide by zero here.
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    return startSize + (endSize - startSize) * t;
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    return Color::Lerp(startColor, endColor,
                       std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f));
}

int ParticleSystem::ScaledMaxParticles() const {
    const float scale = GetParticleQualityScale();
    const int limit = std::clamp(maxParticles, 0, kParticleLimit);
    if (limit == 0 || scale <= 0) return 0;
    // A small limit never rounds away to nothing: 2 at scale 0.1 is 0.2, which still allows one
    // particle.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(limit) * scale)));
}

int ParticleSystem::Room() const {
    // Lowering the quality can put the limit below the live count, hence the floor at 0.
    return std::max(0, ScaledMaxParticles() - ParticleCount());
}

ParticleSystem::Frame ParticleSystem::CurrentFrame(float dt) const {
    const Transform& t = GetTransform();
    const glm::vec3 worldGravity{0, -kGravity * gravityFactor, 0};
    if (simulationSpace == ParticleSpace::Local) {
        const glm::vec3 axis =
            emitAxis == ParticleAxis::Up ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
        // Gravity is turned into the object's own axes, so particles of a tilted object still fall
        // straight down in the world.
        return {{0, 0, 0}, {0, 0, 0}, axis, t.InverseTransformDirection(worldGravity), dt};
    }
    const glm::vec3 here = t.GetPosition();
    return {lastOrigin_, here, emitAxis == ParticleAxis::Up ? t.Up() : t.Forward(), worldGravity,
            dt};
}

void ParticleSystem::Simulate(float dt) {
    const Frame frame = CurrentFrame(dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Fills the gap with the last particle, so the order is not kept. i stays put, because
            // the moved particle has yet to be aged.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        Advance(p, frame.gravity, drag, dt);
        ++i;
    }
    // Walk the frame through the cycle, wrapping at its end, so bursts and rate emission of
    // each stretch land at their own moments.
    const float cycle = std::max(duration, kMinDuration);
    // Time of this frame already handled. With a 1 s cycle at 0.9 and dt 0.25, the loop takes 0.1,
    // wraps, then takes 0.15.
    float offset = 0;
    while (playing_ && offset < dt) {
        const float toEnd = cycle - cycleTime_;
        const bool reachesEnd = dt - offset >= toEnd;
        const float step = reachesEnd ? toEnd : dt - offset;
        FireBursts(frame, offset, step);
        EmitOverTime(frame, offset, step);
        if (!reachesEnd) {
            cycleTime_ += step;
            break;
        }
        offset += step;
        cycleTime_ = 0;
        if (!looping) playing_ = false;
    }
    // Must come after the emission, which still needs the old origin; the next frame's path starts
    // here.
    lastOrigin_ = frame.to;
}

void ParticleSystem::EmitOverTime(const Frame& frame, float offset, float step) {
    const float rate = emissionRate * GetParticleQualityScale();
    if (!(rate > 0)) return;
    // The k-th new particle is due once the running amount reaches k.
    const float debtBefore = rateDebt_;
    // Particles beyond the room left would be dropped anyway; the earliest due are kept.
    const int n = std::min(TakeWhole(rate * step, rateDebt_), Room());
    for (int k = 1; k <= n; ++k) {
        // At rate 10 with 0.5 owed, the first is due 0.05 s into the stretch and the second at
        // 0.15 s. The clamp keeps rounding from pushing one outside it.
        const float at =
            offset + std::clamp((static_cast<float>(k) - debtBefore) / rate, 0.0f, step);
        Spawn(frame, at);
    }
}

void ParticleSystem::FireBursts(const Frame& frame, float offset, float step) {
    for (const ParticleBurst& burst : bursts) {
        // The window includes its start but not its end, so a burst on the border of two stretches
        // fires once, in the later one.
        if (burst.time < cycleTime_ || burst.time >= cycleTime_ + step || burst.count <= 0)
            continue;
        const int n = std::min(
            TakeWhole(static_cast<float>(burst.count) * GetParticleQualityScale(), burstDebt_),
            Room());
        // Converts cycle time to frame time: after a wrap at offset 0.1, a burst at 0.05 falls due
        // 0.15 s into the frame.
        const float at = offset + (burst.time - cycleTime_);
        for (int i = 0; i < n; ++i) Spawn(frame, at);
    }
}

void ParticleSystem::Spawn(const Frame& frame, float at) {
    if (ParticleCount() >= ScaledMaxParticles()) return;
    Particle p;
    p.lifetime = random_.Range(lifetime.x, lifetime.y);
    // Time lived since it was due: in a 0.1 s frame, a particle due at 0.04 starts at age 0.06.
    p.age = std::max(0.0f, frame.length - at);
    const glm::vec3 direction = ConeDirection(random_, frame.axis, spreadAngle);
    p.velocity = direction * random_.Range(startSpeed.x, startSpeed.y);
    // Places it along the origin's path, so a fast emitter leaves an even trail instead of clumps.
    const float along = frame.length > 0 ? at / frame.length : 1;
    p.position = frame.from + (frame.to - frame.from) * along;
    if (emitRadius > 0) p.position += PointInBall(random_, emitRadius);
    if (!(p.lifetime > 0) || p.age >= p.lifetime) return;
    // Simulate has already moved the older particles, so a new one catches up here on its own
    // share of the frame.
    Advance(p, frame.gravity, drag, p.age);
    particles_.push_back(p);
}

void ParticleSystem::Advance(Particle& particle, glm::vec3 gravity, float drag, float dt) {
    particle.velocity += gravity * dt;
    // Exponential decay makes the drag factor independent of the frame rate: two half steps
    // multiply to the same factor as one whole step.
    if (drag > 0) particle.velocity *= std::exp(-drag * dt);
    particle.position += particle.velocity * dt;
}

}  // namespace engine
