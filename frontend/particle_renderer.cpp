/*
 * Turns the world's live particles into one sorted instance array and draws it with a single
 * instanced call. Draw runs the whole path each frame: Collect refills instances_, a sort orders
 * it by eye depth, the array is uploaded, and the shaders expand each row into a camera-facing
 * quad. The constructor fixes the vertex layout once in a vertex array object, so Instance, the
 * attribute pointers and the shader's locations have to change together. Construction, drawing and
 * destruction all issue GL calls and need a current context.
 */
#include "frontend/particle_renderer.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/world.h"
#include "engine/render/particle_system.h"

namespace frontend {
namespace {

// Corners run from -1 to 1, so half the size scales them: a particle of size 0.4 reaches 0.2 to
// either side of its centre and is 0.4 wide. The attribute locations are fixed here and repeated
// as plain numbers in the constructor.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aAdditive;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uEye;
out vec2 vCorner;
out vec4 vColor;
out float vAdditive;
out float vDistance;
void main() {
    vec3 world = aCenterSize.xyz + (aCorner.x * uRight + aCorner.y * uUp) * (0.5 * aCenterSize.w);
    vCorner = aCorner;
    vColor = aColor;
    vAdditive = aAdditive;
    vDistance = length(world - uEye);
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// The sprite is a round blob, brightest in the middle and gone at the quad's inscribed circle.
// Output is premultiplied: rgb * coverage, and coverage itself only for alpha particles.
const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
in float vAdditive;
in float vDistance;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    float falloff = clamp(1.0 - dot(vCorner, vCorner), 0.0, 1.0);
    float coverage = vColor.a * falloff * falloff;
    if (coverage <= 0.002) discard;
    float fog = uFogRange.y > uFogRange.x
        ? clamp((vDistance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0) : 0.0;
    vec3 lit = vAdditive > 0.5 ? vColor.rgb * (1.0 - fog) : mix(vColor.rgb, uFogColor, fog);
    fragColor = vec4(lit * coverage, vAdditive > 0.5 ? 0.0 : coverage);
}
)";

// Two triangles of a quad from corner (-1, -1) to (1, 1), drawn as a strip.
constexpr float kCorners[] = {-1, -1, 1, -1, -1, 1, 1, 1};

}  // namespace

ParticleRenderer::ParticleRenderer() : program_(kVertexShader, kFragmentShader) {
    uViewProj_ = program_.Uniform("uViewProj");
    uRight_ = program_.Uniform("uRight");
    uUp_ = program_.Uniform("uUp");
    uEye_ = program_.Uniform("uEye");
    uFogColor_ = program_.Uniform("uFogColor");
    uFogRange_ = program_.Uniform("uFogRange");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &cornerBuffer_);
    glGenBuffers(1, &instanceBuffer_);
    // The vertex array records which buffer is bound at each glVertexAttribPointer call, so the
    // corner buffer must be bound for attribute 0 and the instance buffer for attributes 1 to 3.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The stride spans the whole Instance, including depth, which no attribute reads; the GPU
    // steps over it from row to row.
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Instance, centerSize)));
    // A divisor of 1 advances the attribute once per instance, so all four corners share one row;
    // attribute 0 keeps the default of 0 and advances per vertex.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Instance, additive)));
    glVertexAttribDivisor(3, 1);
    glBindVertexArray(0);
}

ParticleRenderer::~ParticleRenderer() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &cornerBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

// Refills instances_ from scratch in system order; clearing keeps the vector's storage for the
// next frame. Systems that are disabled or have no particles add no rows.
void ParticleRenderer::Collect(engine::World& world, const glm::mat4& view) {
    instances_.clear();
    for (engine::ParticleSystem* system : world.FindObjectsOfType<engine::ParticleSystem>()) {
        if (!system->IsEnabled() || system->Particles().empty()) continue;
        const glm::mat4 toWorld = system->ParticleToWorld();
        const bool local = system->simulationSpace == engine::ParticleSpace::Local;
        const float additive = system->blendMode == engine::ParticleBlend::Additive ? 1.0f : 0.0f;
        for (const engine::Particle& p : system->Particles()) {
            // Only local-space particles go through the system's matrix; the others are used as
            // they stand, and transforming them too would move them twice. The matrix affects the
            // position alone, as the size comes straight from SizeOf.
            const glm::vec3 at = local ? glm::vec3(toWorld * glm::vec4(p.position, 1)) : p.position;
            const engine::Color c = system->ColorOf(p);
            const float depth = (view * glm::vec4(at, 1)).z;
            instances_.push_back(
                {glm::vec4(at, system->SizeOf(p)), glm::vec4(c.r, c.g, c.b, c.a), additive, depth});
        }
    }
}

ParticleFrameStats ParticleRenderer::Draw(engine::World& world, const glm::mat4& view,
                                          const glm::mat4& projection, const ParticleFog& fog) {
    Collect(world, view);
    // With no particles the method returns zero counts before it touches any GL state.
    if (instances_.empty()) return {};
    // Ascending eye-space z puts the farthest first: -20 is drawn before -3, so the nearer
    // particle blends over the farther one. One sort covers all systems, so their particles
    // interleave correctly.
    std::sort(instances_.begin(), instances_.end(),
              [](const Instance& a, const Instance& b) { return a.depth < b.depth; });

    // The view's rows are the camera's axes in world space (its z row is flipped, see the scene
    // renderer); the eye is where the inverse puts the origin.
    const glm::vec3 right{view[0][0], view[1][0], view[2][0]};
    const glm::vec3 up{view[0][1], view[1][1], view[2][1]};
    const glm::vec3 eye{glm::inverse(view)[3]};
    const glm::mat4 viewProj = projection * view;

    program_.Use();
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(uRight_, 1, glm::value_ptr(right));
    glUniform3fv(uUp_, 1, glm::value_ptr(up));
    glUniform3fv(uEye_, 1, glm::value_ptr(eye));
    glUniform3fv(uFogColor_, 1, glm::value_ptr(fog.color));
    glUniform2f(uFogRange_, fog.start, fog.end);

    glBindVertexArray(vao_);
    // The GL_ARRAY_BUFFER binding is not part of the vertex array's state, so binding vao_ alone
    // would leave the upload going to whichever buffer was bound last.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A fresh store each frame lets the driver hand out new memory instead of waiting for the
    // previous frame's draw to finish with the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);

    glEnable(GL_DEPTH_TEST);
    // Particles are tested against the opaque depth but leave it unchanged; otherwise a quad's
    // faint edge could hide what is drawn behind it later.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The result is source + destination * (1 - source alpha). Over a background of 0.3, a
    // premultiplied 0.5 gives 0.8 when additive (alpha 0) and 0.65 when it covers with alpha 0.5.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances_.size()));
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return {static_cast<int>(instances_.size()), 1};
}

}  // namespace frontend
