// Draws every live particle of every enabled ParticleSystem in one instanced draw call: a
// camera-facing quad per particle with a soft round sprite made in the fragment shader, after
// the opaque geometry (depth tested, no depth writes), faded into the distance fog.
//
// Alpha and additive particles share the draw through premultiplied blending: an additive
// particle writes its light with zero coverage, so it adds to what is behind it, while an alpha
// one covers it. Everything is sorted far to near, which the see-through ones need.
#pragma once

#include <vector>

#include <GLES3/gl3.h>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "frontend/gl/gl_program.h"

namespace engine {
class World;
}

namespace frontend {

// Linear fog by distance from the eye: none at `start`, only fog from `end` on. An `end` not
// beyond `start` means no fog.
struct ParticleFog {
    glm::vec3 color{0, 0, 0};
    float start = 0;
    float end = 0;
};

struct ParticleFrameStats {
    int particles = 0;
    int drawCalls = 0;
};

class ParticleRenderer {
  public:
    ParticleRenderer();
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    // Into the bound framebuffer, whose depth holds the opaque pass; `view` and `projection`
    // are the ones that pass used. Leaves depth writes on and blending off, as it found them.
    ParticleFrameStats Draw(engine::World& world, const glm::mat4& view,
                            const glm::mat4& projection, const ParticleFog& fog);

  private:
    // One particle as the vertex shader reads it; `depth` only orders the sort.
    struct Instance {
        glm::vec4 centerSize;  // world centre, width in metres
        glm::vec4 color;       // straight (not premultiplied) colour and alpha
        float additive;        // 1 adds light, 0 covers
        float depth;           // eye-space z (more negative is farther)
    };

    void Collect(engine::World& world, const glm::mat4& view);

    GlProgram program_;
    GLint uViewProj_, uRight_, uUp_, uEye_, uFogColor_, uFogRange_;
    GLuint vao_ = 0;
    GLuint cornerBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    std::vector<Instance> instances_;
};

}  // namespace frontend
