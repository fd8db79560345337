#pragma once

#include <type_traits>

#include "ioc/Injector.h"

namespace ioc {

// The write side of a context's bindings.
//
//   binder.Bind<ProgressManager>().ToSingleton();                    // created on first Get
//   binder.Bind<IStaminaService>().To<StaminaService>().ToSingleton();
//   binder.Bind<Config>().ToValue(config);                           // not owned
//
// Bindings keep their order. Binding a type that is already bound replaces the binding, with a
// warning (a type is meant to be bound once per context). Unbind forgets the binding; an instance
// it created lives on until the binder dies, since others may hold references to it. When the
// binder dies it destroys the singletons it created, in the reverse order of their completion
// (each after everything that pulled it in).
class InjectionBinder : public Injector {
public:
    template <class T, class Impl = T>
    class [[nodiscard]] Builder {
    public:
        explicit Builder(InjectionBinder& binder) : binder_(binder) {}

        template <class NewImpl>
        Builder<T, NewImpl> To() {
            static_assert(std::is_base_of_v<T, NewImpl>, "To<Impl>(): Impl must derive from the bound type");
            return Builder<T, NewImpl>(binder_);
        }

        // One shared instance of Impl per binder, default-constructed on first injection.
        void ToSingleton() {
            static_assert(!std::is_abstract_v<Impl>, "ToSingleton() of an abstract type: bind it To<Impl>() first");
            static_assert(std::is_default_constructible_v<Impl>, "a singleton needs a default constructor");
            binder_.AddBinding(typeid(T), nullptr, &Injector::CreateSingleton<T, Impl>);
        }

        // Every injection of T receives `instance`; the binder does not own it.
        void ToValue(T& instance) { binder_.AddBinding(typeid(T), static_cast<void*>(&instance), nullptr); }

    private:
        InjectionBinder& binder_;
    };

    InjectionBinder() = default;
    ~InjectionBinder() = default;

    template <class T>
    Builder<T> Bind() {
        static_assert(std::is_class_v<T>, "only class types can be bound");
        return Builder<T>(*this);
    }

    template <class T>
    void Unbind() {
        RemoveBinding(typeid(T));
    }
};

}  // namespace ioc
