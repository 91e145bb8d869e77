// Short-lived sprites spawned by an object: sparks, dust, splashes, flames. The engine simulates
// them (headless too, so tests and benchmarks see the same counts as a player); the frontend
// draws every live particle as a camera-facing soft sprite.
//
// Each system draws from a generator of its own, seeded once from the world's Random (or from
// `seed`), so a run with --seed repeats particle for particle, and a lower particle quality
// never shifts the draws gameplay makes from the world's generator.
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/reflection/type_builder.h"

namespace engine {

// The device's particle budget, set from the quality preset: every system's emission (rate,
// bursts, Emit) and particle limit are multiplied by it. 1 by default; clamped to [0, 4] (0
// switches particles off). One value for the process, like the quality level it follows.
void SetParticleQualityScale(float scale);
float GetParticleQualityScale();

// The axis particles leave along, spread around by `spreadAngle`.
enum class ParticleAxis { Up, Forward };
// World: particles stay where they were emitted when the object moves (dust, sparks). Local:
// they ride along with the object (a torch carried by a rider).
enum class ParticleSpace { World, Local };
// Alpha: ordinary see-through (dust, spray). Additive: light added to what is behind (fire,
// sparks); needs no sorting and never darkens.
enum class ParticleBlend { Alpha, Additive };

// `count` particles at `time` seconds into each cycle of `duration`.
struct ParticleBurst {
    float time = 0;
    int count = 10;

    static void Reflect(TypeBuilder<ParticleBurst>& t);
    bool operator==(const ParticleBurst&) const = default;
};

struct Particle {
    glm::vec3 position;  // world space, or the object's space for ParticleSpace::Local
    glm::vec3 velocity;  // metres per second, same space
    float age;           // seconds since it was emitted
    float lifetime;      // seconds it lives
};

class ParticleSystem : public Component {
  public:
    bool playOnAwake = true;  // play each time the component is enabled
    bool looping = true;
    // A looping system starts as if it had already played one cycle (a torch that is burning
    // when the scene appears, not catching light).
    bool prewarm = false;
    float duration = 5;       // seconds per cycle; a non-looping system emits for one cycle
    float emissionRate = 10;  // particles per second while playing
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;     // live particles at most; emission beyond it is dropped
    glm::vec2 lifetime{1, 1};    // seconds, drawn in [x, y]
    glm::vec2 startSpeed{1, 1};  // metres per second, drawn in [x, y]
    ParticleAxis emitAxis = ParticleAxis::Up;
    // Half-angle in degrees of the cone of directions around the axis: 0 straight along it,
    // 90 a hemisphere, 180 every direction.
    float spreadAngle = 25;
    float emitRadius = 0;     // particles start anywhere within this sphere around the object
    float gravityFactor = 0;  // times 9.81 m/s² downward; negative rises like heat
    float drag = 0;           // speed decays as e^(-drag * t)
    float startSize = 0.2f;   // sprite width in metres at birth
    float endSize = 0.2f;     // and at death, linearly between
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    ParticleSpace simulationSpace = ParticleSpace::World;
    ParticleBlend blendMode = ParticleBlend::Alpha;
    int seed = 0;  // 0: drawn from the world's generator when the system wakes

    static void Reflect(TypeBuilder<ParticleSystem>& t);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Starts a cycle (bursts at its time 0 fire on the next simulated frame, or at once when
    // prewarming); nothing when already playing.
    void Play();
    // Stops emitting; live particles run out their lives.
    void Stop();
    // Emits `count` particles now (times the quality scale), playing or not.
    void Emit(int count);
    // Removes every live particle.
    void Clear();

    bool IsPlaying() const { return playing_; }
    // Playing, or still showing particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Particle positions to world space: identity for world-space systems.
    glm::mat4 ParticleToWorld() const;
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;
    // The limit after the quality scale.
    int ScaledMaxParticles() const;

  private:
    // The emitter's state over the frame being simulated, shared by its spawns: where it was at
    // the frame's start and is at its end (spawns in between are placed along the way, so a
    // galloping hoof leaves a trail, not clumps), the axis, gravity, and the frame's length.
    struct Frame {
        glm::vec3 from;
        glm::vec3 to;
        glm::vec3 axis;
        glm::vec3 gravity;
        float length;
    };

    Frame CurrentFrame(float dt) const;
    // Particles that may still be emitted before the limit.
    int Room() const;
    void Simulate(float dt);
    // Emission of one stretch of the cycle, [cycleTime_, cycleTime_ + step), which began
    // `offset` seconds into the frame.
    void EmitOverTime(const Frame& frame, float offset, float step);
    void FireBursts(const Frame& frame, float offset, float step);
    // A new particle emitted `at` seconds into the frame, so already (frame length - at) old.
    void Spawn(const Frame& frame, float at);
    static void Advance(Particle& particle, glm::vec3 gravity, float drag, float dt);

    std::vector<Particle> particles_;
    Random random_;
    bool playing_ = false;
    float cycleTime_ = 0;            // seconds into the current cycle
    float rateDebt_ = 0;             // fraction of a particle of emission carried between frames
    float burstDebt_ = 0;            // the same for bursts and Emit under a quality scale
    glm::vec3 lastOrigin_{0, 0, 0};  // the emitter's position when the last frame ended
};

}  // namespace engine
