// Pixels made by code at run time (a baked map, an icon drawn by a kit) for a RawImage to show.
// The owner writes pixels and calls MarkChanged; the frontend uploads a texture again only when
// the revision moved, so a texture written once costs one upload for its whole life.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"

namespace engine {

class UiTexture {
  public:
    // Sizes below 1 are taken as 1. Starts fully transparent.
    UiTexture(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // RGBA8, rows top first (the first row is the picture's top).
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

    // Out-of-range coordinates are ignored on write and read as transparent.
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;
    void Fill(const Color& color);

    std::uint64_t Revision() const { return revision_; }
    void MarkChanged() { ++revision_; }

  private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t revision_ = 1;
};

}  // namespace engine
