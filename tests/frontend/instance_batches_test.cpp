/*
 * Shows how instances handed over one at a time come out grouped into draws. The tests add keyed
 * transforms and colours, call Build, and then read two results: the batches, and the flat array
 * of rows that each batch addresses through first and count. The parameterised suite changes one
 * field of the key at a time to show that it splits a draw, while the first test varies the colour
 * under one key to show that it does not.
 */
#include "frontend/instance_batches.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace frontend {
namespace {

glm::mat4 At(float x) {
    return glm::translate(glm::mat4(1), {x, 0, 0});
}

// The defaults make two calls with the same mesh give equal keys, so a test names only the field
// that is to differ.
BatchKey Key(int mesh, std::uint32_t texture = 1, float smoothness = 0.2f) {
    BatchKey key;
    key.mesh = mesh;
    key.texture = texture;
    key.smoothness = smoothness;
    return key;
}

TEST(InstanceBatchesTest, CopiesOfOneMeshAndLookShareADrawWhateverTheirColour) {
    InstanceBatches batches;
    // Interleaved as a scene of figures lists them: limbs of different meshes in turn.
    for (int i = 0; i < 30; ++i) {
        batches.Add(Key(2), At(static_cast<float>(i)), {1, 0, 0, 1});
        batches.Add(Key(7), At(static_cast<float>(i)), {0, 0, i / 30.0f, 1});
        // Same mesh and texture as the first key, but smoothness 0.9 instead of 0.2, so the 90
        // copies form three batches rather than two.
        batches.Add(Key(2, 1, 0.9f), At(static_cast<float>(i)), {1, 1, 1, 1});
    }
    batches.Build();
    ASSERT_EQ(batches.Batches().size(), 3u);
    ASSERT_EQ(batches.Instances().size(), 90u);
    std::uint32_t next = 0;
    for (const DrawBatch& batch : batches.Batches()) {
        EXPECT_EQ(batch.first, next) << "batches fill consecutive rows";
        EXPECT_EQ(batch.count, 30u);
        next += batch.count;
        // Each batch holds its own copies, in the order they were added.
        for (std::uint32_t i = 0; i < batch.count; ++i) {
            const InstanceData& row = batches.Instances()[batch.first + i];
            // At(i) puts i into the translation column, so x tells which copy this is and shows
            // the order of adding.
            EXPECT_EQ(row.model[3].x, static_cast<float>(i));
            if (batch.key == Key(7)) {
                EXPECT_FLOAT_EQ(row.color.b, i / 30.0f);
            }
        }
    }
}

struct KeyCase {
    const char* name;
    BatchKey other;
};

class BatchKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BatchKeyTest, AnyDifferenceInTheLookSplitsTheDraw) {
    InstanceBatches batches;
    batches.Add(Key(1), At(0), glm::vec4(1));
    // Added between two copies of Key(1), so grouping has to reach across it: the counts are 2 and
    // 1, not three batches of 1.
    batches.Add(GetParam().other, At(1), glm::vec4(1));
    batches.Add(Key(1), At(2), glm::vec4(1));
    batches.Build();
    ASSERT_EQ(batches.Batches().size(), 2u);
    // Order does not matter between batches, only that each is whole.
    for (const DrawBatch& batch : batches.Batches()) {
        EXPECT_EQ(batch.count, batch.key == Key(1) ? 2u : 1u);
    }
}

// A lambda without captures converts to this function pointer, so a case can change one field in
// place, starting from Key(1).
BatchKey With(void (*change)(BatchKey&)) {
    BatchKey key = Key(1);
    change(key);
    return key;
}

INSTANTIATE_TEST_SUITE_P(
    Differences, BatchKeyTest,
    ::testing::Values(KeyCase{"Mesh", Key(3)}, KeyCase{"Texture", Key(1, 9)},
                      KeyCase{"Smoothness", Key(1, 1, 0.5f)},
                      KeyCase{"Metallic", With([](BatchKey& k) { k.metallic = 1; })},
                      KeyCase{"Offset", With([](BatchKey& k) { k.textureOffset.y = 0.5f; })},
                      KeyCase{"Scale", With([](BatchKey& k) { k.textureScale.x = 2; })}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InstanceBatchesTest, AClearedFrameStartsEmpty) {
    InstanceBatches batches;
    batches.Add(Key(1), At(0), glm::vec4(1));
    batches.Build();
    // Clear has to drop the added copies as well as the built result, or the second Build would
    // bring the copy back.
    batches.Clear();
    batches.Build();
    EXPECT_TRUE(batches.Batches().empty());
    EXPECT_TRUE(batches.Instances().empty());
}

}  // namespace
}  // namespace frontend
