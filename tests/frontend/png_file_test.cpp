/*
 * Exercises writing a picture as PNG and reading it back, along with the failures of both
 * directions. The functions report through their result and through an error string passed by
 * pointer. Files made here are scratch files in the temporary directory, removed once they have
 * been read.
 */
#include "frontend/png_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace frontend {
namespace {

// The process id keeps test processes that run at the same time away from each other's files.
std::filesystem::path Scratch(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("dunmarrow-png-") + std::to_string(::getpid()) + "-" + name);
}

TEST(PngFileTest, WrittenPicturesReadBackOpaque) {
    RgbaImage image;
    image.width = 3;
    image.height = 2;
    // The first pixel has alpha 10 and the fifth alpha 0. Their colours must still come back
    // unchanged, so writing may neither scale colour by alpha nor drop it where alpha is 0.
    image.pixels = {255, 0, 0, 10,  0, 255, 0, 255, 0, 0, 255, 255,
                    1,   2, 3, 255, 4, 5,   6, 0,   7, 8, 9,   255};
    const auto file = Scratch("roundtrip.png");
    std::string error;
    ASSERT_TRUE(WritePng(file, image, &error)) << error;
    const std::optional<RgbaImage> back = ReadPng(file, &error);
    // Removed before the checks, because a failing ASSERT leaves the test at once.
    std::filesystem::remove(file);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            for (int c = 0; c < 3; ++c) EXPECT_EQ(back->At(x, y)[c], image.At(x, y)[c]);
            EXPECT_EQ(back->At(x, y)[3], 255);
        }
    }
}

TEST(PngFileTest, ReadsTheInterfaceSprites) {
    std::string error;
    const auto button = ReadPng(DUNMARROW_SOURCE_DIR "/assets/ui/button.png", &error);
    ASSERT_TRUE(button) << error;
    EXPECT_EQ(button->width, 192);
    EXPECT_EQ(button->height, 64);
}

TEST(PngFileTest, DamagedOrMissingFilesAreErrorsNamingTheFile) {
    const auto file = Scratch("damaged.png");
    {
        // The inner block closes the stream, so the bytes are in the file before it is read.
        std::ofstream out(file, std::ios::binary);
        // The text begins with the genuine eight byte PNG signature, so looking at the signature
        // alone would accept the file; the error has to come from what follows.
        out << "\x89PNG\r\n\x1a\n garbage";
    }
    std::string error;
    EXPECT_FALSE(ReadPng(file, &error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    std::filesystem::remove(file);
    EXPECT_FALSE(ReadPng("/nonexistent/x.png", &error));
    EXPECT_NE(error.find("/nonexistent/x.png"), std::string::npos) << error;
}

TEST(PngFileTest, WritingWithoutAPictureOrIntoAMissingFolderFails) {
    std::string error;
    EXPECT_FALSE(WritePng(Scratch("empty.png"), RgbaImage{}, &error));
    RgbaImage one{1, 1, {1, 2, 3, 4}};
    EXPECT_FALSE(WritePng("/nonexistent/dir/x.png", one, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace frontend
