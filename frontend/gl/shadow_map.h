// The sun's depth map: a square depth texture read with hardware comparison and bilinear
// filtering (each read is already a 2 × 2 percentage-closer filter). Kept until its size changes.
#pragma once

#include <GLES3/gl3.h>

namespace frontend {

class ShadowMap {
  public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Rebuilds only on a change; the size is clamped to what the driver offers. 0 frees it.
    void Ensure(int size);
    // Binds its framebuffer with a viewport over the whole map and clears the depth.
    void BeginDrawing() const;
    GLuint Texture() const { return texture_; }
    int Size() const { return size_; }

  private:
    void Release();

    int size_ = 0;
    GLuint texture_ = 0;
    GLuint fbo_ = 0;
};

}  // namespace frontend
