// The world checksum: the same state gives the same number, and each kind of state a replay
// must find again — an active object's place, its name, a component's own state, the random
// generator's position — changes it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/object.h"
#include "engine/core/state_hasher.h"
#include "engine/core/world.h"
#include "engine/replay/world_checksum.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// Stands for a component with state of its own: a change to hits reaches the checksum through
// HashState and in no other way.
class Counter : public Component {
  public:
    int hits = 0;
    void HashState(StateHasher& hasher) const override { hasher.Add(hits); }
};

// One row of the table: a named change made to one of two equal worlds, and whether the checksum
// has to notice it.
struct Change {
    const char* what;
    std::function<void(World&)> apply;
    bool counts;
};

class WorldChecksumChange : public ::testing::TestWithParam<Change> {
  protected:
    // Called on two worlds, so it must be deterministic. The rows below look objects up by these
    // paths, and Hidden is inactive so that one row can move something the checksum leaves out.
    static void Build(World& world) {
        Object& root = world.CreateObject("Root");
        Object& child = world.CreateObject("Child", &root);
        child.GetTransform().localPosition = {1, 2, 3};
        child.AddComponent<Counter>();
        world.CreateObject("Hidden", &root).SetActive(false);
        world.CreateObject("Label", &root).AddComponent<Text>().text = "5";
    }
};

INSTANTIATE_TEST_SUITE_P(
    Changes, WorldChecksumChange,
    ::testing::Values(
        Change{"nothing", [](World&) {}, false},
        Change{"a move of a millimetre",
               [](World& w) { w.Find("Root/Child")->GetTransform().localPosition.x += 0.001f; },
               true},
        Change{"a move below the grid",
               [](World& w) { w.Find("Root/Child")->GetTransform().localPosition.x += 1e-6f; },
               false},
        Change{"a turn",
               [](World& w) {
                   w.Find("Root")->GetTransform().SetEulerAngles({0, 1, 0});
               },
               true},
        Change{"a rename", [](World& w) { w.Find("Root/Child")->SetName("Kid"); }, true},
        Change{"a component's own state",
               [](World& w) { w.Find("Root/Child")->GetComponent<Counter>()->hits = 1; }, true},
        Change{"a disabled component",
               [](World& w) { w.Find("Root/Child")->GetComponent<Counter>()->SetEnabled(false); },
               true},
        Change{"a random draw", [](World& w) { w.GetRandom().Value(); }, true},
        Change{"a preference", [](World& w) { w.GetPrefs().SetInt("Cash", 10); }, true},
        Change{"a text on screen",
               [](World& w) { w.Find("Root/Label")->GetComponent<Text>()->text = "10"; }, true},
        Change{"an object switched off", [](World& w) { w.Find("Root/Child")->SetActive(false); },
               true},
        Change{"an inactive object moved",
               [](World& w) { w.Find("Root/Hidden")->GetTransform().localPosition.x = 9; }, false}),
    [](const auto& info) {
        // GoogleTest accepts letters, digits and underscores in parameter names, so "a component's
        // own state" becomes a_component_s_own_state. A new row with other punctuation needs it
        // replaced here too.
        std::string name = info.param.what;
        for (char& c : name) {
            if (c == ' ' || c == '\'') c = '_';
        }
        return name;
    });

TEST_P(WorldChecksumChange, CountsWhatAReplayMustFindAgain) {
    World a;
    World b;
    Build(a);
    Build(b);
    // The worlds must agree before the change, or a row expecting a difference would pass for the
    // wrong reason.
    ASSERT_EQ(WorldChecksum(a), WorldChecksum(b));
    GetParam().apply(b);
    // Compares two truth values, so one line serves both kinds of row: a needless difference fails
    // just as a missed one does.
    EXPECT_EQ(WorldChecksum(a) != WorldChecksum(b), GetParam().counts);
}

// The same values in another order must differ, and so must "ab" then "c" against "a" then "bc".
// Their characters run together to the same "abc", so the hasher has to mark where each string
// ends.
TEST(StateHasher, OrderAndBoundariesCount) {
    StateHasher ab, ba, joined, split;
    ab.Add(1);
    ab.Add(2);
    ba.Add(2);
    ba.Add(1);
    joined.Add(std::string_view("ab"));
    joined.Add(std::string_view("c"));
    split.Add(std::string_view("a"));
    split.Add(std::string_view("bc"));
    EXPECT_NE(ab.Digest(), ba.Digest());
    EXPECT_NE(joined.Digest(), split.Digest());
}

}  // namespace
}  // namespace engine
