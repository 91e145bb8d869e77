/*
 * Both factories create a bound texture through MakeTexture, upload one mip level into it and
 * return the owner by move.
 */
#include "frontend/gl/gl_texture.h"

namespace frontend {
namespace {

// The new texture stays bound, which the callers' uploads and parameters rely on. The minifying
// filter must be set because GL's default expects mipmaps, and none are uploaded.
GLuint MakeTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace

GlTexture GlTexture::FromRgba(int width, int height, const std::uint8_t* pixels) {
    GlTexture t;
    t.id_ = MakeTexture();
    t.width_ = width;
    t.height_ = height;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return t;
}

GlTexture GlTexture::FromCoverage(int width, int height, const std::uint8_t* coverage) {
    GlTexture t;
    t.id_ = MakeTexture();
    t.width_ = width;
    t.height_ = height;
    // Coverage rows are tightly packed: at width 5, an alignment of 4 would make GL step 8 bytes
    // per row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
    // A coverage byte of 128 samples as (1, 1, 1, 0.5).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return t;
}

}  // namespace frontend
