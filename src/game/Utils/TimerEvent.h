#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace game {

// One event of a Timer: a list of parameterless listeners. Unlike a signal, adding the same
// listener twice makes it run twice, and a removal takes away one copy. Raise walks the
// listeners present when it starts; one removed (or cleared) during it is not called after.
class TimerEvent {
public:
    using Callback = std::function<void()>;

    template <class Owner>
    void Add(Owner* owner, void (Owner::*method)()) {
        Entry entry;
        entry.owner = owner;
        entry.ownerType = &typeid(Owner);
        StoreMethod(entry, method);
        entry.callback = std::make_shared<const Callback>([owner, method] { (owner->*method)(); });
        entries_.push_back(std::move(entry));
        ++alive_;
    }
    // Removes the earliest copy of this owner's method; nothing when it is not attached.
    template <class Owner>
    void Remove(Owner* owner, void (Owner::*method)()) {
        Entry key;
        key.owner = owner;
        StoreMethod(key, method);
        for (Entry& entry : entries_) {
            if (entry.alive && entry.owner == key.owner &&
                std::memcmp(entry.method, key.method, sizeof(entry.method)) == 0) {
                Kill(entry);
                return;
            }
        }
    }

    // Whether a member listener of any object of class Owner is attached.
    template <class Owner>
    bool HasListenerOf() const {
        for (const Entry& entry : entries_) {
            if (entry.alive && entry.ownerType && *entry.ownerType == typeid(Owner)) return true;
        }
        return false;
    }

    // For listeners that are not members; returns a token for RemoveToken.
    uint64_t Add(Callback callback);
    void RemoveToken(uint64_t token);

    void Clear();
    void Raise();
    size_t listenerCount() const { return alive_; }

private:
    struct Entry {
        const void* owner = nullptr;
        // Null for listeners that are not members.
        const std::type_info* ownerType = nullptr;
        unsigned char method[2 * sizeof(void*)] = {};
        uint64_t token = 0;
        std::shared_ptr<const Callback> callback;
        bool alive = true;
    };

    template <class M>
    static void StoreMethod(Entry& entry, M method) {
        static_assert(sizeof(M) <= sizeof(entry.method), "member pointer larger than expected");
        std::memcpy(entry.method, &method, sizeof(M));
    }
    void Kill(Entry& entry);

    std::vector<Entry> entries_;
    size_t alive_ = 0;
    uint64_t nextToken_ = 1;
    int depth_ = 0;
    bool hasDead_ = false;
};

}  // namespace game
