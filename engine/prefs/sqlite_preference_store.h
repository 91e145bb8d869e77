// Preference store persisted in an SQLite file (WAL journal). Everything is read into memory when
// the file is opened; each Commit() writes the frame's changes in one transaction.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/preference_store.h"

struct sqlite3;

namespace engine {

class SqlitePreferenceStore final : public PreferenceStore {
  public:
    // Opens or creates the file. On failure returns nullptr and describes why in *error.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file,
                                                       std::string* error);

    // Never returns nullptr. A damaged file (or a folder, device or pipe in its place) is moved
    // aside as "<file>.corrupt" (".corrupt.2" and on, never over an earlier copy) and a fresh
    // one is started; a file that cannot be opened at all (locked, no permission) yields an
    // in-memory store so the game still runs. *warning says what happened for the log, *notice
    // the same in words for the player; both stay empty when the file opened cleanly (rows
    // skipped on load are reported to the log).
    static std::unique_ptr<PreferenceStore> OpenOrRecover(const std::filesystem::path& file,
                                                          std::string* warning,
                                                          std::string* notice = nullptr);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    // A failed commit keeps its changes in memory and retries them with the next frame's, so the
    // frames still land whole.
    void Commit() override;

  private:
    struct Statements;
    struct OpenResult;

    SqlitePreferenceStore(sqlite3* db, std::unique_ptr<Statements> statements);
    static OpenResult OpenFile(const std::filesystem::path& file);
    bool Load(const std::string& name, std::string* error);
    bool WriteChanges();

    sqlite3* db_;
    std::unique_ptr<Statements> statements_;
};

}  // namespace engine
