/*
 * Keeps a square grid of local heights and answers ground queries from it. Rebuild limits the
 * resolution, fills the grid from an image or from noise, then raises the revision; Awake runs it
 * first. HeightAt, NormalAt and CollectTriangles cut a cell along the same diagonal, so they
 * describe one surface. Before the first Rebuild resolution_ is 0, and those three fall back to
 * flat ground or no triangles, whereas SamplePoint needs a built grid and indices inside it.
 */
#include "engine/terrain/terrain.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

namespace {

constexpr int kMaxResolution = 4097;
// A height image larger than this is not a terrain we can keep in memory sensibly.
constexpr std::streamsize kMaxImageBytes = 64ll * 1024 * 1024;

// Reads one whitespace-separated header number of a binary PGM, skipping comments.
bool ReadPgmNumber(const std::string& bytes, size_t& at, long& value) {
    while (at < bytes.size()) {
        const char c = bytes[at];
        // A comment is skipped up to its newline, which the whitespace branch then consumes on the
        // next round.
        if (c == '#') {
            while (at < bytes.size() && bytes[at] != '\n') ++at;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++at;
        } else {
            break;
        }
    }
    const size_t start = at;
    value = 0;
    while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at]))) {
        value = value * 10 + (bytes[at] - '0');
        // Stopping here keeps the value far from overflow, however many digits the header holds.
        if (value > 1 << 20) return false;
        ++at;
    }
    // False when no digit was found; otherwise `at` rests on the byte just after the number.
    return at > start;
}

}  // namespace

void Terrain::Reflect(TypeBuilder<Terrain>& t) {
    t.Field("size", &Terrain::size);
    t.Field("resolution", &Terrain::resolution);
    t.Field("heightImage", &Terrain::heightImage);
    t.Field("noiseFrequency", &Terrain::noiseFrequency);
    t.Field("noiseOctaves", &Terrain::noiseOctaves);
    t.Field("noiseOffset", &Terrain::noiseOffset);
    t.Field("material", &Terrain::material);
    t.Field("textureTiling", &Terrain::textureTiling);
    // The stored heights already include size.y, the resolution and the noise settings, so changes
    // to those show only after this call, while the queries read size.x and size.z directly.
    t.Method("Rebuild", &Terrain::Rebuild);
}

void Terrain::Awake() { Rebuild(); }

void Terrain::Rebuild() {
    // The limited value goes into resolution_, which the grid code uses, and leaves the public
    // field as it was set.
    resolution_ = std::clamp(resolution, 2, kMaxResolution);
    if (resolution_ != resolution) {
        LogWarning("{}: resolution {} is out of range, using {}", Describe(), resolution, resolution_);
    }
    // The cast makes the product a size_t; at the upper limit it is 4097 * 4097 floats, about 67
    // MB.
    heights_.assign(static_cast<size_t>(resolution_) * resolution_, 0.0f);
    // The image is tried only when one is named, and a failed load has written no heights yet, so
    // noise fills the whole grid.
    if (heightImage.empty() || !LoadImageHeights()) NoiseHeights();
    ++revision_;
}

bool Terrain::LoadImageHeights() {
    const auto path = GetWorld().AssetsDir() / heightImage;
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    // A file that cannot be opened leaves `bytes` empty, which then fails the header test below.
    if (in) {
        bytes.resize(static_cast<size_t>(kMaxImageBytes) + 1);
        in.read(bytes.data(), kMaxImageBytes + 1);
        bytes.resize(static_cast<size_t>(in.gcount()));
    }
    size_t at = 2;
    long width = 0, height = 0, maxValue = 0;
    // Parsing starts after the two magic bytes, and the numbers must be read in this order because
    // each call advances `at`.
    const bool header = bytes.size() > 2 && bytes[0] == 'P' && bytes[1] == '5' &&
                        ReadPgmNumber(bytes, at, width) && ReadPgmNumber(bytes, at, height) &&
                        ReadPgmNumber(bytes, at, maxValue) && at < bytes.size();
    const int bytesPerSample = maxValue > 255 ? 2 : 1;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The header test comes first because it ensures at < bytes.size(), without which the
    // subtraction could wrap. A 4 by 4 image needs 16 bytes of pixels, or 32 when maxValue is
    // above 255.
    if (!header || width < 2 || height < 2 || maxValue < 1 || maxValue > 65535 ||
        bytes.size() - (at + 1) < pixels * bytesPerSample) {
        LogError("{}: height image '{}' is not a readable binary PGM; using noise heights",
                 Describe(), heightImage);
        return false;
    }
    // Exactly one whitespace byte separates the header from the pixels; skipping more could
    // swallow pixels that happen to equal a space.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data() + at + 1);
    auto pixel = [&](long x, long y) {
        const size_t i = static_cast<size_t>(y) * width + x;
        // Two-byte samples store the high byte first, so the bytes 1 and 0 read as 256.
        const int v = bytesPerSample == 2 ? (data[2 * i] << 8) | data[2 * i + 1] : data[i];
        return static_cast<float>(v) / static_cast<float>(maxValue);
    };
    // Bilinear resampling: image row 0 is the far edge (largest z), as an image is seen from above.
    for (int iz = 0; iz < resolution_; ++iz) {
        const float fy = (1.0f - static_cast<float>(iz) / (resolution_ - 1)) * (height - 1);
        // Capped so that row y0 + 1 exists. With 5 image rows, iz = 0 gives fy = 4, y0 = 3 and ty
        // = 1, which is exactly the last row.
        const long y0 = std::min(static_cast<long>(fy), height - 2);
        const float ty = fy - y0;
        for (int ix = 0; ix < resolution_; ++ix) {
            const float fx = static_cast<float>(ix) / (resolution_ - 1) * (width - 1);
            const long x0 = std::min(static_cast<long>(fx), width - 2);
            const float tx = fx - x0;
            const float top = pixel(x0, y0) * (1 - tx) + pixel(x0 + 1, y0) * tx;
            const float bottom = pixel(x0, y0 + 1) * (1 - tx) + pixel(x0 + 1, y0 + 1) * tx;
            heights_[static_cast<size_t>(iz) * resolution_ + ix] = (top * (1 - ty) + bottom * ty) * size.y;
        }
    }
    return true;
}

void Terrain::NoiseHeights() {
    // At least one octave keeps totalWeight above zero for the division below.
    const int octaves = std::clamp(noiseOctaves, 1, 8);
    float totalWeight = 0;
    // Four octaves weigh 1 + 0.5 + 0.25 + 0.125 = 1.875; dividing by this keeps the height scale
    // independent of the octave count.
    for (int o = 0; o < octaves; ++o) totalWeight += 1.0f / static_cast<float>(1 << o);
    for (int iz = 0; iz < resolution_; ++iz) {
        for (int ix = 0; ix < resolution_; ++ix) {
            // Noise is sampled in local metres plus the offset, so moving the object does not
            // change its shape.
            const float x = static_cast<float>(ix) / (resolution_ - 1) * size.x + noiseOffset.x;
            const float z = static_cast<float>(iz) / (resolution_ - 1) * size.z + noiseOffset.z;
            float value = 0;
            for (int o = 0; o < octaves; ++o) {
                const float frequency = noiseFrequency * static_cast<float>(1 << o);
                value += Random::PerlinNoise(x * frequency, z * frequency) / static_cast<float>(1 << o);
            }
            heights_[static_cast<size_t>(iz) * resolution_ + ix] = value / totalWeight * size.y;
        }
    }
}

// Read from the transform on each call, so a moved terrain needs no rebuild.
glm::vec3 Terrain::Origin() const { return GetTransform().GetPosition(); }

glm::vec3 Terrain::SamplePoint(int ix, int iz) const {
    const glm::vec3 origin = Origin();
    const float cell = 1.0f / static_cast<float>(resolution_ - 1);
    return {origin.x + ix * cell * size.x, origin.y + Sample(ix, iz), origin.z + iz * cell * size.z};
}

// The edges count as covered on all four sides.
bool Terrain::Covers(float x, float z) const {
    const glm::vec3 origin = Origin();
    return x >= origin.x && x <= origin.x + size.x && z >= origin.z && z <= origin.z + size.z;
}

float Terrain::HeightAt(float x, float z) const {
    if (resolution_ < 2) return Origin().y;
    const glm::vec3 origin = Origin();
    // Converts to grid units: 25 m into a 100 m side with 129 samples gives 0.25 * 128 = 32.
    const float gx = std::clamp((x - origin.x) / size.x, 0.0f, 1.0f) * (resolution_ - 1);
    const float gz = std::clamp((z - origin.z) / size.z, 0.0f, 1.0f) * (resolution_ - 1);
    // On the far edge gx equals resolution_ - 1, so the last cell is used with tx = 1 and ix + 1
    // stays in range.
    const int ix = std::min(static_cast<int>(gx), resolution_ - 2);
    const int iz = std::min(static_cast<int>(gz), resolution_ - 2);
    const float tx = gx - ix;
    const float tz = gz - iz;
    // With h00 = 1, the ix + 1 neighbour at 3, h11 = 4, tx = 0.75 and tz = 0.5, the height is 1 +
    // 2 * 0.75 + 1 * 0.5 = 3.
    const float h00 = Sample(ix, iz), h11 = Sample(ix + 1, iz + 1);
    // The diagonal (0,0)-(1,1) splits the cell; pick the triangle the point lies in.
    const float h = tx >= tz ? h00 + (Sample(ix + 1, iz) - h00) * tx + (h11 - Sample(ix + 1, iz)) * tz
                             : h00 + (Sample(ix, iz + 1) - h00) * tz + (h11 - Sample(ix, iz + 1)) * tx;
    return origin.y + h;
}

glm::vec3 Terrain::NormalAt(float x, float z) const {
    if (resolution_ < 2) return {0, 1, 0};
    const glm::vec3 origin = Origin();
    const float gx = std::clamp((x - origin.x) / size.x, 0.0f, 1.0f) * (resolution_ - 1);
    const float gz = std::clamp((z - origin.z) / size.z, 0.0f, 1.0f) * (resolution_ - 1);
    const int ix = std::min(static_cast<int>(gx), resolution_ - 2);
    const int iz = std::min(static_cast<int>(gz), resolution_ - 2);
    const glm::vec3 a = SamplePoint(ix, iz);
    const glm::vec3 c = SamplePoint(ix + 1, iz + 1);
    const glm::vec3 b = (gx - ix) >= (gz - iz) ? SamplePoint(ix + 1, iz) : SamplePoint(ix, iz + 1);
    glm::vec3 n = glm::cross(c - a, b - a);
    // The two triangles wind in opposite directions here, so with positive extents the tx < tz one
    // comes out pointing down and is flipped.
    if (n.y < 0) n = -n;
    const float length = glm::length(n);
    // A triangle without area has no direction, so straight up stands in for it.
    return length > 0 ? n / length : glm::vec3{0, 1, 0};
}

void Terrain::CollectTriangles(glm::vec3 min, glm::vec3 max, std::vector<glm::vec3>& out) const {
    if (resolution_ < 2) return;
    const glm::vec3 origin = Origin();
    const float cells = static_cast<float>(resolution_ - 1);
    // Clamping alone would move a box beside the terrain onto its border cells, so the result also
    // tells whether the ranges meet. From 10 to 12 m on a 100 m side of 128 cells gives cells 12
    // to 15.
    auto cellRange = [&](float lo, float hi, float start, float extent, int& first, int& last) {
        first = std::clamp(static_cast<int>(std::floor((lo - start) / extent * cells)), 0, resolution_ - 2);
        last = std::clamp(static_cast<int>(std::floor((hi - start) / extent * cells)), 0, resolution_ - 2);
        return hi >= start && lo <= start + extent;
    };
    int x0, x1, z0, z1;
    if (!cellRange(min.x, max.x, origin.x, size.x, x0, x1) ||
        !cellRange(min.z, max.z, origin.z, size.z, z0, z1)) {
        return;
    }
    // Both ends are inclusive, so a box within one cell still yields that cell's two triangles.
    for (int iz = z0; iz <= z1; ++iz) {
        for (int ix = x0; ix <= x1; ++ix) {
            const glm::vec3 a = SamplePoint(ix, iz), b = SamplePoint(ix + 1, iz);
            const glm::vec3 c = SamplePoint(ix + 1, iz + 1), d = SamplePoint(ix, iz + 1);
            // Counter-clockwise seen from above (+y): a → c → b and a → d → c.
            out.insert(out.end(), {a, c, b, a, d, c});
        }
    }
}

}  // namespace engine
