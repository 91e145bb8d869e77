// Behaviour every preference store shares, checked on the in-memory and the SQLite store alike.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/memory_preference_store.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "tests/engine/prefs/temp_dir.h"

namespace engine {
namespace {

struct MemoryFactory {
    std::unique_ptr<PreferenceStore> Make() { return std::make_unique<MemoryPreferenceStore>(); }
};

// Each test has its own fixture and so its own directory, which means no keys carry over from
// another test.
struct SqliteFactory {
    testing::TempDir dir;
    std::unique_ptr<PreferenceStore> Make() {
        std::string error;
        auto store = SqlitePreferenceStore::Open(dir.File("prefs.sqlite3"), &error);
        // ASSERT_NE cannot be used in a function that returns a value. The failure is recorded
        // here and a null store is passed on to SetUp(), which stops the test.
        EXPECT_NE(store, nullptr) << error;
        return store;
    }
};

// Runs each test once per factory. The factory is declared before the store, so the store is
// destroyed first, while the temporary directory object still exists.
template <typename Factory>
class PreferenceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store = factory.Make();
        ASSERT_NE(store, nullptr);
    }
    Factory factory;
    std::unique_ptr<PreferenceStore> store;
};

using Factories = ::testing::Types<MemoryFactory, SqliteFactory>;
TYPED_TEST_SUITE(PreferenceStoreTest, Factories);

TYPED_TEST(PreferenceStoreTest, AbsentKeysReadAsTheTypesZero) {
    // The fixture is a dependent base class here, so its members need this-> to be found.
    PreferenceStore& s = *this->store;
    EXPECT_FALSE(s.HasKey("Cash"));
    EXPECT_EQ(s.GetInt("Cash"), 0);
    EXPECT_EQ(s.GetFloat("Cash"), 0.0f);
    EXPECT_EQ(s.GetString("Cash"), "");
}

// Values are not converted between types: the int 7 reads as 0.0 through GetFloat() and as empty
// text through GetString(). The key itself still exists.
TYPED_TEST(PreferenceStoreTest, ReadingAnotherTypeGivesZero) {
    PreferenceStore& s = *this->store;
    s.SetInt("i", 7);
    s.SetFloat("f", 2.5f);
    s.SetString("s", "text");
    EXPECT_EQ(s.GetFloat("i"), 0.0f);
    EXPECT_EQ(s.GetString("i"), "");
    EXPECT_EQ(s.GetInt("f"), 0);
    EXPECT_EQ(s.GetString("f"), "");
    EXPECT_EQ(s.GetInt("s"), 0);
    EXPECT_EQ(s.GetFloat("s"), 0.0f);
    EXPECT_TRUE(s.HasKey("i") && s.HasKey("f") && s.HasKey("s"));
}

TYPED_TEST(PreferenceStoreTest, OverwriteReplacesValueAndType) {
    PreferenceStore& s = *this->store;
    s.SetInt("k", 1);
    s.SetInt("k", 2);
    EXPECT_EQ(s.GetInt("k"), 2);
    // A key holds one value of one type, so writing text makes the earlier int unreadable.
    s.SetString("k", "now text");
    EXPECT_EQ(s.GetInt("k"), 0);
    EXPECT_EQ(s.GetString("k"), "now text");
    s.SetFloat("k", -1.5f);
    EXPECT_EQ(s.GetString("k"), "");
    EXPECT_EQ(s.GetFloat("k"), -1.5f);
}

TYPED_TEST(PreferenceStoreTest, DeleteKeyRemovesOnlyThatKey) {
    PreferenceStore& s = *this->store;
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.DeleteKey("a");
    // Deleting a key that was never set must be harmless.
    s.DeleteKey("never-set");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a"), 0);
    EXPECT_EQ(s.GetInt("b"), 2);
}

TYPED_TEST(PreferenceStoreTest, DeleteAllRemovesEveryKeyAndStoreStaysUsable) {
    PreferenceStore& s = *this->store;
    s.SetInt("a", 1);
    s.SetString("b", "x");
    // Committing halfway leaves two saved keys and one unsaved key, and DeleteAll() must clear
    // both kinds.
    s.Commit();
    s.SetFloat("c", 3.0f);
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_FALSE(s.HasKey("c"));
    s.SetInt("a", 5);
    s.Commit();
    EXPECT_EQ(s.GetInt("a"), 5);
    EXPECT_FALSE(s.HasKey("b"));
}

TYPED_TEST(PreferenceStoreTest, OnlyRealChangesArePending) {
    PreferenceStore& s = *this->store;
    EXPECT_FALSE(s.HasPendingChanges());
    s.SetInt("a", 1);
    EXPECT_TRUE(s.HasPendingChanges());
    s.Commit();
    EXPECT_FALSE(s.HasPendingChanges());

    // Writing what is already there, or deleting what is not, changes nothing.
    s.SetInt("a", 1);
    s.DeleteKey("missing");
    EXPECT_FALSE(s.HasPendingChanges());

    // Same number, other type or sign, is a change.
    s.SetFloat("a", 1.0f);
    EXPECT_TRUE(s.HasPendingChanges());
    s.Commit();
    // Zero and negative zero compare equal with ==, and NaN is unequal even to itself. Change
    // detection therefore has to tell the first pair apart and still see a repeated NaN as
    // unchanged.
    s.SetFloat("z", 0.0f);
    s.Commit();
    s.SetFloat("z", -0.0f);
    EXPECT_TRUE(s.HasPendingChanges());
    s.Commit();
    s.SetFloat("n", std::numeric_limits<float>::quiet_NaN());
    s.Commit();
    s.SetFloat("n", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(s.HasPendingChanges());
    // Keys exist at this point, so clearing them is a real change.
    s.DeleteAll();
    EXPECT_TRUE(s.HasPendingChanges());
}

}  // namespace
}  // namespace engine
