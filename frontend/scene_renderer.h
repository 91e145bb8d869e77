// The 3D pass: every enabled MeshRenderer on an active object, seen through the main camera
// (its field of view and clip planes), lit by the first directional light, up to four point
// lights and a constant ambient term.
#pragma once

#include <array>
#include <memory>

#include <GLES3/gl3.h>

#include "frontend/gl/gl_program.h"
#include "frontend/particle_renderer.h"
#include "frontend/texture_cache.h"

namespace engine {
class World;
}

namespace frontend {

class SceneRenderer {
  public:
    explicit SceneRenderer(TextureCache& textures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears to the camera's background (a dark grey without a camera) and draws the scene
    // into the bound framebuffer of the given size. Returns the number of meshes drawn.
    int Draw(engine::World& world, int width, int height);

  private:
    struct GpuMesh {
        GLuint vao = 0;
        GLuint buffers[2] = {0, 0};
        GLsizei indexCount = 0;
    };

    TextureCache& textures_;
    GlProgram program_;
    ParticleRenderer particles_;  // effects: drawn after the opaque meshes, see Draw
    std::array<GpuMesh, 5> meshes_{};
    GLint uModel_, uViewProj_, uNormal_, uColor_, uTexture_, uUvOffset_, uAmbient_, uLightDir_,
        uLightColor_, uPointCount_, uPointPosition_, uPointColor_;
};

}  // namespace frontend
