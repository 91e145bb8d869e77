// Reading sprites and writing screenshots as PNG (8-bit RGBA, rows top first).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace frontend {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4, top row first

    // The pixel at (x, y), y counted from the top; {r, g, b, a}.
    const std::uint8_t* At(int x, int y) const { return &pixels[(size_t(y) * width + x) * 4]; }
};

// nullopt with *error (naming the file) when the file is missing or not a readable PNG.
std::optional<RgbaImage> ReadPng(const std::filesystem::path& file, std::string* error);

// Writes the picture without its alpha channel (screenshots are opaque, and smaller so).
// False with *error when the file cannot be written.
bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string* error);

}  // namespace frontend
