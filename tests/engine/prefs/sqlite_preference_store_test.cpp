// The SQLite store's file: what survives a reopen, how values are laid out, odd rows, busy files.
#include "engine/prefs/sqlite_preference_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/engine/prefs/sqlite_file_helpers.h"
#include "tests/engine/prefs/temp_dir.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// Each test works on a file in its own temporary directory and can reopen it to see what was
// really saved. The log capture lets tests count the warnings a store gives.
class SqlitePreferenceStoreTest : public ::testing::Test {
  protected:
    // May return null after recording the failure, since a fatal assertion is not possible in a
    // function with a return value.
    std::unique_ptr<SqlitePreferenceStore> OpenStore() {
        std::string error;
        auto store = SqlitePreferenceStore::Open(file, &error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    LogCapture log;
    testing::TempDir dir;
    // Initialised from dir, so it must stay declared after it.
    std::filesystem::path file = dir.File("prefs.sqlite3");
};

// The inner scope closes the first store, so the values read afterwards come from the file and not
// from memory. The second commit holds a deletion and an overwrite, which must replace what the
// first one saved.
TEST_F(SqlitePreferenceStoreTest, CommittedFramesSurviveReopening) {
    {
        auto store = OpenStore();
        store->SetInt("Cash", 1500);
        store->SetString("Name", "Aldric");
        store->SetFloat("Volume", 0.75f);
        store->SetInt("Gone", 1);
        store->Commit();
        store->DeleteKey("Gone");
        store->SetInt("Cash", 900);
        store->Commit();
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("Cash"), 900);
    EXPECT_EQ(store->GetString("Name"), "Aldric");
    EXPECT_EQ(store->GetFloat("Volume"), 0.75f);
    EXPECT_FALSE(store->HasKey("Gone"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(SqlitePreferenceStoreTest, DeleteAllThenSetInOneFrameKeepsOnlyTheNewKeys) {
    {
        auto store = OpenStore();
        store->SetInt("old1", 1);
        store->SetInt("old2", 2);
        store->Commit();
        // Deletion and new key go into the same commit. The new row must survive the clearing, and
        // the two old rows must not.
        store->DeleteAll();
        store->SetInt("new", 3);
        store->Commit();
    }
    testing::RawDatabase raw(file);
    EXPECT_EQ(raw.QueryText("SELECT group_concat(key) FROM prefs"), "new");
}

TEST_F(SqlitePreferenceStoreTest, ClosingCommitsPendingChanges) {
    // The temporary store is destroyed at the end of the statement, and with no Commit() call it
    // is that destruction which must write the value. The next line opens the file again.
    OpenStore()->SetInt("LastLevel", 12);
    EXPECT_EQ(OpenStore()->GetInt("LastLevel"), 12);
}

TEST_F(SqlitePreferenceStoreTest, FileUsesWalAndTypedRows) {
    auto store = OpenStore();
    store->SetInt("i", 42);
    store->SetFloat("f", 0.5f);
    store->SetString("s", "hi");
    store->Commit();

    // A second connection reads the file while the store is still open, so it sees exactly what
    // the commit wrote.
    testing::RawDatabase raw(file);
    EXPECT_EQ(raw.QueryText("PRAGMA journal_mode"), "wal");
    // Each result joins the type column, SQLite's own storage class and the value, so 42 gives
    // int:integer:42. This catches a number saved as text, which would look the same if just the
    // value were read.
    EXPECT_EQ(raw.QueryText("SELECT type || ':' || typeof(value) || ':' || value FROM prefs "
                            "WHERE key = 'i'"),
              "int:integer:42");
    EXPECT_EQ(raw.QueryText("SELECT type || ':' || typeof(value) || ':' || value FROM prefs "
                            "WHERE key = 'f'"),
              "float:real:0.5");
    EXPECT_EQ(raw.QueryText("SELECT type || ':' || typeof(value) || ':' || value FROM prefs "
                            "WHERE key = 's'"),
              "string:text:hi");
    // The table itself must refuse an unknown type name and a missing value, whichever program
    // tries to insert them.
    EXPECT_EQ(raw.TryExec("INSERT INTO prefs VALUES('b', 'bool', 1)"), SQLITE_CONSTRAINT);
    EXPECT_EQ(raw.TryExec("INSERT INTO prefs VALUES('n', 'int', NULL)"), SQLITE_CONSTRAINT);
}

// The file is the game's persisted format: other builds and tools read these columns.
TEST_F(SqlitePreferenceStoreTest, TableKeepsThePersistedColumns) {
    auto store = OpenStore();
    store->SetInt("Cash", 10);
    store->Commit();

    testing::RawDatabase raw(file);
    // Each column is printed as name, declared type, not-null flag and primary key position. The
    // value column has no declared type, hence the two colons in a row, so SQLite keeps each value
    // in the storage class it was given.
    EXPECT_EQ(raw.QueryText("SELECT group_concat(name || ':' || type || ':' || \"notnull\" || ':' "
                            "|| pk, ' ') FROM (SELECT * FROM pragma_table_info('prefs') ORDER BY "
                            "cid)"),
              "key:TEXT:0:1 type:TEXT:1:0 value::1:0");
    EXPECT_EQ(raw.TryExec("INSERT INTO prefs VALUES('Cash', 'int', 11)"), SQLITE_CONSTRAINT)
        << "one row per key";
}

TEST_F(SqlitePreferenceStoreTest, IntExtremesRoundTrip) {
    const int32_t values[] = {0, 1, -1, std::numeric_limits<int32_t>::max(),
                              std::numeric_limits<int32_t>::min()};
    {
        // No explicit commit: the values are written when the store closes at the end of the
        // scope.
        auto store = OpenStore();
        for (int32_t v : values) store->SetInt(std::to_string(v), v);
    }
    auto store = OpenStore();
    for (int32_t v : values) EXPECT_EQ(store->GetInt(std::to_string(v)), v);
}

// SQLite turns a NaN bound as a number into NULL, and the value column refuses NULL, so NaN is the
// case most likely to get lost on the way. The infinities, the smallest denormal and negative zero
// check that nothing is clamped, flushed or normalised.
TEST_F(SqlitePreferenceStoreTest, FloatExtremesRoundTripBitForBit) {
    using L = std::numeric_limits<float>;
    const float values[] = {0.0f,          -0.0f,          1.0f / 3.0f,     L::max(),
                            L::lowest(),   L::min(),       L::denorm_min(), L::epsilon(),
                            L::infinity(), -L::infinity(), L::quiet_NaN()};
    {
        auto store = OpenStore();
        for (size_t i = 0; i < std::size(values); ++i) {
            store->SetFloat("f" + std::to_string(i), values[i]);
        }
    }
    auto store = OpenStore();
    // Reading these values back must not make the store treat them as odd rows.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    for (size_t i = 0; i < std::size(values); ++i) {
        float read = store->GetFloat("f" + std::to_string(i));
        // NaN never equals itself, so it is checked by kind and its exact bits are left open.
        if (std::isnan(values[i])) {
            EXPECT_TRUE(std::isnan(read)) << i;
        } else {
            // Comparing bits tells -0.0 from 0.0, which == would not.
            EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(values[i])) << i;
        }
    }
}

TEST_F(SqlitePreferenceStoreTest, StringsRoundTripByteForByte) {
    // The explicit length of 10 keeps the bytes after the embedded nul, which a plain C string
    // would cut off. The quoted entry would damage the table if values were pasted into SQL text.
    const std::string values[] = {
        "",
        "Dunmarrow",
        "железо",
        "剣と盾",
        "سيف",
        "🗡️",
        std::string("nul\0inside", 10),
        "quote ' and \"double\" and ; DROP TABLE prefs; --",
        std::string(100000, 'x'),
    };
    {
        auto store = OpenStore();
        for (size_t i = 0; i < std::size(values); ++i) {
            store->SetString("s" + std::to_string(i), values[i]);
            // Keys are data as well.
            store->SetString(values[i], "as key");
        }
    }
    auto store = OpenStore();
    for (size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(store->GetString("s" + std::to_string(i)), values[i]) << i;
        EXPECT_EQ(store->GetString(values[i]), "as key") << i;
    }
    testing::RawDatabase raw(file);
    // The table must still be there after the text with DROP TABLE was stored both as a value and
    // as a key.
    EXPECT_EQ(raw.QueryText("SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'"), "1");
}

TEST_F(SqlitePreferenceStoreTest, OddRowsAreSkippedWithAWarning) {
    {
        // A table without our CHECK, as an older or hand-edited file might have.
        testing::RawDatabase raw(file);
        // The value column has no declared type, so '5' stays text and 1.5 stays a real instead of
        // being converted. 4294967296 is 2^32 and does not fit an int32, and 1e300 is beyond the
        // range of a float. The NULL key is accepted because SQLite allows NULL in a primary key
        // that is not an integer.
        raw.Exec(
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL);"
            "INSERT INTO prefs VALUES('goodInt', 'int', 5), ('goodFloat', 'float', 2.5),"
            " ('wholeFloat', 'float', 3), ('goodString', 'string', 'ok'),"
            " ('badType', 'bool', 1), ('bigInt', 'int', 4294967296), ('textInt', 'int', '5'),"
            " ('realInt', 'int', 1.5), ('textFloat', 'float', 'abc'),"
            " ('hugeFloat', 'float', 1e300), ('numString', 'string', 12),"
            " ('blobString', 'string', x'00ff');"
            "INSERT INTO prefs VALUES(NULL, 'int', 1);");
    }
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("goodInt"), 5);
    EXPECT_EQ(store->GetFloat("goodFloat"), 2.5f);
    // A whole number stored as an integer is still valid for a float key, unlike a real stored for
    // an int key.
    EXPECT_EQ(store->GetFloat("wholeFloat"), 3.0f);
    EXPECT_EQ(store->GetString("goodString"), "ok");
    for (const char* key : {"badType", "bigInt", "textInt", "realInt", "textFloat", "hugeFloat",
                            "numString", "blobString"}) {
        EXPECT_FALSE(store->HasKey(key)) << key;
    }
    const std::vector<std::string> warnings = log.Lines();
    // Eight rows with a bad type or value plus the row without a key make nine, one warning for
    // each.
    ASSERT_EQ(log.Count(LogLevel::Warning), 9);
    EXPECT_THAT(warnings, ::testing::Contains(HasSubstr("\"badType\": unknown type \"bool\"")));
    EXPECT_THAT(warnings, ::testing::Contains(HasSubstr("\"bigInt\"")));
    EXPECT_THAT(warnings, ::testing::Contains(HasSubstr("key is not text")));

    // The skipped rows stay in the file until overwritten; the store keeps working around them.
    store->SetInt("badType", 8);
    store->Commit();
    EXPECT_TRUE(store->LastCommitError().empty());
}

TEST_F(SqlitePreferenceStoreTest, FrameWithoutChangesDoesNotTouchTheFile) {
    auto store = OpenStore();
    store->SetInt("a", 1);
    store->Commit();

    // While another writer holds the file, any transaction of ours would fail at once.
    testing::RawDatabase other(file);
    // Takes SQLite's write lock at once, without writing anything, and holds it until the
    // rollback.
    other.Exec("BEGIN IMMEDIATE");
    store->Commit();
    EXPECT_EQ(store->LastCommitError(), "");
    store->SetInt("a", 1);  // unchanged value
    store->Commit();
    EXPECT_EQ(store->LastCommitError(), "");

    // A real change must fail here. This proves that the lock was in force and that the two
    // commits before it passed because they had nothing to write.
    store->SetInt("a", 2);
    store->Commit();
    EXPECT_NE(store->LastCommitError(), "");
    other.Exec("ROLLBACK");
}

TEST_F(SqlitePreferenceStoreTest, FailedCommitIsRetriedWithTheNextFrame) {
    auto store = OpenStore();
    testing::RawDatabase other(file);
    other.Exec("BEGIN IMMEDIATE");
    store->SetInt("Price", 100);
    store->SetInt("Unlocked", 1);
    store->Commit();
    EXPECT_THAT(store->LastCommitError(), HasSubstr("locked"));
    // Fails again for the same reason, but must not log a second warning.
    store->Commit();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "one warning per failure streak";
    EXPECT_TRUE(store->HasPendingChanges());
    // A failed commit does not roll back what the game sees: reads still give the new value, and
    // the changes stay pending.
    EXPECT_EQ(store->GetInt("Price"), 100);
    // Neither of the two keys may have reached the file, as a frame is saved as a whole or not at
    // all.
    EXPECT_EQ(other.QueryText("SELECT count(*) FROM prefs"), "0");
    other.Exec("ROLLBACK");

    // The next commit carries the new key together with the two left over from the failed frame.
    // The inner ORDER BY puts the rows in a fixed order for the comparison.
    store->SetInt("Cash", 50);
    store->Commit();
    EXPECT_EQ(store->LastCommitError(), "");
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(other.QueryText("SELECT group_concat(key || '=' || value, ',') FROM "
                              "(SELECT * FROM prefs ORDER BY key)"),
              "Cash=50,Price=100,Unlocked=1");
}

TEST_F(SqlitePreferenceStoreTest, CreatesMissingDataDirectory) {
    // Neither of the two parent directories is created by the test, so opening the store has to do
    // it.
    file = dir.File("nested/deeper/prefs.sqlite3");
    OpenStore()->SetInt("a", 3);
    EXPECT_EQ(OpenStore()->GetInt("a"), 3);
}

TEST_F(SqlitePreferenceStoreTest, TheLastFramesChangesLandOnQuitWhileAnotherProgramHoldsTheFile) {
    WorldOptions options;
    // The store is moved into the world with the options, so from here on the test reaches it
    // through GetPrefs().
    options.prefs = OpenStore();
    auto world = std::make_unique<World>(std::move(options));
    world->GetPrefs().SetInt("Cash", 1);
    world->Step();

    testing::RawDatabase other(file);
    other.Exec("BEGIN IMMEDIATE");
    world->GetPrefs().SetInt("Cash", 75);  // the player quits in the frame of this change
    // The lock is released from a second thread about 300 ms later, while the main thread is
    // shutting the world down. The value reaches the file only if the closing store keeps trying
    // for that long instead of giving up at the first refusal.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.Exec("ROLLBACK");
    });
    world->Shutdown();
    world.reset();
    // The thread uses the other connection by reference, so it must finish before that connection
    // goes out of scope. Destroying a thread that was not joined would also end the process.
    release.join();
    EXPECT_EQ(OpenStore()->GetInt("Cash"), 75);
}

}  // namespace
}  // namespace engine
