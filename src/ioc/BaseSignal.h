#pragma once

#include <cstddef>
#include <cstdint>

namespace ioc {

// Identifies a listener added as a plain callable (a lambda has no owner + method identity).
struct ListenerToken {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(ListenerToken a, ListenerToken b) { return a.value == b.value; }
};

// The part of every signal that does not depend on its payload, so binders and contexts can hold
// signals of any type.
class BaseSignal {
public:
    BaseSignal() = default;
    virtual ~BaseSignal() = default;
    // Listeners reference their owners; a copied signal would call them from two places.
    BaseSignal(const BaseSignal&) = delete;
    BaseSignal& operator=(const BaseSignal&) = delete;

    // Listeners that would be called by a dispatch starting now.
    virtual size_t listenerCount() const = 0;
    virtual void RemoveAllListeners() = 0;
    // True while a Dispatch of this signal is on the stack.
    virtual bool dispatching() const = 0;
};

}  // namespace ioc
