// Files that are not a usable preference database: clear errors, and recovery that keeps the bytes.
#include "engine/prefs/sqlite_preference_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "tests/engine/prefs/sqlite_file_helpers.h"
#include "tests/engine/prefs/temp_dir.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

struct DamagedFile {
    const char* name;
    std::string (*make)(const std::filesystem::path& file);
};

std::string RandomBytes(size_t size) {
    std::mt19937 rng(1234);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

std::string WriteBytesOf(const std::filesystem::path& file, std::string bytes) {
    testing::WriteBytes(file, bytes);
    return bytes;
}

// A real store whose pages past the header were overwritten.
std::string MangledDatabase(const std::filesystem::path& file) {
    {
        auto store = SqlitePreferenceStore::Open(file, nullptr);
        for (int i = 0; i < 500; ++i) store->SetString("k" + std::to_string(i), "value");
    }
    std::string bytes = testing::ReadBytes(file);
    std::string noise = RandomBytes(bytes.size() - 100);
    bytes.replace(100, noise.size(), noise);
    return WriteBytesOf(file, bytes);
}

// A sound SQLite file whose prefs table has some other layout.
std::string ForeignTable(const std::filesystem::path& file) {
    {
        testing::RawDatabase raw(file);
        raw.Exec("PRAGMA journal_mode=DELETE; CREATE TABLE prefs(name, amount)");
    }
    return testing::ReadBytes(file);
}

const DamagedFile kDamagedFiles[] = {
    {"Text", [](const auto& f) { return WriteBytesOf(f, "this is not a database\n"); }},
    {"RandomBytes", [](const auto& f) { return WriteBytesOf(f, RandomBytes(8192)); }},
    {"HeaderThenGarbage",
     [](const auto& f) {
         return WriteBytesOf(f, std::string("SQLite format 3", 16) + RandomBytes(4080));
     }},
    {"MangledPages", MangledDatabase},
    {"ForeignTable", ForeignTable},
};

void PrintTo(const DamagedFile& file, std::ostream* out) {
    *out << file.name;
}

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

TEST_P(DamagedFileTest, RecoveryKeepsTheBytesAsideAndStartsFresh) {
    const std::string original = GetParam().make(file);
    std::string warning;
    auto store = SqlitePreferenceStore::OpenOrRecover(file, &warning);
    ASSERT_NE(store, nullptr);
    EXPECT_THAT(warning, HasSubstr("prefs.sqlite3.corrupt"));
    EXPECT_TRUE(testing::ReadBytes(dir.File("prefs.sqlite3.corrupt")) == original)
        << "moved file differs from the original";
    EXPECT_FALSE(store->HasKey("k1"));

    store->SetInt("Cash", 7);
    store->Commit();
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
    testing::WriteBytes(dir.File("prefs.sqlite3-wal"), RandomBytes(5000));
    testing::WriteBytes(dir.File("prefs.sqlite3-shm"), RandomBytes(32768));

    std::string warning;
    auto store = SqlitePreferenceStore::OpenOrRecover(file, &warning);
    ASSERT_NE(store, nullptr);
    ASSERT_THAT(warning, HasSubstr("started fresh"));
    store->SetInt("a", 1);
    store->Commit();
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
    SqlitePreferenceStore::Open(file, nullptr)->SetInt("a", 4);
    std::string warning = "stale";
    auto store = SqlitePreferenceStore::OpenOrRecover(file, &warning);
    EXPECT_EQ(warning, "");
    EXPECT_EQ(store->GetInt("a"), 4);
    EXPECT_FALSE(std::filesystem::exists(dir.File("prefs.sqlite3.corrupt")));
}

TEST(PreferenceRecoveryTest, UnopenablePathFallsBackToMemoryAndMovesNothing) {
    testing::TempDir dir;
    const auto file = dir.File("prefs.sqlite3");
    std::filesystem::create_directory(file);  // a directory where the file should be
    std::string error;
    EXPECT_EQ(SqlitePreferenceStore::Open(file, &error), nullptr);
    EXPECT_THAT(error, HasSubstr(file.string()));

    std::string warning;
    auto store = SqlitePreferenceStore::OpenOrRecover(file, &warning);
    ASSERT_NE(store, nullptr);
    EXPECT_THAT(warning, HasSubstr("will not be saved"));
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_FALSE(std::filesystem::exists(dir.File("prefs.sqlite3.corrupt")));
    store->SetInt("a", 1);
    store->Commit();
    EXPECT_EQ(store->GetInt("a"), 1);
}

}  // namespace
}  // namespace engine
