// The save file is one SQLite database with one table:
//
//   CREATE TABLE IF NOT EXISTS kv (
//       key        TEXT PRIMARY KEY NOT NULL,
//       kind       INTEGER NOT NULL,   -- 0 string (in text_value), 1 integer (in int_value)
//       text_value TEXT,               -- NULL unless kind = 0
//       int_value  INTEGER             -- NULL unless kind = 1; a 32-bit value
//   );
//   PRAGMA journal_mode = WAL (DELETE in a browser);  PRAGMA synchronous = FULL;
//
// Each Save() is one BEGIN IMMEDIATE ... COMMIT holding every change since the last save (a
// DeleteAll becomes DELETE FROM kv at its start). Keys and texts are stored as the UTF-8 bytes
// they were given. Inspect with
//   sqlite3 save.db "SELECT key, kind, text_value, int_value FROM kv"
// A row whose kind does not match its value columns (a hand edit) is skipped with a warning and
// left alone until the key is set or deleted again.

#include "engine/storage/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <cctype>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/BrowserPersistence.h"

namespace engine {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "text_value TEXT, int_value INTEGER)";
constexpr const char* kUpsert =
    "INSERT INTO kv (key, kind, text_value, int_value) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, text_value = excluded.text_value, "
    "int_value = excluded.int_value";
constexpr const char* kSelectAll = "SELECT key, kind, text_value, int_value FROM kv";
#if defined(__EMSCRIPTEN__)
// The page's file system has no shared memory for a write-ahead log: a rollback journal, deleted
// after each commit, keeps a save all-or-nothing there too.
constexpr const char* kJournalPragma = "PRAGMA journal_mode=DELETE";
constexpr const char* kJournalMode = "DELETE";
constexpr const char* kJournalModeName = "delete";
#else
constexpr const char* kJournalPragma = "PRAGMA journal_mode=WAL";
constexpr const char* kJournalMode = "WAL";
constexpr const char* kJournalModeName = "wal";
#endif

constexpr sqlite3_int64 kKindString = 0;
constexpr sqlite3_int64 kKindInt = 1;

// Long enough to ride out another connection's checkpoint, short enough not to freeze a frame for long.
constexpr int kBusyTimeoutMs = 1000;

SqliteKeyValueStore::OpenFailure Classify(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? SqliteKeyValueStore::OpenFailure::Busy
                                                              : SqliteKeyValueStore::OpenFailure::Unusable;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

// Runs fixed SQL (never built from data) to the end; the first column of the first row goes to
// `firstValue`. Returns SQLITE_OK or the failing code, with SQLite's message in `error`.
int Run(sqlite3* db, const char* sql, std::string& error, std::string* firstValue = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return rc;
    }
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstValue) *firstValue = ColumnText(stmt, 0);
        first = false;
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // SQLITE_STATIC: the text outlives the step that uses it.
    sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    std::filesystem::path out = path;
    out += suffix;
    return out;
}

// "file:///abs/path" with every byte but [A-Za-z0-9/._~-] percent-encoded, so that no name given
// on the command line ("x.db?mode=memory", "file:x") can pass SQLite options.
std::string FileUri(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (ec) absolute = path;
    std::string uri = "file://";
    constexpr char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : absolute.native()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '~' || c == '-') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri;
}

}  // namespace

void SqliteKeyValueStore::ConnectionCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqliteKeyValueStore::StatementFinalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

SqliteKeyValueStore::~SqliteKeyValueStore() = default;

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::Open(const std::filesystem::path& path, Access access) {
    const bool inspect = access == Access::Inspect;
    std::string uri = FileUri(path);
    if (inspect) {
        // A read-only connection would still create -wal and -shm beside the file, and SQLite
        // cannot read a log without its index unless it may create one.
        std::error_code ec;
        const auto walSize = std::filesystem::file_size(WithSuffix(path, "-wal"), ec);
        const bool walHoldsCommits = !ec && walSize > 0;
        if (!walHoldsCommits) {
            // Nothing beside the file: all of the store is in it.
            uri += "?mode=ro&immutable=1";
        } else if (std::filesystem::exists(WithSuffix(path, "-shm"), ec)) {
            uri += "?mode=ro&readonly_shm=1";
        } else {
            return OpenResult{nullptr, OpenFailure::Unusable,
                              "its log \"" + WithSuffix(path, "-wal").string() +
                                  "\" has no index (-shm) beside it, and reading it would create one; start "
                                  "the game once to fold the log into the file"};
        }
    }
    const int flags =
        SQLITE_OPEN_URI | (inspect ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &raw, flags, nullptr);
    Connection db(raw);
    auto fail = [raw](int code, std::string reason) {
        // Closing would otherwise checkpoint the log into the file, or delete a log it cannot
        // read, and the copy moved aside would no longer be what was found.
        if (raw) sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return OpenResult{nullptr, Classify(code), std::move(reason)};
    };
    if (rc != SQLITE_OK) return fail(rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    if (inspect) sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite falls back to reading when the file denies writing; saves would then all fail.
    const bool readOnly = inspect || sqlite3_db_readonly(raw, "main") == 1;

    // Check before anything writes, so a file that gets moved aside keeps its bytes. This is also
    // the first read of the header: a file that is not a database fails here.
    std::string error;
    std::string value;
    if ((rc = Run(raw, "PRAGMA integrity_check", error, &value)) != SQLITE_OK) return fail(rc, error);
    if (value != "ok") return fail(SQLITE_CORRUPT, "integrity check failed: " + value);

    // Creating the table is a no-op on an existing file; the two statements below only prepare
    // against a table we can use (ON CONFLICT(key) needs `key` to be unique), so a foreign table
    // named kv is refused before anything is written.
    if (!readOnly && (rc = Run(raw, kCreateTable, error)) != SQLITE_OK) return fail(rc, error);
    auto prepare = [raw](const char* sql, Statement& out) {
        sqlite3_stmt* stmt = nullptr;
        int code = sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        out.reset(stmt);
        return code;
    };
    Statement select;
    Statement upsert;
    if ((rc = prepare(kSelectAll, select)) != SQLITE_OK) return fail(rc, sqlite3_errmsg(raw));
    if ((rc = prepare(kUpsert, upsert)) != SQLITE_OK) return fail(rc, sqlite3_errmsg(raw));

    // A file that cannot be written is read as it is; it is not moved aside for its journal mode.
    if (!readOnly) {
        if ((rc = Run(raw, kJournalPragma, error, &value)) != SQLITE_OK)
            return fail(rc, error);
        if (value != kJournalModeName)
            return fail(SQLITE_ERROR, std::string("cannot use journal mode ") + kJournalMode +
                                          " (journal mode stays " + value + ")");
        if ((rc = Run(raw, "PRAGMA synchronous=FULL", error)) != SQLITE_OK) return fail(rc, error);
    }

    EntryMap saved;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = ColumnText(select.get(), 0);
        sqlite3_int64 kind = sqlite3_column_int64(select.get(), 1);
        if (kind == kKindString && sqlite3_column_type(select.get(), 2) != SQLITE_NULL) {
            saved.insert_or_assign(std::move(key), Value(ColumnText(select.get(), 2)));
            continue;
        }
        if (kind == kKindInt && sqlite3_column_type(select.get(), 3) == SQLITE_INTEGER) {
            sqlite3_int64 number = sqlite3_column_int64(select.get(), 3);
            if (number >= std::numeric_limits<int32_t>::min() &&
                number <= std::numeric_limits<int32_t>::max()) {
                saved.insert_or_assign(std::move(key), Value(static_cast<int32_t>(number)));
                continue;
            }
        }
        Log::Warning("KeyValueStore: \"" + path.string() + "\": row \"" + key + "\" (kind " +
                     std::to_string(kind) +
                     ") has no usable value; it is ignored until the key is set or deleted again");
    }
    if (rc != SQLITE_DONE) return fail(rc, sqlite3_errmsg(raw));
    select.reset();

    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(path, std::move(saved)));
    store->readOnly_ = readOnly;
    store->db_ = std::move(db);
    store->upsert_ = std::move(upsert);
    const std::pair<const char*, Statement*> statements[] = {
        {"BEGIN IMMEDIATE", &store->begin_}, {"COMMIT", &store->commit_},
        {"ROLLBACK", &store->rollback_},     {"DELETE FROM kv WHERE key = ?1", &store->delete_},
        {"DELETE FROM kv", &store->wipe_},
    };
    for (const auto& [sql, statement] : statements) {
        if ((rc = prepare(sql, *statement)) != SQLITE_OK) return fail(rc, sqlite3_errmsg(raw));
    }
    return OpenResult{std::move(store), OpenFailure::None, {}};
}

bool SqliteKeyValueStore::StepDone(sqlite3_stmt* stmt, std::string& error) {
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_.get());
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

bool SqliteKeyValueStore::WriteChanges(std::string& error) {
    // A transaction left open by a failed rollback would make BEGIN fail for good.
    if (!sqlite3_get_autocommit(db_.get()) && !StepDone(rollback_.get(), error)) return false;
    if (!StepDone(begin_.get(), error)) return false;
    if (wipePending() && !StepDone(wipe_.get(), error)) return false;
    for (const std::string& key : changedKeys()) {
        auto it = entries().find(key);
        sqlite3_stmt* stmt = nullptr;
        if (it == entries().end()) {
            stmt = delete_.get();
            BindText(stmt, 1, key);
        } else {
            stmt = upsert_.get();
            BindText(stmt, 1, key);
            if (const auto* text = std::get_if<std::string>(&it->second)) {
                sqlite3_bind_int64(stmt, 2, kKindString);
                BindText(stmt, 3, *text);
                sqlite3_bind_null(stmt, 4);
            } else {
                sqlite3_bind_int64(stmt, 2, kKindInt);
                sqlite3_bind_null(stmt, 3);
                sqlite3_bind_int64(stmt, 4, std::get<int32_t>(it->second));
            }
        }
        if (!StepDone(stmt, error)) return false;
    }
    return StepDone(commit_.get(), error);
}

bool SqliteKeyValueStore::Flush() {
    std::string error;
    if (WriteChanges(error)) {
        // In a page the file lives in memory until the browser's storage has a copy.
        PersistBrowserStorage();
        return true;
    }
    if (!sqlite3_get_autocommit(db_.get())) {
        std::string rollbackError;
        StepDone(rollback_.get(), rollbackError);
    }
    Log::Error("KeyValueStore: could not save \"" + path_.string() + "\": " + error +
               "; the changes are kept in memory and the next save tries again");
    return false;
}

}  // namespace engine
