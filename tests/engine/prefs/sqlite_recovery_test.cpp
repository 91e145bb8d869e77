// Files that are not a usable preference database: clear errors, and recovery that keeps the bytes.
#include "engine/prefs/sqlite_preference_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <random>

#include "tests/engine/prefs/sqlite_file_helpers.h"
#include "tests/engine/prefs/temp_dir.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// One row of kDamagedFiles. make creates the damaged file at the given path and returns the exact
// bytes it left there, which the recovery test later compares with the file that was set aside.
struct DamagedFile {
    const char* name;
    std::string (*make)(const std::filesystem::path& file);
};

// The seed is fixed, so every run damages files in the same way and a failure can be repeated.
// Each call starts the generator again, so a shorter result is a prefix of a longer one.
std::string RandomBytes(size_t size) {
    std::mt19937 rng(1234);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

// Hands the written bytes back so that a table row can write its damage and return it in one
// expression.
std::string WriteBytesOf(const std::filesystem::path& file, std::string bytes) {
    testing::WriteBytes(file, bytes);
    return bytes;
}

// A real store whose pages past the header were overwritten.
std::string MangledDatabase(const std::filesystem::path& file) {
    {
        // The inner scope destroys the store before the file is read, so the bytes are those of a
        // closed database. The keys include k1, which the recovery test expects to be gone from
        // the fresh store.
        auto store = SqlitePreferenceStore::Open(file, nullptr);
        for (int i = 0; i < 500; ++i) store->SetString("k" + std::to_string(i), "value");
    }
    std::string bytes = testing::ReadBytes(file);
    // SQLite's file header takes the first 100 bytes, and they stay intact so the file still
    // presents itself as a database. The noise has the length of what it replaces, so an 8192-byte
    // file gets 8092 bytes of noise and keeps its size. The file must hold at least 100 bytes, or
    // the unsigned subtraction wraps.
    std::string noise = RandomBytes(bytes.size() - 100);
    bytes.replace(100, noise.size(), noise);
    return WriteBytesOf(file, bytes);
}

// A sound SQLite file whose prefs table has some other layout.
std::string ForeignTable(const std::filesystem::path& file) {
    {
        testing::RawDatabase raw(file);
        // DELETE journal mode leaves no write-ahead log beside the database, so the single file
        // read below holds the whole table definition.
        raw.Exec("PRAGMA journal_mode=DELETE; CREATE TABLE prefs(name, amount)");
    }
    return testing::ReadBytes(file);
}

// The rows go from plain text to a file SQLite itself can read, so both a failed read and an
// unexpected table layout are covered.
const DamagedFile kDamagedFiles[] = {
    {"Text", [](const auto& f) { return WriteBytesOf(f, "this is not a database\n"); }},
    {"RandomBytes", [](const auto& f) { return WriteBytesOf(f, RandomBytes(8192)); }},
    {"HeaderThenGarbage",
     [](const auto& f) {
         // The literal has 15 characters, and the length 16 takes in its terminating zero, which
         // belongs to SQLite's signature. With 4080 random bytes the file comes to 4096.
         return WriteBytesOf(f, std::string("SQLite format 3", 16) + RandomBytes(4080));
     }},
    {"MangledPages", MangledDatabase},
    {"ForeignTable", ForeignTable},
};

// GoogleTest finds this by argument lookup and shows the row's name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const DamagedFile& file, std::ostream* out) {
    *out << file.name;
}

// GoogleTest builds a new fixture for each row, so no row sees another's files. dir must stay
// declared before file, because file is initialised from it.
class DamagedFileTest : public ::testing::TestWithParam<DamagedFile> {
  protected:
    testing::TempDir dir;
    std::filesystem::path file = dir.File("prefs.sqlite3");
};

TEST_P(DamagedFileTest, OpenFailsWithAMessageNamingTheFile) {
    GetParam().make(file);
    std::string error;
    EXPECT_EQ(SqlitePreferenceStore::Open(file, &error), nullptr);
    EXPECT_THAT(error, HasSubstr(file.string()));
}

// The damaged file has to end up under the .corrupt name byte for byte, while the original path
// gets an empty store that can be saved and opened again.
TEST_P(DamagedFileTest, RecoveryKeepsTheBytesAsideAndStartsFresh) {
    const std::string original = GetParam().make(file);
    std::string warning;
    auto store = SqlitePreferenceStore::OpenOrRecover(file, &warning);
    ASSERT_NE(store, nullptr);
    EXPECT_THAT(warning, HasSubstr("prefs.sqlite3.corrupt"));
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing kilobytes of binary data, as
    // EXPECT_EQ would.
    EXPECT_TRUE(testing::ReadBytes(dir.File("prefs.sqlite3.corrupt")) == original)
        << "moved file differs from the original";
    EXPECT_FALSE(store->HasKey("k1"));

    store->SetInt("Cash", 7);
    store->Commit();
    // Closing the first store before opening the second means the value 7 has to come from the
    // disk.
    store.reset();
    std::string error;
    auto reopened = SqlitePreferenceStore::Open(file, &error);
    ASSERT_NE(reopened, nullptr) << error;
    EXPECT_EQ(reopened->GetInt("Cash"), 7);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, ::testing::ValuesIn(kDamagedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreferenceRecoveryTest, LeftoverJournalFilesDoNotSpoilTheFreshStore) {
    testing::TempDir dir;
    const auto file = dir.File("prefs.sqlite3");
    testing::WriteBytes(file, RandomBytes(8192));
    // SQLite looks for its write-ahead log and shared-memory files under the database name plus
    // -wal and -shm. Garbage under those names would sit right beside the fresh database if
    // recovery moved only the main file.
    testing::WriteBytes(dir.File("prefs.sqlite3-wal"), RandomBytes(5000));
    testing::WriteBytes(dir.File("prefs.sqlite3-shm"), RandomBytes(32768));

    std::string warning;
    auto store = SqlitePreferenceStore::OpenOrRecover(file, &warning);
    ASSERT_NE(store, nullptr);
    ASSERT_THAT(warning, HasSubstr("started fresh"));
    store->SetInt("a", 1);
    store->Commit();
    // Commit's result is read through LastCommitError. The cast to a reference throws if recovery
    // handed back some other kind of store, so this also checks that the store is the SQLite one.
    EXPECT_TRUE(dynamic_cast<SqlitePreferenceStore&>(*store).LastCommitError().empty());
    store.reset();
    std::string error;
    auto reopened = SqlitePreferenceStore::Open(file, &error);
    ASSERT_NE(reopened, nullptr) << error;
    EXPECT_EQ(reopened->GetInt("a"), 1);
}

TEST(PreferenceRecoveryTest, SoundFileOpensWithoutWarning) {
    testing::TempDir dir;
    const auto file = dir.File("prefs.sqlite3");
    // The temporary store is destroyed at the end of this statement. Reading 4 back below
    // therefore depends on the value being saved without an explicit Commit.
    SqlitePreferenceStore::Open(file, nullptr)->SetInt("a", 4);
    // A non-empty start value shows that the call clears the warning rather than just leaving it
    // alone.
    std::string warning = "stale";
    auto store = SqlitePreferenceStore::OpenOrRecover(file, &warning);
    EXPECT_EQ(warning, "");
    EXPECT_EQ(store->GetInt("a"), 4);
    EXPECT_FALSE(std::filesystem::exists(dir.File("prefs.sqlite3.corrupt")));
}

TEST(PreferenceRecoveryTest, UnopenablePathFallsBackToMemoryAndMovesNothing) {
    testing::TempDir dir;
    // "data" is a regular file, so no path below it can be created or opened, and there is no
    // damaged database to move.
    testing::WriteBytes(dir.File("data"), "a file where the folder should be");
    const auto file = dir.File("data") / "prefs.sqlite3";
    std::string error;
    EXPECT_EQ(SqlitePreferenceStore::Open(file, &error), nullptr);
    EXPECT_THAT(error, HasSubstr(file.string()));

    std::string warning;
    std::string notice;
    auto store = SqlitePreferenceStore::OpenOrRecover(file, &warning, &notice);
    ASSERT_NE(store, nullptr);
    EXPECT_THAT(warning, HasSubstr("will not be saved"));
    EXPECT_THAT(notice, HasSubstr("cannot save them this session"));
    EXPECT_THAT(notice, HasSubstr(file.string()));
    EXPECT_EQ(testing::ReadBytes(dir.File("data")), "a file where the folder should be");
    store->SetInt("a", 1);
    store->Commit();
    EXPECT_EQ(store->GetInt("a"), 1);
}

// A row that puts something other than a regular file at the path. make returns nothing because
// there are no bytes to compare later, and because ASSERT macros need a void function.
struct OddPath {
    const char* name;
    void (*make)(const std::filesystem::path& file);
};

const OddPath kOddPaths[] = {
    {"Folder", [](const auto& f) { std::filesystem::create_directories(f / "inside"); }},
    {"LinkToDevZero", [](const auto& f) { std::filesystem::create_symlink("/dev/zero", f); }},
    {"Pipe", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
};

void PrintTo(const OddPath& path, std::ostream* out) {
    *out << path.name;
}

class OddPathTest : public ::testing::TestWithParam<OddPath> {
  protected:
    testing::TempDir dir;
    std::filesystem::path file = dir.File("prefs.sqlite3");
};

// A pipe would hold the boot forever, a device would swallow every save: neither is opened.
TEST_P(OddPathTest, WhatIsNoRegularFileIsSetAsideAndAFreshStoreKeepsItsValues) {
    GetParam().make(file);
    // symlink_status does not follow links, so the /dev/zero row yields the link's own type. It
    // has to be read before recovery puts a regular file at this path.
    const auto kind = std::filesystem::symlink_status(file).type();
    std::string warning;
    std::string notice;
    auto store = SqlitePreferenceStore::OpenOrRecover(file, &warning, &notice);
    ASSERT_NE(store, nullptr);
    EXPECT_THAT(warning, HasSubstr("not a regular file"));
    // Only the type is compared, since reading the contents would block on the pipe and never end
    // on /dev/zero.
    EXPECT_EQ(std::filesystem::symlink_status(dir.File("prefs.sqlite3.corrupt")).type(), kind);
    EXPECT_THAT(notice, HasSubstr("a copy was kept as " + dir.File("prefs.sqlite3.corrupt").string()));
    EXPECT_THAT(notice, HasSubstr("default settings"));

    store->SetInt("Cash", 9);
    store->Commit();
    store.reset();
    std::string error;
    auto reopened = SqlitePreferenceStore::Open(file, &error);
    ASSERT_NE(reopened, nullptr) << error;
    EXPECT_EQ(reopened->GetInt("Cash"), 9);
}

INSTANTIATE_TEST_SUITE_P(Paths, OddPathTest, ::testing::ValuesIn(kOddPaths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreferenceRecoveryTest, EachDamagedFileIsKeptBesideTheEarlierOnes) {
    testing::TempDir dir;
    const auto file = dir.File("prefs.sqlite3");
    const std::string damaged[] = {"first damage", "second damage", "third damage"};
    for (const std::string& bytes : damaged) {
        // Overwrites the fresh store that the previous round left at this path. The suffixes then
        // run .corrupt, .corrupt.2, .corrupt.3 in order of damage, and no earlier copy is
        // replaced.
        testing::WriteBytes(file, bytes);
        std::string warning;
        ASSERT_NE(SqlitePreferenceStore::OpenOrRecover(file, &warning), nullptr);
    }
    EXPECT_EQ(testing::ReadBytes(dir.File("prefs.sqlite3.corrupt")), damaged[0]);
    EXPECT_EQ(testing::ReadBytes(dir.File("prefs.sqlite3.corrupt.2")), damaged[1]);
    EXPECT_EQ(testing::ReadBytes(dir.File("prefs.sqlite3.corrupt.3")), damaged[2]);
}

TEST(PreferenceRecoveryTest, ACleanOpenHasNothingToTell) {
    testing::TempDir dir;
    std::string warning = "stale";
    std::string notice = "stale";
    // No file exists here yet, so a first start must count as clean and not as damage.
    ASSERT_NE(SqlitePreferenceStore::OpenOrRecover(dir.File("prefs.sqlite3"), &warning, &notice),
              nullptr);
    EXPECT_EQ(warning, "");
    EXPECT_EQ(notice, "");
}

}  // namespace
}  // namespace engine
