#include "engine/storage/KeyValueStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// SQLite's companions of a database file; a stale one beside a fresh file would be replayed into it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

std::string Quoted(const fs::path& path) {
    // Built by appending: g++ 12 at -O2 warns falsely (-Wrestrict) on "literal" + std::string&&.
    std::string out(1, '"');
    out += path.native();
    out += '"';
    return out;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path out = path;
    out += suffix;
    return out;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return buf;
}

// Makes the renames in a folder survive a power cut.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Renames the file and its companions to "<name>.corrupt-<UTC time>[-wal|-shm|-journal]", so the
// copy still opens with the sqlite3 client. Returns the new name, or empty with `error` set.
fs::path MoveAside(const fs::path& path, std::string& error) {
    fs::path target = WithSuffix(path, ".corrupt-" + UtcStamp());
    // Two bad files within one second must not overwrite each other.
    for (int n = 2; Exists(target); ++n)
        target = WithSuffix(path, ".corrupt-" + UtcStamp() + "-" + std::to_string(n));

    std::error_code ec;
    if (Exists(path)) {
        fs::rename(path, target, ec);
        if (ec) {
            error = "cannot rename it: " + ec.message();
            return {};
        }
    }
    for (const char* suffix : kCompanionSuffixes) {
        fs::path companion = WithSuffix(path, suffix);
        if (!Exists(companion)) continue;
        fs::rename(companion, WithSuffix(target, suffix), ec);
        if (ec) {
            error = "cannot rename " + Quoted(companion) + ": " + ec.message();
            return {};
        }
    }
    SyncFolder(path.parent_path());
    return target;
}

std::unique_ptr<KeyValueStore> MemoryFallback(const std::string& problem) {
    Log::Error("KeyValueStore: " + problem +
               "; progress is kept in memory only and will be lost when the game exits");
    return KeyValueStore::InMemory();
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
    return std::make_unique<MemoryKeyValueStore>();
}

std::filesystem::path KeyValueStore::DefaultPath() {
    fs::path base;
    // XDG says a relative value is to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* user = getpwuid(getuid());
            home = user ? user->pw_dir : nullptr;
        }
        // With no home at all the save lands beside the working folder rather than nowhere.
        if (home && *home) base = fs::path(home) / ".local" / "share";
    }
    return base / "skystrike" / "save.db";
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenFile(const std::filesystem::path& path) {
    std::error_code ec;
    const fs::path folder = path.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) {
            return MemoryFallback("cannot create the folder " + Quoted(folder) + " for " + Quoted(path) +
                                  ": " + ec.message());
        }
    }

    auto opened = SqliteKeyValueStore::Open(path);
    if (opened.store) return std::move(opened.store);
    if (opened.failure == SqliteKeyValueStore::OpenFailure::Busy) {
        return MemoryFallback(Quoted(path) + " is locked by another program (" + opened.reason +
                              "); close it and restart the game");
    }
    bool anything = Exists(path);
    for (const char* suffix : kCompanionSuffixes) anything = anything || Exists(WithSuffix(path, suffix));
    if (!anything) return MemoryFallback("cannot create " + Quoted(path) + ": " + opened.reason);

    std::string moveError;
    fs::path moved = MoveAside(path, moveError);
    if (moved.empty()) {
        return MemoryFallback(Quoted(path) + " cannot be read (" + opened.reason +
                              ") and could not be moved aside (" + moveError + ")");
    }
    auto fresh = SqliteKeyValueStore::Open(path);
    if (!fresh.store) {
        return MemoryFallback(Quoted(path) + " cannot be read (" + opened.reason + "); moved it to " +
                              Quoted(moved) + " but a new store cannot be created there (" + fresh.reason +
                              ")");
    }
    Log::Error("KeyValueStore: " + Quoted(path) + " cannot be read (" + opened.reason + "); moved it to " +
               Quoted(moved) + " and started with an empty store");
    return std::move(fresh.store);
}

}  // namespace engine
