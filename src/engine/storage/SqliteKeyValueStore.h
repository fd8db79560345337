#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/MemoryKeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The store kept in one SQLite file (schema at the top of SqliteKeyValueStore.cpp). Every row is
// read into memory when the file is opened; only Save() writes. Main thread only.
class SqliteKeyValueStore final : public MemoryKeyValueStore {
public:
    enum class OpenFailure {
        None,
        // Not a database, a schema we cannot use, a failed integrity check, or cannot be opened:
        // moving the file aside and starting afresh is the way out.
        Unusable,
        // Another connection holds a lock: the file may be fine, so it must not be moved.
        Busy,
    };
    struct OpenResult {
        std::unique_ptr<SqliteKeyValueStore> store;  // null on failure
        OpenFailure failure = OpenFailure::None;
        std::string reason;  // SQLite's message on failure
    };

    enum class Access {
        // Opens or creates the file (its folder must exist) and makes it a store.
        ReadWrite,
        // Reads an existing store and leaves every file as it was: nothing is created (not even
        // SQLite's -wal and -shm), moved, written or checkpointed. Save() then fails.
        Inspect,
    };

    // Logs only rows it has to skip; what a failure means is up to the caller.
    static OpenResult Open(const std::filesystem::path& path, Access access = Access::ReadWrite);

    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The file could only be opened for reading (no write permission): every Save() fails.
    bool readOnly() const { return readOnly_; }

private:
    struct ConnectionCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    SqliteKeyValueStore(std::filesystem::path path, EntryMap saved)
        : MemoryKeyValueStore(std::move(saved)), path_(std::move(path)) {}

    bool Flush() override;
    // One transaction; on false `error` holds SQLite's message and the transaction may be open.
    bool WriteChanges(std::string& error);
    // Steps a statement that returns no rows, then resets it for the next use.
    bool StepDone(sqlite3_stmt* stmt, std::string& error);

    std::filesystem::path path_;
    bool readOnly_ = false;
    // Statements are declared after the connection so they are finalized first.
    Connection db_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    Statement upsert_;
    Statement delete_;
    Statement wipe_;
};

}  // namespace engine
