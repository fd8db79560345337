#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The player's persistent key-value store of strings and 32-bit integers.
//
// Set/Delete change the in-memory view at once; Save() writes everything changed since the last
// save in one SQLite transaction and returns once it is durable (WAL, synchronous=FULL). A crash
// before Save() loses only the unsaved changes; a crash during Save() leaves the previous state.
// A key holds either a string or an integer; setting one kind replaces the other. Keys and
// strings are any UTF-8 text (stored as the bytes given, NUL included). Main thread only.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // Opens (or creates) the store file, creating its folder when missing. A file that is corrupt
    // or unreadable is reported once in the log, moved aside as "<name>.corrupt-<UTC time
    // YYYYMMDDTHHMMSSZ>" (its -wal/-shm first, then the file) and replaced by an empty store. A
    // -wal left without its file (a move cut short) is moved beside the copy it belongs to, never
    // deleted. A file without write permission is read, with one warning that nothing will be kept.
    // When no file can be used at that path (folder not writable, file locked by another program)
    // the error is logged and the store lives in memory only. Never null, never throws.
    static std::unique_ptr<KeyValueStore> OpenFile(const std::filesystem::path& path);
    // Reads an existing store for inspection and leaves every file exactly as it was: nothing is
    // created, moved or written, and Save() of a changed view fails. Null with `error` set when
    // the file is missing or is not a store. Logs nothing but rows it has to skip.
    static std::unique_ptr<KeyValueStore> OpenReadOnly(const std::filesystem::path& path, std::string& error);
    // A store that lives only as long as the object (tests, --store :memory:); Save() returns true.
    static std::unique_ptr<KeyValueStore> InMemory();
    // "<user data folder>/skystrike/save.db" ($XDG_DATA_HOME or ~/.local/share).
    static std::filesystem::path DefaultPath();

    // One stored value, for listings (the store tool's dump).
    struct Entry {
        std::string key;
        bool isInt = false;
        int32_t intValue = 0;  // when isInt
        std::string text;      // when !isInt
    };

    virtual bool HasKey(std::string_view key) const = 0;
    // The default when the key is absent or holds the other kind (GetString on an int key gives
    // defaultValue, and GetInt on a string key too).
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Every entry of the current view (saved or not), sorted by key bytes.
    virtual std::vector<Entry> Entries() const = 0;
    // Flushes; false (and an error in the log) when the write failed. The in-memory view keeps
    // the changes and the next Save() tries again. Nothing reaches the file outside Save(); a
    // store destroyed with unsaved changes drops them.
    virtual bool Save() = 0;
};

}  // namespace engine
