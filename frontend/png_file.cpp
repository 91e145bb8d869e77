/*
 * Reads and writes PNG files through libpng's simplified png_image interface, with tightly packed
 * pixels on the program's side. Both functions report failure through their return value and fill
 * *error, which must not be null.
 */
#include "frontend/png_file.h"

#include <png.h>

#include <cstring>

namespace frontend {

std::optional<RgbaImage> ReadPng(const std::filesystem::path& file, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) {
        *error = file.string() + ": " + png.message;
        return std::nullopt;
    }
    // The format asks libpng to convert whatever the file holds to four 8-bit channels. It must be
    // set before PNG_IMAGE_SIZE, which derives the byte count from it: a 16384 x 16384 picture,
    // the largest accepted, takes 1 GiB.
    png.format = PNG_FORMAT_RGBA;
    // Refuse absurd sizes before allocating: a damaged header must not take the memory.
    if (png.width == 0 || png.height == 0 || png.width > 16384 || png.height > 16384) {
        *error = file.string() + ": unsupported image size";
        png_image_free(&png);
        return std::nullopt;
    }
    RgbaImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        *error = file.string() + ": " + png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string* error) {
    // The buffer must match the dimensions exactly, because the copy below trusts them when
    // indexing.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != size_t(image.width) * image.height * 4) {
        *error = file.string() + ": no picture to write";
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(size_t(image.width) * image.height * 3);
    // Copies three of every four bytes, so pixel 2 moves from offset 8 to offset 6.
    for (size_t i = 0, n = size_t(image.width) * image.height; i < n; ++i) {
        std::memcpy(&rgb[i * 3], &image.pixels[i * 4], 3);
    }
    if (!png_image_write_to_file(&png, file.c_str(), 0, rgb.data(), 0, nullptr)) {
        *error = file.string() + ": " + png.message;
        return false;
    }
    return true;
}

}  // namespace frontend
