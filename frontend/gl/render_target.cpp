/*
 * Ensure builds the buffers, BindForDrawing selects them, and Present or Read takes the picture
 * out after Resolve has brought it into the texture. Without samples, drawFbo_ and resolveFbo_ are
 * the same framebuffer, which Release and Resolve both check for. Ensure, Present and Read leave
 * framebuffer 0 bound, so BindForDrawing is needed again before further drawing.
 */
#include "frontend/gl/render_target.h"

#include <algorithm>
#include <cstring>

#include <glm/common.hpp>

namespace frontend {

RenderTarget::~RenderTarget() {
    Release();
}

void RenderTarget::Release() {
    // Without samples both fields hold one name, which is then deleted once, through drawFbo_.
    if (resolveFbo_ && resolveFbo_ != drawFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
    if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
    if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
    if (colorTex_) glDeleteTextures(1, &colorTex_);
    drawFbo_ = colorRb_ = depthRb_ = resolveFbo_ = colorTex_ = 0;
    size_ = {0, 0};
}

void RenderTarget::Ensure(glm::ivec2 size, int samples) {
    // A side of zero, as from a minimised window, becomes 1, since texture storage cannot be
    // empty.
    size = glm::max(size, glm::ivec2(1, 1));
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    // The drawFbo_ test forces a build on first use. Any other change needs new objects, because
    // glTexStorage2D makes the texture's size immutable.
    if (size == size_ && samples == samples_ && drawFbo_) return;
    Release();
    size_ = size;
    samples_ = samples;

    glGenTextures(1, &colorTex_);
    glBindTexture(GL_TEXTURE_2D, colorTex_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);

    glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    if (samples_ > 0) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, size.x,
                                         size.y);
        glGenRenderbuffers(1, &colorRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, size.x, size.y);
        glGenFramebuffers(1, &drawFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        drawFbo_ = resolveFbo_;
    }
    // Goes to whichever framebuffer was bound last: drawFbo_ with samples, resolveFbo_ without.
    // The depth buffer was given the same sample count as the colour, as a complete framebuffer
    // requires.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
}

void RenderTarget::Resolve() {
    if (drawFbo_ == resolveFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // Source and destination rectangles must match when resolving samples, so any stretching is
    // left to Present. Depth is not copied.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

void RenderTarget::Present(GLuint fbo, glm::ivec2 size) {
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    // Equal sizes copy pixel for pixel; only a real stretch needs the linear filter.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                      size == size_ ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RgbaImage RenderTarget::Read() {
    Resolve();
    RgbaImage image;
    image.width = size_.x;
    image.height = size_.y;
    image.pixels.resize(size_t(size_.x) * size_.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL rows start at the bottom.
    const size_t row = size_t(size_.x) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in. With 5 rows, 0 trades with 4 and 1 with 3, while the middle
    // row stays put.
    for (int y = 0; y < size_.y / 2; ++y) {
        std::uint8_t* a = &image.pixels[size_t(y) * row];
        std::uint8_t* b = &image.pixels[size_t(size_.y - 1 - y) * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    // Whatever alpha the drawing left behind is replaced, so the image is fully opaque.
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

}  // namespace frontend
