/*
 * Keeps listeners in call order and lets them add, remove or clear while a raise is running.
 * depth_ counts nested raises: above 0, removal only marks an entry dead, and the outermost Raise
 * erases the dead ones at its end.
 */
#include "game/Utils/TimerEvent.h"

#include <algorithm>

namespace game {

uint64_t TimerEvent::Add(Callback callback) {
    Entry entry;
    entry.token = nextToken_++;
    entry.callback = std::make_shared<const Callback>(std::move(callback));
    const uint64_t token = entry.token;
    entries_.push_back(std::move(entry));
    ++alive_;
    return token;
}

void TimerEvent::RemoveToken(uint64_t token) {
    for (Entry& entry : entries_) {
        if (entry.alive && entry.token == token) {
            Kill(entry);
            return;
        }
    }
}

void TimerEvent::Kill(Entry& entry) {
    entry.alive = false;
    --alive_;
    // Erasing now would shift the indexes that a running Raise walks by.
    if (depth_ > 0) {
        hasDead_ = true;
        return;
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.alive; }),
                   entries_.end());
}

void TimerEvent::Clear() {
    if (depth_ == 0) {
        entries_.clear();
    } else {
        for (Entry& entry : entries_) entry.alive = false;
        hasDead_ = !entries_.empty();
    }
    alive_ = 0;
}

void TimerEvent::Raise() {
    // Fixed before the loop, so listeners added during this raise wait for the next one. With A,
    // B, C where A removes B, index 1 is skipped and C still runs at index 2.
    const size_t count = entries_.size();
    ++depth_;
    for (size_t i = 0; i < count; ++i) {
        if (!entries_[i].alive) continue;
        // Held by a second owner: the listener may add listeners and so move the entries.
        std::shared_ptr<const Callback> callback = entries_[i].callback;
        if (*callback) (*callback)();
    }
    if (--depth_ == 0 && hasDead_) {
        hasDead_ = false;
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.alive; }),
                       entries_.end());
    }
}

}  // namespace game
