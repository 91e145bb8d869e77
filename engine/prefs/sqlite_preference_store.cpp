#include "engine/prefs/sqlite_preference_store.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/memory_preference_store.h"
#include "engine/core/set_aside.h"

namespace engine {
namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// close_v2 waits for outstanding statements, so handles may be released in any order.
struct DatabaseDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseDeleter>;

constexpr char kTypeInt[] = "int";
constexpr char kTypeFloat[] = "float";
constexpr char kTypeString[] = "string";
// SQLite turns a NaN into NULL, which the NOT NULL column rejects and which would sink the whole
// frame, so NaN is spelled out as text.
constexpr std::string_view kNanText = "nan";

// Also serves to check that an existing table has our columns and key.
constexpr std::string_view kUpsertSql =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// A frame must not stall on another writer: it fails fast and the changes ride along with the
// next frame. Opening and the last commit at quit can afford to wait a little.
constexpr int kFrameBusyTimeoutMs = 0;
constexpr int kPatientBusyTimeoutMs = 1000;

Statement Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                       &statement, nullptr);
    return Statement(statement);
}

// Runs a statement to completion and leaves it ready for the next run.
bool Run(sqlite3_stmt* statement) {
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

// First column of the first row of a statement without parameters; false on any error.
bool QueryText(sqlite3* db, std::string_view sql, std::string* out) {
    out->clear();
    Statement statement = Prepare(db, sql);
    if (!statement) return false;
    int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        *out = text != nullptr ? text : "";
        while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        }
    }
    return rc == SQLITE_DONE;
}

bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ColumnString(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text != nullptr ? std::string(text, sqlite3_column_bytes(statement, column))
                           : std::string();
}

// Reads one row's value as the type it claims; a false return carries the reason.
bool ReadValue(sqlite3_stmt* row, std::string_view type, PreferenceValue* value,
               std::string* reason) {
    const int storage = sqlite3_column_type(row, 2);
    if (type == kTypeInt) {
        sqlite3_int64 v = sqlite3_column_int64(row, 2);
        if (storage != SQLITE_INTEGER || v < std::numeric_limits<int32_t>::min() ||
            v > std::numeric_limits<int32_t>::max()) {
            *reason = "value is not a 32-bit integer";
            return false;
        }
        *value = static_cast<int32_t>(v);
        return true;
    }
    if (type == kTypeFloat) {
        if (storage == SQLITE_TEXT && ColumnString(row, 2) == kNanText) {
            *value = std::numeric_limits<float>::quiet_NaN();
            return true;
        }
        double v = sqlite3_column_double(row, 2);
        if ((storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) ||
            (std::isfinite(v) && std::fabs(v) > FLT_MAX)) {
            *reason = "value is not a 32-bit float";
            return false;
        }
        *value = static_cast<float>(v);
        return true;
    }
    if (type == kTypeString) {
        if (storage != SQLITE_TEXT) {
            *reason = "value is not text";
            return false;
        }
        *value = ColumnString(row, 2);
        return true;
    }
    *reason = fmt::format("unknown type \"{}\"", type);
    return false;
}

}  // namespace

struct SqlitePreferenceStore::Statements {
    Statement begin;
    Statement commit;
    Statement rollback;
    Statement upsert;
    Statement deleteOne;
    Statement deleteAll;
};

struct SqlitePreferenceStore::OpenResult {
    std::unique_ptr<SqlitePreferenceStore> store;
    bool damaged = false;  // the file is not a usable preference database, as opposed to busy
    std::string error;
};

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* db, std::unique_ptr<Statements> statements)
    : db_(db), statements_(std::move(statements)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (HasPendingChanges()) {
        sqlite3_busy_timeout(db_, kPatientBusyTimeoutMs);
        Commit();
    }
    statements_.reset();
    sqlite3_close_v2(db_);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(
    const std::filesystem::path& file, std::string* error) {
    OpenResult result = OpenFile(file);
    if (!result.store && error != nullptr) *error = std::move(result.error);
    return std::move(result.store);
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::OpenFile(
    const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);

    // SQLite would wait forever on a pipe, and quietly keep nothing in a device.
    const std::filesystem::file_status kind = std::filesystem::status(file, ignored);
    if (std::filesystem::exists(kind) && !std::filesystem::is_regular_file(kind)) {
        return OpenResult{nullptr, true,
                          fmt::format("preferences file {}: not a regular file", name)};
    }

    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    auto fail = [&](std::string_view what, bool damaged = false) {
        int code = db ? sqlite3_errcode(db.get()) : rc;
        const char* detail = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc);
        return OpenResult{nullptr, damaged || IsDamage(code),
                          fmt::format("preferences file {}: {} ({})", name, what, detail)};
    };
    if (rc != SQLITE_OK) return fail("cannot open");
    sqlite3_busy_timeout(db.get(), kPatientBusyTimeoutMs);

    // Look before changing anything, so a file that is not ours is moved aside byte for byte.
    std::string text;
    if (!QueryText(db.get(), "PRAGMA quick_check", &text)) return fail("cannot read");
    if (text != "ok") return fail(fmt::format("damaged: {}", text), true);
    if (!QueryText(db.get(),
                   "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
                   &text)) {
        return fail("cannot read");
    }
    if (text == "1" && !Prepare(db.get(), kUpsertSql)) return fail("unexpected prefs table", true);

    if (!QueryText(db.get(), "PRAGMA journal_mode=WAL", &text)) return fail("cannot configure");
    if (text != "wal") {
        LogWarning("preferences file {}: WAL journal unavailable, using \"{}\"", name, text);
    }
    // In WAL mode NORMAL still survives a crash of the process; only a power cut can drop the
    // last frames, and never half of one.
    if (!QueryText(db.get(), "PRAGMA synchronous=NORMAL", &text)) return fail("cannot configure");

    Statement create = Prepare(db.get(),
                               "CREATE TABLE IF NOT EXISTS prefs("
                               "key TEXT PRIMARY KEY, "
                               "type TEXT NOT NULL CHECK (type IN ('int','float','string')), "
                               "value NOT NULL)");
    if (!create || !Run(create.get())) return fail("cannot create the prefs table");

    // The CHECK's IN list makes SQLite build a temporary index on every run of the upsert, which
    // costs more than the write itself. Our statements only ever bind the three type names, so
    // this connection skips the check; the table keeps it for anyone else writing the file.
    if (!QueryText(db.get(), "PRAGMA ignore_check_constraints=ON", &text)) {
        return fail("cannot configure");
    }
    auto statements = std::make_unique<Statements>();
    statements->begin = Prepare(db.get(), "BEGIN IMMEDIATE");
    statements->commit = Prepare(db.get(), "COMMIT");
    statements->rollback = Prepare(db.get(), "ROLLBACK");
    statements->upsert = Prepare(db.get(), kUpsertSql);
    statements->deleteOne = Prepare(db.get(), "DELETE FROM prefs WHERE key = ?1");
    statements->deleteAll = Prepare(db.get(), "DELETE FROM prefs");
    if (!statements->begin || !statements->commit || !statements->rollback || !statements->upsert ||
        !statements->deleteOne || !statements->deleteAll) {
        return fail("cannot prepare statements");
    }

    std::unique_ptr<SqlitePreferenceStore> store(
        new SqlitePreferenceStore(db.release(), std::move(statements)));
    std::string error;
    if (!store->Load(name, &error)) {
        bool damaged = IsDamage(sqlite3_errcode(store->db_));
        return OpenResult{nullptr, damaged, fmt::format("preferences file {}: {}", name, error)};
    }
    sqlite3_busy_timeout(store->db_, kFrameBusyTimeoutMs);
    return OpenResult{std::move(store), false, {}};
}

bool SqlitePreferenceStore::Load(const std::string& name, std::string* error) {
    Statement select = Prepare(db_, "SELECT key, type, value FROM prefs");
    if (!select) {
        *error = fmt::format("cannot read the prefs table ({})", sqlite3_errmsg(db_));
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(select.get(), 0) != SQLITE_TEXT) {
            LogWarning("preferences file {}: skipped a preference whose key is not text", name);
            continue;
        }
        std::string key = ColumnString(select.get(), 0);
        std::string type = ColumnString(select.get(), 1);
        PreferenceValue value;
        std::string reason;
        if (!ReadValue(select.get(), type, &value, &reason)) {
            LogWarning("preferences file {}: skipped preference \"{}\": {}", name, key, reason);
            continue;
        }
        LoadValue(std::move(key), std::move(value));
    }
    if (rc != SQLITE_DONE) {
        *error = fmt::format("cannot read the prefs table ({})", sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

void SqlitePreferenceStore::Commit() {
    // A frame without changes must cost nothing: no transaction, no file access.
    if (!HasPendingChanges()) return;
    if (WriteChanges()) {
        MarkCommitted();
        SetCommitError({});
        return;
    }
    std::string error = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) Run(statements_->rollback.get());
    // Report a failure once, not every frame while the file stays unavailable.
    if (LastCommitError().empty()) {
        LogWarning("preferences not saved yet, will retry: {}", error);
    }
    SetCommitError(std::move(error));
}

bool SqlitePreferenceStore::WriteChanges() {
    if (!Run(statements_->begin.get())) return false;
    if (ClearedAll() && !Run(statements_->deleteAll.get())) return false;
    sqlite3_stmt* upsert = statements_->upsert.get();
    sqlite3_stmt* deleteOne = statements_->deleteOne.get();
    for (const std::string& key : DirtyKeys()) {
        const PreferenceValue* value = Find(key);
        if (value == nullptr) {
            sqlite3_bind_text(deleteOne, 1, key.data(), static_cast<int>(key.size()),
                              SQLITE_STATIC);
            if (!Run(deleteOne)) return false;
            continue;
        }
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int32_t* i = std::get_if<int32_t>(value)) {
            sqlite3_bind_text(upsert, 2, kTypeInt, -1, SQLITE_STATIC);
            sqlite3_bind_int(upsert, 3, *i);
        } else if (const float* f = std::get_if<float>(value)) {
            sqlite3_bind_text(upsert, 2, kTypeFloat, -1, SQLITE_STATIC);
            if (std::isnan(*f)) {
                sqlite3_bind_text(upsert, 3, kNanText.data(), static_cast<int>(kNanText.size()),
                                  SQLITE_STATIC);
            } else {
                sqlite3_bind_double(upsert, 3, *f);
            }
        } else {
            const std::string& s = std::get<std::string>(*value);
            sqlite3_bind_text(upsert, 2, kTypeString, -1, SQLITE_STATIC);
            sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        if (!Run(upsert)) return false;
    }
    return Run(statements_->commit.get());
}

std::unique_ptr<PreferenceStore> SqlitePreferenceStore::OpenOrRecover(
    const std::filesystem::path& file, std::string* warning, std::string* notice) {
    std::string ignored;
    if (warning == nullptr) warning = &ignored;
    std::string ignoredNotice;
    if (notice == nullptr) notice = &ignoredNotice;
    warning->clear();
    notice->clear();
    const std::string notSaved =
        "The game goes on from default settings, but cannot save them this session.";
    OpenResult first = OpenFile(file);
    if (first.store) return std::move(first.store);
    if (!first.damaged) {
        *warning = first.error + "; preferences will not be saved this session";
        *notice = fmt::format("Your settings and progress in {} cannot be opened. {}",
                              file.string(), notSaved);
        return std::make_unique<MemoryPreferenceStore>();
    }

    std::string error;
    const std::filesystem::path corrupt = SetAside(file, ".corrupt", &error);
    if (corrupt.empty()) {
        *warning = fmt::format(
            "{}; cannot move it aside ({}); preferences will not be saved "
            "this session",
            first.error, error);
        *notice = fmt::format(
            "Your settings and progress in {} are damaged and cannot be moved "
            "aside. {}",
            file.string(), notSaved);
        return std::make_unique<MemoryPreferenceStore>();
    }
    // The journal belongs to the damaged file: keep it with it, and never let it pair with the
    // fresh one.
    auto sibling = [](std::filesystem::path p, std::string_view suffix) {
        p += suffix;
        return p;
    };
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(sibling(file, "-wal"), ec))) {
        std::filesystem::rename(sibling(file, "-wal"), sibling(corrupt, "-wal"), ec);
        if (ec) std::filesystem::remove(sibling(file, "-wal"), ec);
    }
    std::filesystem::remove(sibling(file, "-shm"), ec);

    OpenResult fresh = OpenFile(file);
    if (!fresh.store) {
        *warning = fmt::format(
            "{}; moved it to {}, but {}; preferences will not be saved this "
            "session",
            first.error, corrupt.string(), fresh.error);
        *notice = fmt::format("Your settings and progress were damaged; a copy was kept as {}. {}",
                              corrupt.string(), notSaved);
        return std::make_unique<MemoryPreferenceStore>();
    }
    *warning = fmt::format("{}; moved it to {} and started fresh preferences", first.error,
                           corrupt.string());
    *notice = fmt::format(
        "Your settings and progress were damaged; a copy was kept as {}. The "
        "game goes on from default settings.",
        corrupt.string());
    return std::move(fresh.store);
}

}  // namespace engine
