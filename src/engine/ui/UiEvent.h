#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks raised by a UI widget (Button::onClick, Slider::onValueChanged, ...).
// Listeners run in the order they were added, synchronously inside Invoke. Invoke walks a
// snapshot: a listener added during an Invoke is first called by the next one, and a listener
// removed during an Invoke is not called after its removal.
//
// Identity: AddListener returns an id for RemoveListener(id); listeners added as owner + member
// function can also be removed by the same pair (every matching entry goes).
template <class... Args>
class UiEvent {
public:
    using Callback = std::function<void(Args...)>;
    using ListenerId = uint64_t;  // 0 is never handed out

    UiEvent() = default;
    // A widget's event belongs to the widget: copies start without listeners.
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    ListenerId AddListener(Callback callback) { return Add(std::move(callback), nullptr, {}); }

    template <class T>
    ListenerId AddListener(T* owner, void (T::*method)(Args...)) {
        return Add([owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); }, owner,
                   MethodKey(method));
    }

    void RemoveListener(ListenerId id) {
        RemoveIf([id](const Entry& e) { return e.id == id; });
    }

    template <class T>
    void RemoveListener(T* owner, void (T::*method)(Args...)) {
        const auto key = MethodKey(method);
        RemoveIf([owner, &key](const Entry& e) { return e.owner == owner && e.method == key; });
    }

    void RemoveAllListeners() {
        for (auto& e : entries_) e->alive = false;
        entries_.clear();
    }

    void Invoke(Args... args) {
        if (entries_.empty()) return;
        const auto snapshot = entries_;
        for (const auto& e : snapshot) {
            if (e->alive) e->callback(args...);
        }
    }

    size_t listenerCount() const { return entries_.size(); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        ListenerId id = 0;
        const void* owner = nullptr;
        Key method{};
        Callback callback;
        bool alive = true;
    };

    template <class M>
    static Key MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(Key), "member function pointer larger than expected");
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    ListenerId Add(Callback callback, const void* owner, Key method) {
        auto e = std::make_shared<Entry>();
        e->id = nextId_++;
        e->owner = owner;
        e->method = method;
        e->callback = std::move(callback);
        entries_.push_back(e);
        return e->id;
    }

    template <class Pred>
    void RemoveIf(Pred pred) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (pred(**it)) {
                (*it)->alive = false;
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerId nextId_ = 1;
};

}  // namespace engine
