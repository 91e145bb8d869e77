/*
 * Builds small terrains from hand-written images or from noise and checks their heights, triangles
 * and normals. WriteImage puts a file into a temporary asset folder, and MakeTerrain creates a
 * terrain that reads it from there. So an image has to be written before the terrain that names it
 * is made. The height queries are compared with samples worked out by hand and with the terrain's
 * own triangles.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/terrain/terrain.h"
#include "engine/terrain/terrain_types.h"

namespace engine {
namespace {

class TerrainTest : public ::testing::Test {
  protected:
    TerrainTest() {
        RegisterTerrainTypes();
        std::filesystem::create_directories(assets_);
    }
    // Removes the folder with any images a test wrote; the process id in its name keeps parallel
    // test processes apart.
    ~TerrainTest() override { std::filesystem::remove_all(assets_); }

    // A 3 × 3 PGM whose samples rise to the east (x) and are brightest in the image's top row,
    // which is the terrain's far (largest z) edge.
    void WriteImage(const std::string& name, const std::string& bytes) {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete when a terrain opens it. Binary mode keeps the pixel bytes unchanged.
        std::ofstream(assets_ / name, std::ios::binary) << bytes;
    }

    Terrain& MakeTerrain(const std::string& image, int resolution) {
        Object& object = world_.CreateObject("Ground");
        // With the size below, the ground covers x from 10 to 14 and z from 20 to 24, and its
        // heights lie between 2 and 10 in the world.
        object.GetTransform().SetPosition({10, 2, 20});
        Terrain& terrain = object.AddComponent<Terrain>();
        terrain.size = {4, 8, 4};
        terrain.resolution = resolution;
        terrain.heightImage = image;
        // The fields are plain settings; the heights are made from them here, so this has to come
        // last.
        terrain.Rebuild();
        return terrain;
    }

    std::filesystem::path assets_ =
        std::filesystem::temp_directory_path() / ("terrain_test_" + std::to_string(::getpid()));
    // Members are built in the order of their declaration, so assets_ has to stay above world_,
    // whose options read it.
    World world_{[this] {
        WorldOptions options;
        options.assetsDir = assets_;
        return options;
    }()};
};

// The pixels are passed with an explicit length of 9, because the first byte is zero and would end
// a plain C string at once.
TEST_F(TerrainTest, ImageRowsRunFromTheFarEdgeAndHeightsInterpolateAcrossTriangles) {
    // 8-bit 3 × 3: top row (far edge) 0 128 255, middle and bottom rows 0.
    WriteImage("h.pgm", std::string("P5\n# made by hand\n3 3\n255\n") +
                            std::string("\x00\x80\xff\x00\x00\x00\x00\x00\x00", 9));
    Terrain& t = MakeTerrain("h.pgm", 3);
    ASSERT_EQ(t.Resolution(), 3);
    // Heights are stored row by row from the near edge, so row 2, column 2 is index 8. A sample of
    // 255 is the full height of 8.
    EXPECT_FLOAT_EQ(t.Heights()[2 * 3 + 2], 8.0f) << "far east corner is the image's top right";
    EXPECT_FLOAT_EQ(t.Heights()[0], 0.0f);
    EXPECT_FLOAT_EQ(t.SamplePoint(2, 2).y, 10.0f) << "world height adds the object's y";
    EXPECT_FLOAT_EQ(t.HeightAt(14, 24), 10.0f);
    EXPECT_FLOAT_EQ(t.HeightAt(10, 20), 2.0f);
    // Halfway along the far edge between samples of 0 and 128/255 * 8.
    EXPECT_NEAR(t.HeightAt(11, 24), 2 + 0.5f * 128.0f / 255 * 8, 1e-4);
    EXPECT_FLOAT_EQ(t.HeightAt(-100, -100), 2.0f) << "outside the grid: the nearest edge";
    // Unlike HeightAt, Covers does not clamp: 9.9 lies just west of the edge at 10.
    EXPECT_TRUE(t.Covers(12, 22));
    EXPECT_FALSE(t.Covers(9.9f, 22));
}

TEST_F(TerrainTest, HeightAtLiesOnTheCollectedTrianglesAndNormalsPointUp) {
    Terrain& t = MakeTerrain("", 17);  // noise
    std::vector<glm::vec3> triangles;
    t.CollectTriangles({9, 0, 19}, {15, 0, 25}, triangles);
    // 17 samples a side make 16 cells, each with two triangles of three corners. The box is flat
    // at y = 0, below the ground, so cells are chosen by x and z alone.
    ASSERT_EQ(triangles.size(), 16u * 16u * 6u) << "a box covering the grid takes every cell";
    for (size_t i = 0; i < triangles.size(); i += 3) {
        const glm::vec3 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        const glm::vec3 n = glm::cross(b - a, c - a);
        EXPECT_GT(n.y, 0) << "counter-clockwise from above";
        const glm::vec3 centroid = (a + b + c) / 3.0f;
        // This holds only if HeightAt splits each cell along the same diagonal as the triangles
        // do; the other diagonal or a bilinear blend would miss the centroid.
        EXPECT_NEAR(t.HeightAt(centroid.x, centroid.z), centroid.y, 1e-4);
        EXPECT_GT(t.NormalAt(centroid.x, centroid.z).y, 0);
    }
    triangles.clear();
    // A cell is 4 / 16 = 0.25 wide, so this box lies wholly inside the first one.
    t.CollectTriangles({10.1f, 0, 20.1f}, {10.2f, 0, 20.2f}, triangles);
    EXPECT_EQ(triangles.size(), 6u) << "a small box takes one cell";
    triangles.clear();
    t.CollectTriangles({50, 0, 50}, {60, 0, 60}, triangles);
    EXPECT_TRUE(triangles.empty());
}

TEST_F(TerrainTest, AnUnreadableImageFallsBackToNoiseWithAnError) {
    // The header promises 9 pixels and a single one follows.
    WriteImage("bad.pgm", "P5\n3 3\n255\n\x01");  // truncated pixels
    const std::pair<std::string, std::string> cases[] = {{"bad.pgm", "truncated"},
                                                         {"missing.pgm", "missing"}};
    for (const auto& [image, what] : cases) {
        // A new capture for each case keeps the first error from satisfying the check for the
        // second.
        LogCapture log;
        Terrain& t = MakeTerrain(image, 9);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "not a readable binary PGM")) << what;
        EXPECT_EQ(t.Heights().size(), 81u) << what;
        float highest = 0;
        for (float h : t.Heights()) highest = std::max(highest, h);
        EXPECT_GT(highest, 0) << what << ": noise heights, not a flat plane";
    }
}

}  // namespace
}  // namespace engine
