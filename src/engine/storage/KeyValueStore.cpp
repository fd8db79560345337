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

// The name a bad file is moved to: "<name>.corrupt-<UTC time>", with "-2", "-3"... when taken.
fs::path AsideName(const fs::path& path) {
    const std::string stamp = ".corrupt-" + UtcStamp();
    fs::path target = WithSuffix(path, stamp);
    // Two bad files within one second must not overwrite each other.
    auto taken = [](const fs::path& name) {
        if (Exists(name)) return true;
        for (const char* suffix : kCompanionSuffixes) {
            if (Exists(WithSuffix(name, suffix))) return true;
        }
        return false;
    };
    for (int n = 2; taken(target); ++n) target = WithSuffix(path, stamp + "-" + std::to_string(n));
    return target;
}

// Renames the companions that exist to `target` + their suffix. False with `error` set.
bool MoveCompanions(const fs::path& path, const fs::path& target, std::string& error) {
    std::error_code ec;
    for (const char* suffix : kCompanionSuffixes) {
        fs::path companion = WithSuffix(path, suffix);
        if (!Exists(companion)) continue;
        fs::rename(companion, WithSuffix(target, suffix), ec);
        if (ec) {
            error = "cannot rename " + Quoted(companion) + ": " + ec.message();
            return false;
        }
    }
    return true;
}

// Renames the file and its companions to "<name>.corrupt-<UTC time>[-wal|-shm|-journal]", so the
// copy still opens with the sqlite3 client. The companions go first: a file found without its
// -wal is a new store to SQLite, which deletes the log, newest commits and all. Returns the new
// name, or empty with `error` set.
fs::path MoveAside(const fs::path& path, std::string& error) {
    const fs::path target = AsideName(path);
    if (!MoveCompanions(path, target, error)) return {};
    std::error_code ec;
    if (Exists(path)) {
        fs::rename(path, target, ec);
        if (ec) {
            error = "cannot rename it: " + ec.message();
            return {};
        }
    }
    SyncFolder(path.parent_path());
    return target;
}

// The newest "<name>.corrupt-<stamp>[-n]" copy in the folder, when it has no -wal of its own.
fs::path NewestCopyWithoutLog(const fs::path& path) {
    const std::string prefix = path.filename().string() + ".corrupt-";
    std::error_code ec;
    fs::path newest;
    std::pair<std::string, int> newestKey;
    for (const auto& entry :
         fs::directory_iterator(path.parent_path().empty() ? "." : path.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        // "YYYYMMDDTHHMMSSZ", then an optional "-n" of a second copy within that second.
        const std::string rest = name.substr(prefix.size());
        if (rest.size() < 16 || rest[15] != 'Z') continue;
        int n = 1;
        if (rest.size() > 16) {
            if (rest[16] != '-' || rest.size() == 17 ||
                rest.find_first_not_of("0123456789", 17) != std::string::npos || rest.size() > 26) {
                continue;  // a companion, or not one of ours
            }
            n = std::stoi(rest.substr(17));
        }
        std::pair<std::string, int> key{rest.substr(0, 16), n};
        if (newest.empty() || key > newestKey) {
            newest = path.parent_path() / name;
            newestKey = key;
        }
    }
    if (newest.empty() || Exists(WithSuffix(newest, "-wal"))) return {};
    return newest;
}

// A -wal beside a missing or empty file is deleted by SQLite when it opens the file. Such a log
// is what an earlier move aside left behind when it was cut short after the file: it goes
// beside that copy, or to a copy name of its own. Logs what it did; false when it could not.
bool RescueOrphanedLog(const fs::path& path) {
    const fs::path wal = WithSuffix(path, "-wal");
    std::error_code ec;
    const auto walSize = fs::file_size(wal, ec);
    if (ec || walSize == 0) return true;
    const auto size = fs::file_size(path, ec);
    if (!ec && size > 0) return true;

    fs::path target = NewestCopyWithoutLog(path);
    if (target.empty()) target = AsideName(path);
    std::string error;
    if (!MoveCompanions(path, target, error)) {
        Log::Error("KeyValueStore: " + Quoted(wal) +
                   " has no database beside it and could not be moved aside (" + error + ")");
        return false;
    }
    SyncFolder(path.parent_path());
    Log::Error("KeyValueStore: " + Quoted(wal) + " has no database beside it; moved it to " +
               Quoted(WithSuffix(target, "-wal")) + " for support");
    return true;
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
#if defined(__EMSCRIPTEN__)
    // The page mounts the browser's persistent storage here before the game starts.
    return fs::path("/save") / "skystrike.db";
#else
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
#endif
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

    if (!RescueOrphanedLog(path)) {
        return MemoryFallback("the log beside " + Quoted(path) + " would be lost if the store were opened");
    }

    auto opened = SqliteKeyValueStore::Open(path);
    if (opened.store) {
        if (opened.store->readOnly()) {
            Log::Warning(
                "KeyValueStore: " + Quoted(path) +
                " can only be read (no write permission); progress will not be kept: every save fails "
                "until the file is writable again");
        }
        return std::move(opened.store);
    }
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

std::unique_ptr<KeyValueStore> KeyValueStore::OpenReadOnly(const std::filesystem::path& path,
                                                           std::string& error) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (!fs::exists(status)) {
        error = "no store at " + Quoted(path);
        return nullptr;
    }
    if (!fs::is_regular_file(status)) {
        error = Quoted(path) + " is not a file";
        return nullptr;
    }
    auto opened = SqliteKeyValueStore::Open(path, SqliteKeyValueStore::Access::Inspect);
    if (!opened.store) {
        error = opened.failure == SqliteKeyValueStore::OpenFailure::Busy
                    ? Quoted(path) + " is locked by another program (" + opened.reason + ")"
                    : Quoted(path) + " is not a readable store (" + opened.reason + ")";
        return nullptr;
    }
    return std::move(opened.store);
}

}  // namespace engine
