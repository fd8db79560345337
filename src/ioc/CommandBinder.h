#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "ioc/Command.h"
#include "ioc/InjectionBinder.h"
#include "ioc/Signal.h"

namespace ioc {

namespace detail {

template <class C, class Sig>
struct CommandTraits;
template <class C, class... A>
struct CommandTraits<C, Signal<A...>> {
    static constexpr bool takesPayload = requires(C& c, SignalParam<A>... a) { c.Execute(a...); };
    static constexpr bool takesNothing = requires(C& c) { c.Execute(); };
};

}  // namespace detail

// Runs commands when signals fire.
//
//   commandBinder.Bind<StartSignal>().To<StartCommand>().Once();
//   commandBinder.Bind<LoseLevelSignal>().To<LoseLevelCommand>();
//
// On each dispatch of S, for each command type of the binding in the order of the To calls: a new
// command is default-constructed, injected (its Inject), executed and destroyed (see Command for
// keeping one alive). Execute takes the signal's payload, `Execute(LoseReason)`, or nothing,
// `Execute()`; a command may offer both, the payload form wins.
//
// The binding subscribes one listener to the shared instance of S at Bind time, so commands run
// at that place in S's subscription order: bindings made in MapBindings run before every listener
// added later. Binding S also binds S in the injection binder as a singleton, unless it is bound
// already, so `injector.Get<S>()` is the instance the commands hear.
//
// Once(): the binding is removed at the start of its first run (all its commands still run that
// time); a second dispatch in the same context runs nothing.
// Bind<S>() of a signal that has a binding adds to it. Unbind<S>() during a run stops the
// commands of that run that have not started yet.
class CommandBinder {
    struct BindingBase;
    template <class Sig>
    struct TypedBinding;

public:
    template <class S>
    class [[nodiscard]] Builder {
    public:
        explicit Builder(TypedBinding<typename S::SignalType>& binding) : binding_(binding) {}

        template <class C>
        Builder& To() {
            using Traits = detail::CommandTraits<C, typename S::SignalType>;
            static_assert(std::is_default_constructible_v<C>, "a command needs a default constructor");
            static_assert(Traits::takesPayload || Traits::takesNothing,
                          "the command needs Execute() or Execute(payload...) matching the signal");
            binding_.runners.push_back(&TypedBinding<typename S::SignalType>::template RunCommand<C>);
            return *this;
        }

        Builder& Once() {
            binding_.once = true;
            return *this;
        }

    private:
        TypedBinding<typename S::SignalType>& binding_;
    };

    explicit CommandBinder(InjectionBinder& injectionBinder) : injector_(injectionBinder) {}
    ~CommandBinder();
    CommandBinder(const CommandBinder&) = delete;
    CommandBinder& operator=(const CommandBinder&) = delete;

    template <class S>
    Builder<S> Bind() {
        static_assert(std::is_base_of_v<BaseSignal, S>, "Bind<S>(): S must be a signal");
        using Sig = typename S::SignalType;
        if (auto* existing = Find(typeid(S))) return Builder<S>(static_cast<TypedBinding<Sig>&>(*existing));
        if (!injector_.HasBinding<S>()) injector_.Bind<S>().ToSingleton();
        Sig& signal = injector_.Get<S>();
        auto binding = std::make_unique<TypedBinding<Sig>>(typeid(S));
        TypedBinding<Sig>* raw = binding.get();
        raw->signal = &signal;
        raw->token = signal.AddListener([this, raw](auto&&... args) { raw->Run(*this, args...); });
        bindings_.push_back(std::move(binding));
        return Builder<S>(*raw);
    }

    template <class S>
    void Unbind() {
        if (BindingBase* binding = Find(typeid(S))) Remove(*binding);
    }

    template <class S>
    bool HasBinding() const {
        return Find(typeid(S)) != nullptr;
    }

    // Retained commands alive now (released ones not yet freed included).
    size_t retainedCount() const { return retained_.size(); }
    // Frees the retained commands that have called Release(). Only safe where no command method
    // can be on the stack: the context view calls it once per frame.
    void FreeReleasedCommands();

private:
    struct BindingBase {
        explicit BindingBase(std::type_index type) : signalType(type) {}
        virtual ~BindingBase() = default;
        virtual void Unsubscribe() = 0;

        std::type_index signalType;
        bool once = false;
        bool removed = false;  // unbound or consumed; freed when no run is in progress
        bool stopped = false;  // unbound: commands not yet started are skipped
        int running = 0;
    };

    template <class... A>
    struct TypedBinding<Signal<A...>> final : BindingBase {
        using Runner = void (*)(CommandBinder&, detail::SignalParam<A>...);

        explicit TypedBinding(std::type_index type) : BindingBase(type) {}
        void Unsubscribe() override { signal->RemoveListener(token); }

        void Run(CommandBinder& binder, detail::SignalParam<A>... args) {
            if (removed) return;
            if (once) {
                Unsubscribe();
                removed = true;
            }
            const size_t count = runners.size();
            ++running;
            for (size_t i = 0; i < count && !stopped; ++i) runners[i](binder, args...);
            --running;
            if (removed && running == 0) binder.Erase(*this);
        }

        template <class C>
        static void RunCommand(CommandBinder& binder, detail::SignalParam<A>... args) {
            auto command = std::make_unique<C>();
            binder.injector_.InjectInto(*command);
            if constexpr (sizeof...(A) > 0 && detail::CommandTraits<C, Signal<A...>>::takesPayload) {
                command->Execute(args...);
            } else {
                command->Execute();
            }
            if constexpr (std::is_base_of_v<Command, C>) {
                if (command->retained()) binder.retained_.push_back(std::move(command));
            }
        }

        Signal<A...>* signal = nullptr;
        ListenerToken token;
        std::vector<Runner> runners;
    };

    BindingBase* Find(std::type_index signalType) const;
    void Remove(BindingBase& binding);
    void Erase(BindingBase& binding);

    InjectionBinder& injector_;
    std::vector<std::unique_ptr<BindingBase>> bindings_;  // binding order
    std::vector<std::unique_ptr<Command>> retained_;
};

}  // namespace ioc
