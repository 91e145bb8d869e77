/*
 * Draws a world in one forward pass: a draw call for each enabled mesh, then the particles with
 * the same view and projection. The constructor makes what lasts, namely the shader program, its
 * uniform locations and one vertex array per primitive shape; Draw only reads these. Draw clears
 * the target, derives the camera matrices, packs the lights into fixed arrays, uploads the
 * per-frame uniforms, then loops over the meshes. Construction, drawing and destruction all call
 * GL, so each needs the context current.
 */
#include "frontend/scene_renderer.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "frontend/mesh_data.h"

namespace frontend {
namespace {

// The fragment shader spells out the same 4 in its array sizes and its loop, so the two have to
// change together.
constexpr int kMaxPointLights = 4;

// The world position goes to the fragment stage because point lights need a distance per pixel.
// Normals use a matrix of their own, since uModel would tilt them under uneven scale.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormal;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormal * aNormal;
    vUv = aUv;
    gl_Position = uViewProj * world;
}
)";

// A point light fades with the square of 1 - d / range: a quarter of its strength is left at half
// the range and nothing from the range outwards. The 1e-4 floor keeps a pixel lying exactly on a
// light from dividing by zero. uLightDir points towards the light, not along its rays.
const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec2 uUvOffset;
uniform vec3 uAmbient;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform int uPointCount;
uniform vec4 uPointPosition[4];
uniform vec3 uPointColor[4];
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient + uLightColor * max(dot(n, uLightDir), 0.0);
    for (int i = 0; i < 4; ++i) {
        if (i >= uPointCount) break;
        vec3 toLight = uPointPosition[i].xyz - vWorld;
        float d = length(toLight);
        float fall = clamp(1.0 - d / uPointPosition[i].w, 0.0, 1.0);
        light += uPointColor[i] * max(dot(n, toLight / max(d, 1e-4)), 0.0) * fall * fall;
    }
    vec4 base = uColor * texture(uTexture, vUv + uUvOffset);
    fragColor = vec4(base.rgb * light, base.a);
}
)";

// Drops alpha and scales without clamping, so an intensity of 2 gives components of up to twice
// the colour.
glm::vec3 Rgb(const engine::Color& c, float k = 1) {
    return glm::vec3(c.r, c.g, c.b) * k;
}

}  // namespace

// Keeps a reference to the texture cache, which therefore has to outlive this object.
SceneRenderer::SceneRenderer(TextureCache& textures)
    : textures_(textures), program_(kVertexShader, kFragmentShader) {
    uModel_ = program_.Uniform("uModel");
    uViewProj_ = program_.Uniform("uViewProj");
    uNormal_ = program_.Uniform("uNormal");
    uColor_ = program_.Uniform("uColor");
    uTexture_ = program_.Uniform("uTexture");
    uUvOffset_ = program_.Uniform("uUvOffset");
    uAmbient_ = program_.Uniform("uAmbient");
    uLightDir_ = program_.Uniform("uLightDir");
    uLightColor_ = program_.Uniform("uLightColor");
    uPointCount_ = program_.Uniform("uPointCount");
    uPointPosition_ = program_.Uniform("uPointPosition");
    uPointColor_ = program_.Uniform("uPointColor");
    // The array index is also the PrimitiveMesh value, and Draw makes the same cast in reverse.
    // Reordering the enum is harmless, but a shape beyond the array's size gets no buffers and is
    // skipped when drawn.
    for (int i = 0; i < static_cast<int>(meshes_.size()); ++i) {
        const MeshData data = MakeMesh(static_cast<engine::PrimitiveMesh>(i));
        GpuMesh& gpu = meshes_[i];
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(2, gpu.buffers);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        // The vertex array records this binding, so it must be made while gpu.vao is bound;
        // glDrawElements later finds its indices through it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     GLsizeiptr(data.indices.size() * sizeof(std::uint16_t)), data.indices.data(),
                     GL_STATIC_DRAW);
        // Vertices are interleaved: every attribute steps by the whole struct and starts at its
        // own member's offset. Locations 0, 1 and 2 match the layout qualifiers in the vertex
        // shader.
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        // Unbound so that a later element buffer binding cannot replace the one this vertex array
        // has recorded.
        glBindVertexArray(0);
        gpu.indexCount = static_cast<GLsizei>(data.indices.size());
    }
}

// The buffers and vertex arrays have this object as their single owner, which is why the class
// cannot be copied.
SceneRenderer::~SceneRenderer() {
    for (GpuMesh& gpu : meshes_) {
        glDeleteBuffers(2, gpu.buffers);
        glDeleteVertexArrays(1, &gpu.vao);
    }
}

// The returned count covers meshes only; particles are drawn as well but not added to it.
int SceneRenderer::Draw(engine::World& world, int width, int height) {
    engine::Camera* camera = engine::Camera::Main(world);
    const engine::Color clear =
        camera ? camera->backgroundColor : engine::Color{0.1f, 0.1f, 0.12f, 1};
    glViewport(0, 0, width, height);
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Leaves only after the clear, so a world without a camera still shows a plain background. A
    // zero height would also divide by zero in the aspect ratio below.
    if (!camera || width <= 0 || height <= 0) return 0;

    // The engine's camera looks down +z with y up; GL's eye space looks down -z, so the view
    // flips z (which mirrors winding: faces are not culled).
    const engine::Transform& eye = camera->GetTransform();
    // Built from position and rotation alone, so a scale on the camera's object does not distort
    // the view.
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1), eye.GetPosition()) * glm::mat4_cast(eye.GetRotation());
    const glm::mat4 view = glm::scale(glm::mat4(1), {1, 1, -1}) * glm::inverse(cameraToWorld);
    // The projection divides by far minus near and needs a positive near plane. Clip planes of 0
    // and 0, for example, become 0.001 and 0.011.
    const float nearPlane = std::max(camera->nearClipPlane, 0.001f);
    const float farPlane = std::max(camera->farClipPlane, nearPlane + 0.01f);
    const glm::mat4 projection = glm::perspective(
        glm::radians(std::clamp(camera->fieldOfView, 1.0f, 179.0f)),
        static_cast<float>(width) / static_cast<float>(height), nearPlane, farPlane);
    const glm::mat4 viewProj = projection * view;

    program_.Use();
    // Without a directional light the black colour cancels the term, and the direction merely has
    // to be a valid unit vector.
    glm::vec3 lightDir{0, 1, 0};
    glm::vec3 lightColor{0, 0, 0};
    std::array<glm::vec4, kMaxPointLights> pointPositions{};
    std::array<glm::vec3, kMaxPointLights> pointColors{};
    int points = 0;
    for (engine::Light* light : world.FindObjectsOfType<engine::Light>()) {
        if (!light->IsEnabled()) continue;
        const engine::Transform& t = light->GetTransform();
        if (light->type == engine::LightType::Directional) {
            // The colour doubles as the "already found" mark: a black light or one of zero
            // intensity leaves the place open for the next directional light.
            if (lightColor == glm::vec3(0)) {
                // Negated because the shader wants the direction from the surface towards the
                // light.
                lightDir = -glm::normalize(t.Forward());
                lightColor = Rgb(light->color, light->intensity);
            }
        } else if (points < kMaxPointLights) {
            // The range travels in w, and the shader divides by it, hence the floor of 0.01.
            // Lights that come after the array is full are ignored, in the order the world returns
            // them.
            pointPositions[points] = glm::vec4(t.GetPosition(), std::max(light->range, 0.01f));
            pointColors[points] = Rgb(light->color, light->intensity);
            ++points;
        }
    }
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3f(uAmbient_, 0.38f, 0.38f, 0.42f);
    glUniform3fv(uLightDir_, 1, glm::value_ptr(lightDir));
    glUniform3fv(uLightColor_, 1, glm::value_ptr(lightColor));
    glUniform1i(uPointCount_, points);
    // All four slots are uploaded, the unused ones as zeros; uPointCount ends the shader's loop
    // before it reaches them.
    glUniform4fv(uPointPosition_, kMaxPointLights, glm::value_ptr(pointPositions[0]));
    glUniform3fv(uPointColor_, kMaxPointLights, glm::value_ptr(pointColors[0]));
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);

    // Set on every call, so the pass does not depend on what was drawn before it. Depth testing
    // stays on for the particles and is switched off at the end.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    int drawn = 0;
    for (engine::MeshRenderer* renderer : world.FindObjectsOfType<engine::MeshRenderer>()) {
        if (!renderer->IsEnabled()) continue;
        const auto meshIndex = static_cast<size_t>(renderer->mesh);
        // Skips a mesh value with no buffers; a negative one turns into a huge size_t and is
        // caught by the same test.
        if (meshIndex >= meshes_.size()) continue;
        const glm::mat4 model = renderer->GetTransform().LocalToWorld();
        // Keeps normals perpendicular to their surface under uneven scale: stretching x by 2
        // multiplies the normal's x by 0.5. The shader restores unit length.
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
        const engine::Material material = renderer->GetMaterial();
        glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(uNormal_, 1, GL_FALSE, glm::value_ptr(normal));
        glUniform4f(uColor_, material.color.r, material.color.g, material.color.b,
                    material.color.a);
        glUniform2f(uUvOffset_, material.textureOffset.x, material.textureOffset.y);
        // An untextured material samples the white texture, so the one shader serves both cases
        // and the colour comes through unchanged.
        glBindTexture(GL_TEXTURE_2D, material.texture.empty()
                                         ? textures_.White().Id()
                                         : textures_.Get(material.texture).Id());
        glBindVertexArray(meshes_[meshIndex].vao);
        glDrawElements(GL_TRIANGLES, meshes_[meshIndex].indexCount, GL_UNSIGNED_SHORT, nullptr);
        ++drawn;
    }
    // Effects: every particle in one draw after the opaque meshes. No fog here yet, so the fog
    // starts at the far plane.
    particles_.Draw(world, view, projection, ParticleFog{Rgb(clear), farPlane, farPlane});
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    return drawn;
}

}  // namespace frontend
