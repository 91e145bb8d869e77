// The fonts text is drawn with, found through fontconfig: Noto Sans for Latin, Greek and
// Cyrillic, then the Noto families for Arabic, Hebrew, Devanagari, Thai and CJK. Each character
// takes the first font in this chain that has it. A family that is not installed is reported
// once (one warning for all of them) and its characters fall back to DejaVu Sans.
#pragma once

#include <hb.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace frontend {

struct FontFace {
    std::string family;
    std::filesystem::path file;
    int index = 0;  // face inside a collection (.ttc)
    hb_face_t* hbFace = nullptr;
    hb_font_t* hbFont = nullptr;  // scaled to units per em; callers scale to pixels
    unsigned unitsPerEm = 1000;

    FontFace() = default;
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool HasGlyph(char32_t codePoint) const;
};

class FontCatalog {
  public:
    // The families tried for every character, in order.
    static std::vector<std::string> DefaultChain();

    // Looks the families up; missing ones are left out of the chain (one warning names them),
    // and DejaVu Sans is appended as the last resort.
    explicit FontCatalog(const std::vector<std::string>& families = DefaultChain());
    ~FontCatalog();
    FontCatalog(const FontCatalog&) = delete;
    FontCatalog& operator=(const FontCatalog&) = delete;

    // The first face of the chain that has the character; the last face when none has it (it
    // draws its missing-glyph box). nullptr only when no font at all was found.
    const FontFace* FaceFor(char32_t codePoint) const;
    const std::vector<std::unique_ptr<FontFace>>& Faces() const { return faces_; }
    const std::vector<std::string>& Missing() const { return missing_; }

  private:
    std::vector<std::unique_ptr<FontFace>> faces_;
    std::vector<std::string> missing_;
};

}  // namespace frontend
