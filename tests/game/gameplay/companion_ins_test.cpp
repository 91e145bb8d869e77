// A companion's place: the scene event creates one companion drawn from its templates where the
// place stands, turned as it is turned, and the place steps aside.
#include "game/gameplay/companion_ins.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core_world.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/scene/prefab.h"
#include "gameplay_world.h"
#include "temp_dir.h"

namespace game {
namespace {

using PrefabRef = engine::AssetRef<engine::Prefab>;

// Builds the template in memory with a name and no components, so no asset file is needed and a
// copy can be recognised among the root objects by its name.
PrefabRef Template(const std::string& name) {
    engine::Json root = {{"name", name}, {"components", engine::Json::array()}};
    return PrefabRef(std::make_shared<const engine::Prefab>(root, "test/" + name, name));
}

class CompanionInsTest : public ::testing::Test {
  protected:
    // The members are built before this body runs, so the types are registered after the world
    // exists but still before a test instantiates a template.
    CompanionInsTest() { testing::RegisterSceneTypes(); }

    CompanionIns& Place(const std::string& name, glm::vec3 at, float yawDegrees) {
        engine::Object& place = world->CreateObject(name);
        place.GetTransform().SetPosition(at);
        place.GetTransform().SetRotation(
            glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
        CompanionIns& ins = place.AddComponent<CompanionIns>();
        ins.companions2 = {Template("Knight"), Template("Guard"), Template("Bowman")};
        return ins;
    }

    // Looks at root objects alone and adds one for each matching name; a companion created under a
    // parent would not be counted.
    int Count(const std::string& name) {
        int count = 0;
        for (engine::Object* root : world->RootObjects()) count += root->GetName() == name;
        return count;
    }

    // The world is given this directory's path, so dir has to be declared first. Destruction runs
    // in reverse, and the world is gone before its directory is.
    testing::TempDir dir;
    testing::CoreWorld world{dir.Path()};
};

TEST_F(CompanionInsTest, CreatesOneCompanionWhereThePlaceStandsAndStepsAside) {
    CompanionIns& ins = Place("Place", {3, 0, -7}, 90);
    ins.InstantiateCompanion();
    int created = 0;
    // The place itself is a root object too, but its name matches none of the three, so it does
    // not add to the count.
    for (const char* name : {"Knight", "Guard", "Bowman"}) {
        for (engine::Object* root : world->RootObjects()) {
            if (root->GetName() != name) continue;
            ++created;
            EXPECT_NEAR(glm::distance(root->GetTransform().GetPosition(), glm::vec3(3, 0, -7)), 0,
                        1e-5f);
            // A quaternion and its negative describe the same rotation, so the dot product may be
            // 1 or -1 for equal turns; the absolute value accepts both.
            EXPECT_NEAR(std::abs(glm::dot(root->GetTransform().GetRotation(),
                                          ins.GetTransform().GetRotation())),
                        1, 1e-5f);
        }
    }
    EXPECT_EQ(created, 1);
    EXPECT_FALSE(ins.GetGameObject().ActiveSelf());
}

TEST_F(CompanionInsTest, EachPlaceDrawsAfreshFromEveryTemplate) {
    // If the draw is even, the chance that 30 places miss one of the three templates is about 3 *
    // (2/3)^30, or 0.000016, so the checks above zero hardly ever fail by luck.
    for (int i = 0; i < 30; ++i) {
        Place("Place" + std::to_string(i), {2.0f * i, 0, 0}, 0).InstantiateCompanion();
    }
    const int knights = Count("Knight"), guards = Count("Guard"), bowmen = Count("Bowman");
    EXPECT_EQ(knights + guards + bowmen, 30);
    EXPECT_GT(knights, 0);
    EXPECT_GT(guards, 0);
    EXPECT_GT(bowmen, 0);
}

TEST_F(CompanionInsTest, WithoutTemplatesItSaysSoCreatesNothingAndStays) {
    CompanionIns& ins = Place("Place", {0, 0, 0}, 0);
    ins.companions2.clear();
    engine::LogCapture log;
    // Read after the place has been created, so the place is in both counts and a difference could
    // come only from InstantiateCompanion.
    const size_t before = world->RootObjects().size();
    ins.InstantiateCompanion();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "companions2 is empty"));
    EXPECT_EQ(world->RootObjects().size(), before);
    EXPECT_TRUE(ins.GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace game
