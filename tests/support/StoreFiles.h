#pragma once

// Files for store tests: a temporary folder, raw bytes, a second SQLite connection, and a table
// of files that are not usable stores.

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/storage/KeyValueStore.h"

namespace storefiles {

namespace fs = std::filesystem;
using engine::KeyValueStore;

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "skystrike-kv-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        if (!made) ADD_FAILURE() << "mkdtemp failed";
        path_ = made ? made : "";
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

inline std::string ReadBytes(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) return {};
    std::string bytes(size, '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// "k3" and the like; appended, since g++ 12 at -O2 warns falsely (-Wrestrict) on "literal" + std::string&&.
inline std::string Numbered(std::string prefix, int i) {
    prefix += std::to_string(i);
    return prefix;
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A second connection to the file, as another program (or a hand edit) would have.
class RawDb {
public:
    explicit RawDb(const fs::path& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(db_);
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error ? error : "?");
        }
        sqlite3_free(error);
    }
    // First column of the first row, or none when there is no row or it is NULL.
    std::optional<std::string> Query(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        std::optional<std::string> out;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return out;
        }
        if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL) {
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Every file of a folder by name, with its bytes: equal snapshots mean nothing was created,
// moved, deleted or written.
inline std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        out[entry.path().filename().string()] =
            entry.is_regular_file() ? ReadBytes(entry.path()) : "<not a file>";
    }
    return out;
}

struct BadFileCase {
    const char* name;
    // Writes the bad file (and maybe companions) at `path`.
    std::function<void(const fs::path& path)> make;
};

inline void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

inline const BadFileCase kBadFiles[] = {
    {"Garbage",
     [](const fs::path& path) {
         std::string bytes;
         for (int i = 0; bytes.size() < 8192; ++i)
             bytes += "not a save file " + std::to_string(i * 7919 % 1000);
         WriteBytes(path, bytes);
         fs::path wal = path;
         wal += "-wal";
         WriteBytes(wal, "garbage log beside it");
     }},
    {"ForeignTable",
     [](const fs::path& path) {
         RawDb raw(path);
         raw.Exec("CREATE TABLE kv (a, b); INSERT INTO kv VALUES (1, 2)");
     }},
    {"TableWithoutUniqueKey",
     [](const fs::path& path) {
         RawDb raw(path);
         raw.Exec("CREATE TABLE kv (key TEXT, kind INTEGER, text_value TEXT, int_value INTEGER)");
         raw.Exec("INSERT INTO kv VALUES ('a', 1, NULL, 1)");
     }},
    {"DamagedPage",
     [](const fs::path& path) {
         {
             auto store = KeyValueStore::OpenFile(path);
             for (int i = 0; i < 50; ++i) store->SetString(Numbered("key", i), std::string(100, 'v'));
             store->Save();
         }
         // Page 2 is the table's root; break its header.
         std::string bytes = ReadBytes(path);
         ASSERT_GT(bytes.size(), 8192u);
         for (size_t i = 4096; i < 4096 + 16; ++i) bytes[i] = '\xff';
         WriteBytes(path, bytes);
     }},
};

}  // namespace storefiles
