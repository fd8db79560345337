#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "ioc/Injector.h"
#include "ioc/Mediator.h"
#include "ioc/View.h"

namespace ioc {

// Maps view types to the mediators created for them.
//
//   mediationBinder.Bind<LobbyPanelView>().To<LobbyPanelMediator>();
//
// The match is on the view's exact type: a view derived from LobbyPanelView does not get a
// LobbyPanelMediator unless its own type is bound. Several To calls give a view several mediators,
// created in that order. Changes affect views that register afterwards.
class MediationBinder {
public:
    struct Factory {
        std::unique_ptr<Mediator> (*create)() = nullptr;
        void (*inject)(Mediator&, Injector&) = nullptr;
        std::type_index type;
    };

    template <class V>
    class [[nodiscard]] Builder {
    public:
        explicit Builder(MediationBinder& binder) : binder_(binder) {}

        template <class M>
        Builder& To() {
            static_assert(std::is_base_of_v<Mediator, M>, "To<M>(): M must derive from ioc::Mediator");
            static_assert(std::is_default_constructible_v<M>, "a mediator needs a default constructor");
            binder_.Add(typeid(V), Factory{&Create<M>, &InjectAs<M>, typeid(M)});
            return *this;
        }

    private:
        template <class M>
        static std::unique_ptr<Mediator> Create() {
            return std::make_unique<M>();
        }
        template <class M>
        static void InjectAs(Mediator& mediator, Injector& injector) {
            injector.InjectInto(static_cast<M&>(mediator));
        }

        MediationBinder& binder_;
    };

    MediationBinder() = default;
    MediationBinder(const MediationBinder&) = delete;
    MediationBinder& operator=(const MediationBinder&) = delete;

    template <class V>
    Builder<V> Bind() {
        static_assert(std::is_base_of_v<View, V>, "Bind<V>(): V must derive from ioc::View");
        return Builder<V>(*this);
    }

    template <class V>
    void Unbind() {
        bindings_.erase(typeid(V));
    }

    template <class V>
    bool HasBinding() const {
        return bindings_.contains(typeid(V));
    }

    // The mediators for views of exactly this type, in binding order; empty when unbound.
    std::vector<Factory> FactoriesFor(std::type_index viewType) const;

private:
    void Add(std::type_index viewType, Factory factory);

    std::unordered_map<std::type_index, std::vector<Factory>> bindings_;
};

}  // namespace ioc
