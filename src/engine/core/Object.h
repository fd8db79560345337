#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class Object;

// Shared by an object and every handle to it. `object` is cleared the moment the object is
// destroyed, so a handle never dangles.
struct ObjectLife {
    Object* object = nullptr;
};

// Base of everything the engine owns and destroys: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the life of the process.
    uint64_t GetInstanceID() const { return id_; }
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }
    // True from the moment Destroy was requested until the object is gone.
    bool IsDestroying() const { return destroying_; }

protected:
    friend class Engine;
    friend class GameObject;
    bool destroying_ = false;

private:
    uint64_t id_;
    std::shared_ptr<ObjectLife> life_;
};

// Weak reference to an engine object. Reads as null once the object is destroyed. Keep handles,
// never raw pointers, across frames, waits and callbacks. What is no engine object (a service)
// owns a WeakSelf instead (WeakSelf.h).
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* obj) : life_(obj ? obj->Life() : nullptr), ptr_(obj) {}
    Handle(T& obj) : Handle(&obj) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    // Null once the object has been destroyed.
    T* Get() const { return life_ && life_->object ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferencing a handle to a destroyed object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the handle was set to an object at some point, alive or not.
    bool WasSet() const { return life_ != nullptr; }
    void Reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<ObjectLife> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
