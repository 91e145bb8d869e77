// An offscreen colour + depth target, multisampled or not, that keeps its buffers until its
// size or sample count changes. Multisampled targets resolve into a plain texture before they
// are shown or read.
#pragma once

#include <GLES3/gl3.h>

#include <glm/vec2.hpp>

#include "frontend/png_file.h"

namespace frontend {

class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Rebuilds only on a change; samples are clamped to what the driver offers.
    void Ensure(glm::ivec2 size, int samples);
    void BindForDrawing() const;
    // Resolves (multisampled) and stretches the picture over `size` of framebuffer `fbo`.
    void Present(GLuint fbo, glm::ivec2 size);
    // The picture, top row first.
    RgbaImage Read();

    glm::ivec2 Size() const { return size_; }
    int Samples() const { return samples_; }

  private:
    void Release();
    void Resolve();

    glm::ivec2 size_{0, 0};
    int samples_ = 0;
    GLuint drawFbo_ = 0;  // what is drawn into
    GLuint colorRb_ = 0;  // multisampled colour, when samples_ > 0
    GLuint depthRb_ = 0;
    GLuint resolveFbo_ = 0;  // single-sampled copy (the draw target itself without samples)
    GLuint colorTex_ = 0;
};

}  // namespace frontend
