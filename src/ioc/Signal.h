#pragma once

#include <cassert>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "ioc/BaseSignal.h"

namespace ioc {

namespace detail {

// Payload values are passed to listeners by const reference; a reference payload stays as it is.
template <class T>
using SignalParam = std::conditional_t<std::is_reference_v<T>, T, const T&>;

// The class a member function belongs to, so that an owner given as a derived pointer and the
// same owner given as a base pointer identify the same listener.
template <class M>
struct MemberClass;
template <class R, class C, class... P>
struct MemberClass<R (C::*)(P...)> {
    using type = C;
};
template <class R, class C, class... P>
struct MemberClass<R (C::*)(P...) const> {
    using type = const C;
};
template <class R, class C, class... P>
struct MemberClass<R (C::*)(P...) noexcept> {
    using type = C;
};
template <class R, class C, class... P>
struct MemberClass<R (C::*)(P...) const noexcept> {
    using type = const C;
};

// Itanium ABI member function pointers are two words.
inline constexpr size_t kMethodBytes = 2 * sizeof(void*);

}  // namespace detail

// A typed synchronous event with zero to three payload values. Game signals are classes of their
// own: `class LoseLevelSignal : public ioc::Signal<LoseReason> {};`.
//
// Listeners:
//   AddListener(owner, &Owner::Method)    identity is owner + method: adding the same pair twice
//                                         keeps one listener; RemoveListener with a freshly
//                                         written `&Owner::Method` removes it.
//   AddListener(callable) -> token        for lambdas; RemoveListener(token).
//   AddOnce(...)                          removed just before its first call.
//   Removing a listener that is not there does nothing.
//
// Dispatch calls the listeners synchronously, in subscription order, on a snapshot: a listener
// added during a dispatch is first called by the next dispatch; one removed during a dispatch is
// not called after its removal. A dispatch from inside a listener is a full dispatch of its own
// (on the listeners present at that moment). Dispatch does not allocate; the signal must not be
// destroyed from inside its own dispatch. Main thread only.
template <class... Args>
class Signal : public BaseSignal {
    static_assert(sizeof...(Args) <= 3, "signals carry at most three payload values");

public:
    using SignalType = Signal<Args...>;
    using Handler = std::function<void(detail::SignalParam<Args>...)>;

    Signal() = default;
    ~Signal() override { assert(depth_ == 0 && "a signal was destroyed inside its own Dispatch"); }

    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method> &&
                 std::is_invocable_v<Method, Owner*, detail::SignalParam<Args>...>
    void AddListener(Owner* owner, Method method) {
        AddMember(owner, method, false);
    }
    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method> &&
                 std::is_invocable_v<Method, Owner*, detail::SignalParam<Args>...>
    void AddOnce(Owner* owner, Method method) {
        AddMember(owner, method, true);
    }
    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    void RemoveListener(Owner* owner, Method method) {
        if (Slot* slot = FindMember(MakeMemberTarget(owner, method))) Kill(*slot);
    }
    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    bool HasListener(Owner* owner, Method method) const {
        const Target target = MakeMemberTarget(owner, method);
        for (const Slot& slot : slots_) {
            if (slot.alive && !slot.handler && slot.target.SameMember(target)) return true;
        }
        return false;
    }

    ListenerToken AddListener(Handler handler) { return AddHandler(std::move(handler), false); }
    ListenerToken AddOnce(Handler handler) { return AddHandler(std::move(handler), true); }
    void RemoveListener(ListenerToken token) {
        for (Slot& slot : slots_) {
            if (slot.alive && slot.token == token.value) {
                Kill(slot);
                return;
            }
        }
    }

    void RemoveAllListeners() override {
        if (depth_ == 0) {
            slots_.clear();
        } else {
            for (Slot& slot : slots_) slot.alive = false;
            hasDeadSlots_ = !slots_.empty();
        }
        aliveCount_ = 0;
    }
    size_t listenerCount() const override { return aliveCount_; }
    bool dispatching() const override { return depth_ > 0; }

    void Dispatch(detail::SignalParam<Args>... args) {
        const size_t count = slots_.size();
        ++depth_;
        for (size_t i = 0; i < count; ++i) {
            Slot& slot = slots_[i];
            if (!slot.alive) continue;
            if (slot.once) Kill(slot);
            // A copy: the listener may add listeners and so move the slots. Handlers of dead
            // slots stay allocated until the outermost dispatch ends.
            const Target target = slot.target;
            target.invoke(target, args...);
        }
        if (--depth_ == 0 && hasDeadSlots_) Compact();
    }

private:
    struct Target;
    using Invoker = void (*)(const Target&, detail::SignalParam<Args>...);

    struct Target {
        void* owner = nullptr;
        unsigned char method[detail::kMethodBytes] = {};
        const Handler* handler = nullptr;
        Invoker invoke = nullptr;

        bool SameMember(const Target& other) const {
            return owner == other.owner && invoke == other.invoke &&
                   std::memcmp(method, other.method, sizeof(method)) == 0;
        }
    };

    struct Slot {
        Target target;
        std::unique_ptr<Handler> handler;  // owns target.handler for callable listeners
        uint64_t token = 0;
        bool once = false;
        bool alive = true;
    };

    template <class Method>
    static void InvokeMember(const Target& target, detail::SignalParam<Args>... args) {
        using Class = typename detail::MemberClass<Method>::type;
        Method method;
        std::memcpy(&method, target.method, sizeof(Method));
        (static_cast<Class*>(target.owner)->*method)(args...);
    }
    static void InvokeHandler(const Target& target, detail::SignalParam<Args>... args) { (*target.handler)(args...); }

    template <class Owner, class Method>
    static Target MakeMemberTarget(Owner* owner, Method method) {
        static_assert(sizeof(Method) <= detail::kMethodBytes, "unexpected member function pointer size");
        using Class = typename detail::MemberClass<Method>::type;
        static_assert(std::is_base_of_v<std::remove_const_t<Class>, std::remove_const_t<Owner>>,
                      "the method must belong to the owner's class or one of its bases");
        Class* asClass = owner;
        Target target;
        target.owner = const_cast<void*>(static_cast<const void*>(asClass));
        std::memcpy(target.method, &method, sizeof(Method));
        target.invoke = &InvokeMember<Method>;
        return target;
    }

    template <class Owner, class Method>
    void AddMember(Owner* owner, Method method, bool once) {
        assert(owner && "AddListener needs an owner object");
        Target target = MakeMemberTarget(owner, method);
        if (FindMember(target)) return;
        Slot& slot = slots_.emplace_back();
        slot.target = target;
        slot.token = ++lastToken_;
        slot.once = once;
        ++aliveCount_;
    }

    ListenerToken AddHandler(Handler handler, bool once) {
        assert(handler && "AddListener needs a callable");
        Slot& slot = slots_.emplace_back();
        slot.handler = std::make_unique<Handler>(std::move(handler));
        slot.target.handler = slot.handler.get();
        slot.target.invoke = &InvokeHandler;
        slot.token = ++lastToken_;
        slot.once = once;
        ++aliveCount_;
        return ListenerToken{slot.token};
    }

    Slot* FindMember(const Target& target) {
        for (Slot& slot : slots_) {
            if (slot.alive && !slot.handler && slot.target.SameMember(target)) return &slot;
        }
        return nullptr;
    }

    void Kill(Slot& slot) {
        slot.alive = false;
        --aliveCount_;
        hasDeadSlots_ = true;
        if (depth_ == 0) Compact();
    }

    void Compact() {
        std::erase_if(slots_, [](const Slot& s) { return !s.alive; });
        hasDeadSlots_ = false;
    }

    std::vector<Slot> slots_;
    size_t aliveCount_ = 0;
    uint64_t lastToken_ = 0;
    int depth_ = 0;
    bool hasDeadSlots_ = false;
};

}  // namespace ioc
