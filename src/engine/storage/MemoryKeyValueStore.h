#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/storage/KeyValueStore.h"

namespace engine {

// The in-memory view every store works on, with the record of what changed since the last save.
// On its own it is the store behind KeyValueStore::InMemory(): Save() forgets the changes and
// returns true. A file-backed store overrides Flush() to write them. Main thread only.
class MemoryKeyValueStore : public KeyValueStore {
public:
    using Value = std::variant<std::string, int32_t>;
    using EntryMap = std::map<std::string, Value, std::less<>>;
    using KeySet = std::set<std::string, std::less<>>;

    MemoryKeyValueStore() = default;
    // Starts from entries that are already saved (nothing is dirty).
    explicit MemoryKeyValueStore(EntryMap saved) : entries_(std::move(saved)) {}

    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int32_t value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<Entry> Entries() const override;
    bool Save() final;

protected:
    // Writes the changes since the last successful save as one unit. The changes are forgotten
    // only when this returns true.
    virtual bool Flush() { return true; }

    const EntryMap& entries() const { return entries_; }
    // Keys set or deleted since the last save; when wipePending(), since the DeleteAll.
    const KeySet& changedKeys() const { return changedKeys_; }
    // DeleteAll ran since the last save: everything saved before must go.
    bool wipePending() const { return wipePending_; }

private:
    void Put(std::string_view key, Value value);

    EntryMap entries_;
    KeySet changedKeys_;
    bool wipePending_ = false;
};

}  // namespace engine
