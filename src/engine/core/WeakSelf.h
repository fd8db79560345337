#pragma once

#include <memory>
#include <utility>

namespace engine {

// The weak side of a WeakSelf: reads expired once its owner is gone. Cheap to copy; keep it in
// callbacks, delayed calls and routines that capture `this` of something that is not an engine
// object (services, SDKs). Engine objects use Handle<T> instead. Main thread only, like the
// owners it watches.
class LifeGuard {
public:
    LifeGuard() = default;

    // True once the owner was destroyed, and for a guard that never had one.
    bool expired() const { return token_.expired(); }
    explicit operator bool() const { return !expired(); }

private:
    friend class WeakSelf;
    explicit LifeGuard(std::weak_ptr<const void> token) : token_(std::move(token)) {}
    std::weak_ptr<const void> token_;
};

// A liveness token an object owns as a member: every guard it hands out expires when the member
// is destroyed, right after the owner's destructor body. Declare it last, so it goes before the
// other members: a callback that one of them fires while dying finds the guard expired.
//
//     engine::WeakSelf life_;
//     sdk.Show(life_.Wrap([this](bool shown) { OnClosed(shown); }));   // nothing after ~Owner
//
// Neither copyable nor movable: guards stand for this very object, and captured `this`
// pointers would not follow a move.
class WeakSelf {
public:
    WeakSelf() = default;
    WeakSelf(const WeakSelf&) = delete;
    WeakSelf& operator=(const WeakSelf&) = delete;

    LifeGuard Guard() const { return LifeGuard(token_); }

    // `callback` wrapped so that, once the owner is gone, a call does nothing (and returns
    // nothing: the wrapper's result is void). Arguments are passed through.
    template <class F>
    auto Wrap(F callback) const {
        return [guard = Guard(), callback = std::move(callback)](auto&&... args) mutable {
            if (guard.expired()) return;
            callback(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<const char> token_ = std::make_shared<const char>('\0');
};

}  // namespace engine
