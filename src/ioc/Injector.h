#pragma once

#include <cassert>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "ioc/BaseSignal.h"

namespace ioc {

class Injector;

// A class that pulls its dependencies: `void Inject(ioc::Injector& injector)` is called once,
// right after default construction, by whoever creates it for the context (singleton, command,
// mediator) or when it registers (views).
template <class T>
concept Injectable = requires(T& object, Injector& injector) { object.Inject(injector); };

// The read side of a context's bindings: what an Inject method sees.
//
// Get<T>() returns the instance bound to T: a value binding gives the bound object, a singleton
// binding creates its instance on the first Get (default construction, then registration, then
// its Inject; so two singletons that need each other both resolve, each seeing the other possibly
// before the other's Inject has finished). References stay valid until the binder is destroyed,
// also across Unbind.
//
// An unbound type is a setup mistake: GetPtr logs an error naming the type and returns null;
// Get asserts. Signals are no exception: they are injectable only once bound (directly or by
// binding them to a command).
class Injector {
public:
    Injector() = default;
    Injector(const Injector&) = delete;
    Injector& operator=(const Injector&) = delete;

    template <class T>
    T* GetPtr() {
        return static_cast<T*>(Resolve(typeid(T), std::is_base_of_v<BaseSignal, T>));
    }

    template <class T>
    T& Get() {
        T* instance = GetPtr<T>();
        if (!instance) {
            assert(false && "Injector::Get of an unbound type (see the error log for its name)");
            std::abort();
        }
        return *instance;
    }

    template <class T>
    bool HasBinding() const {
        return index_.contains(typeid(T));
    }

    // Calls object.Inject(*this) when the object has one.
    template <class T>
    void InjectInto(T& object) {
        if constexpr (Injectable<T>) object.Inject(*this);
    }

    // Bound types, in binding order (for diagnostics).
    std::vector<std::string> BoundTypeNames() const;

protected:
    ~Injector();

    using Creator = void* (*)(Injector&, std::type_index);
    struct Binding {
        std::type_index type;
        std::string typeName;
        void* instance = nullptr;  // as a pointer to the bound type
        Creator create = nullptr;  // null for value bindings
    };
    using Deleter = void (*)(void*);

    void AddBinding(std::type_index type, void* value, Creator create);
    void RemoveBinding(std::type_index type);
    void SetInstance(std::type_index type, void* instance);
    void Adopt(void* object, Deleter deleter);

    template <class Bound, class Impl>
    static void* CreateSingleton(Injector& injector, std::type_index type) {
        auto owned = std::make_unique<Impl>();
        Impl* impl = owned.get();
        void* asBound = static_cast<void*>(static_cast<Bound*>(impl));
        injector.SetInstance(type, asBound);
        injector.InjectInto(*impl);
        // Adopted once its Inject is done: destruction runs in the reverse of this order, so a
        // service goes before the services it pulled in.
        injector.Adopt(owned.release(), [](void* p) { delete static_cast<Impl*>(p); });
        return asBound;
    }

private:
    void* Resolve(std::type_index type, bool isSignal);

    std::vector<Binding> bindings_;
    std::unordered_map<std::type_index, size_t> index_;
    std::vector<std::unique_ptr<void, Deleter>> owned_;
};

}  // namespace ioc
