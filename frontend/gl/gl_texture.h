// An owned GL texture name with its size.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <utility>

namespace frontend {

class GlTexture {
  public:
    GlTexture() = default;
    ~GlTexture() { Reset(); }
    GlTexture(GlTexture&& o) noexcept
        : id_(std::exchange(o.id_, 0)), width_(o.width_), height_(o.height_) {}
    GlTexture& operator=(GlTexture&& o) noexcept {
        if (this != &o) {
            Reset();
            id_ = std::exchange(o.id_, 0);
            width_ = o.width_;
            height_ = o.height_;
        }
        return *this;
    }

    // RGBA8, rows top first; linear filtering, clamped edges.
    static GlTexture FromRgba(int width, int height, const std::uint8_t* pixels);
    // One coverage byte per pixel, sampled as white with that alpha.
    static GlTexture FromCoverage(int width, int height, const std::uint8_t* coverage);

    GLuint Id() const { return id_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    explicit operator bool() const { return id_ != 0; }
    void Reset() {
        if (id_) glDeleteTextures(1, &id_);
        id_ = 0;
    }

  private:
    GLuint id_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace frontend
