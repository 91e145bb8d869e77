/*
 * Stores colours as four bytes per pixel, converting on write and back on read, so a colour may
 * come back slightly rounded.
 */
#include "engine/ui/ui_texture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::uint8_t ToByte(float value) {
    // Clamped first so the result fits a byte; 0.5 gives 127.5, which rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

UiTexture::UiTexture(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4, 0) {}

void UiTexture::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // In a texture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

Color UiTexture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void UiTexture::Fill(const Color& color) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) SetPixel(x, y, color);
    }
}

}  // namespace engine
