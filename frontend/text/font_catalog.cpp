/*
 * Opens a chain of font faces and picks one per character. The constructor passes each family
 * through FindFamily, which asks fontconfig for a file, and OpenFace, which loads it into
 * HarfBuzz; what opens goes to faces_ in order, what does not to missing_. The chain is fixed
 * after that, so pointers from FaceFor hold as long as the catalog lives.
 */
#include "frontend/text/font_catalog.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <optional>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace frontend {
namespace {

constexpr const char* kLastResort = "DejaVu Sans";

struct Match {
    std::filesystem::path file;
    int index = 0;
};

// The regular face of exactly this family; fontconfig always suggests something, so a match
// of another family means the one asked for is not installed.
std::optional<Match> FindFamily(const std::string& family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions must come before the match: the first applies the user's font
    // configuration, the second fills in properties still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return std::nullopt;
    std::optional<Match> match;
    FcChar8* foundFamily = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    // Only the first family name of the match is compared, ignoring case.
    if (FcPatternGetString(found, FC_FAMILY, 0, &foundFamily) == FcResultMatch &&
        strcasecmp(reinterpret_cast<const char*>(foundFamily), family.c_str()) == 0 &&
        FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(found, FC_INDEX, 0, &index);
        // The strings belong to the found pattern, so the path is copied before that pattern is
        // destroyed.
        match = Match{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(found);
    return match;
}

std::unique_ptr<FontFace> OpenFace(const std::string& family, const Match& match) {
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(match.file.c_str());
    if (!blob) return nullptr;
    auto face = std::make_unique<FontFace>();
    face->family = family;
    face->file = match.file;
    face->index = match.index;
    face->hbFace = hb_face_create(blob, static_cast<unsigned>(match.index));
    // The face keeps its own reference to the blob, so this one can be dropped.
    hb_blob_destroy(blob);
    face->unitsPerEm = std::max(1u, hb_face_get_upem(face->hbFace));
    face->hbFont = hb_font_create(face->hbFace);
    // With this scale HarfBuzz measures in font units: an advance of 500 at 1000 units per em is
    // 10 pixels at size 20.
    hb_font_set_scale(face->hbFont, static_cast<int>(face->unitsPerEm),
                      static_cast<int>(face->unitsPerEm));
    // HarfBuzz returns an empty face instead of null for data it cannot read, so the glyph count
    // shows the failure. The destructor releases both handles on this return.
    if (hb_face_get_glyph_count(face->hbFace) == 0) return nullptr;
    return face;
}

}  // namespace

FontFace::~FontFace() {
    if (hbFont) hb_font_destroy(hbFont);
    if (hbFace) hb_face_destroy(hbFace);
}

bool FontFace::HasGlyph(char32_t codePoint) const {
    hb_codepoint_t glyph = 0;
    // Glyph 0 is the missing-glyph box, so a character mapped to it counts as absent.
    return hb_font_get_nominal_glyph(hbFont, codePoint, &glyph) && glyph != 0;
}

std::vector<std::string> FontCatalog::DefaultChain() {
    return {"Noto Sans",      "Noto Sans Arabic", "Noto Sans Hebrew", "Noto Sans Devanagari",
            "Noto Sans Thai", "Noto Sans CJK SC"};
}

FontCatalog::FontCatalog(const std::vector<std::string>& families) {
    FcInit();
    auto open = [](const std::string& family) -> std::unique_ptr<FontFace> {
        std::optional<Match> match = FindFamily(family);
        return match ? OpenFace(family, *match) : nullptr;
    };
    for (const std::string& family : families) {
        if (auto face = open(family)) {
            faces_.push_back(std::move(face));
        } else {
            missing_.push_back(family);
        }
    }
    // Added after the loop to stand last; its absence is not recorded in missing_.
    if (auto lastResort = open(kLastResort)) faces_.push_back(std::move(lastResort));
    if (faces_.empty()) {
        engine::LogError(
            "fonts: neither {} nor {} is installed; texts are not drawn "
            "(install fonts-noto-core and fonts-dejavu-core)",
            fmt::join(families, ", "), kLastResort);
        return;
    }
    if (!missing_.empty()) {
        engine::LogWarning(
            "fonts: {} not installed (fonts-noto-core, fonts-noto-cjk); their "
            "characters are drawn with {}",
            fmt::join(missing_, ", "), faces_.back()->family);
    }
}

FontCatalog::~FontCatalog() = default;

const FontFace* FontCatalog::FaceFor(char32_t codePoint) const {
    // Order decides for characters several fonts share, such as digits: the earliest face wins.
    for (const auto& face : faces_) {
        if (face->HasGlyph(codePoint)) return face.get();
    }
    return faces_.empty() ? nullptr : faces_.back().get();
}

}  // namespace frontend
