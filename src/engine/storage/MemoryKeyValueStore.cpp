/*
 * Keeps the current view in one sorted map and, beside it, a record of what the next save must
 * write: the touched keys and whether a wipe comes before them. Reads consult just the map, while
 * setters and deletes update both. Save() passes through Flush(), which reads that record, and
 * clears it after success, so a failed write is retried whole.
 */
#include "engine/storage/MemoryKeyValueStore.h"

namespace engine {

bool MemoryKeyValueStore::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

std::string MemoryKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::string(defaultValue);
    const auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : std::string(defaultValue);
}

int32_t MemoryKeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const auto* number = std::get_if<int32_t>(&it->second);
    return number ? *number : defaultValue;
}

void MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
    // The kind is named because a string_view does not convert to std::string implicitly.
    Put(key, Value(std::in_place_type<std::string>, value));
}

void MemoryKeyValueStore::SetInt(std::string_view key, int32_t value) {
    Put(key, Value(value));
}

void MemoryKeyValueStore::Put(std::string_view key, Value value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    // Only the key is noted: setting "a" to 1 and then 2 before a save writes one row, holding 2.
    changedKeys_.emplace(key);
}

void MemoryKeyValueStore::DeleteKey(std::string_view key) {
    auto it = entries_.find(key);
    if (it != entries_.end()) entries_.erase(it);
    // Recorded even when absent here: the file may hold a row the loader skipped.
    changedKeys_.emplace(key);
}

void MemoryKeyValueStore::DeleteAll() {
    entries_.clear();
    // The wipe covers earlier changes: set "a", DeleteAll, set "b" leaves the wipe plus "b".
    changedKeys_.clear();
    wipePending_ = true;
}

std::vector<KeyValueStore::Entry> MemoryKeyValueStore::Entries() const {
    std::vector<Entry> out;
    out.reserve(entries_.size());
    for (const auto& [key, value] : entries_) {
        Entry& e = out.emplace_back();
        e.key = key;
        if (const auto* number = std::get_if<int32_t>(&value)) {
            e.isInt = true;
            e.intValue = *number;
        } else {
            e.text = std::get<std::string>(value);
        }
    }
    return out;
}

bool MemoryKeyValueStore::Save() {
    // A DeleteAll alone leaves no changed keys, so the wipe flag must be tested too.
    if (!wipePending_ && changedKeys_.empty()) return true;
    if (!Flush()) return false;
    changedKeys_.clear();
    wipePending_ = false;
    return true;
}

}  // namespace engine
