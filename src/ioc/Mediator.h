#pragma once

#include <cassert>

#include "engine/core/Object.h"

namespace ioc {

class View;

// Wires one view to the rest of the game. Created by the context when its view registers:
// default construction, the view is set, Inject (when the mediator has one, found on the concrete
// type), then OnRegister. OnRemove runs when the view is destroyed or when the context dies,
// whichever comes first; the mediator is destroyed right after. Every listener added in
// OnRegister is removed in OnRemove.
class Mediator {
public:
    Mediator() = default;
    virtual ~Mediator() = default;
    Mediator(const Mediator&) = delete;
    Mediator& operator=(const Mediator&) = delete;

    virtual void OnRegister() {}
    virtual void OnRemove() {}

    // Valid from before Inject until after OnRemove.
    View& view() const;
    // The view as its concrete type; the binding guarantees the exact type.
    template <class V>
    V& viewAs() const {
        V* typed = dynamic_cast<V*>(&view());
        assert(typed && "viewAs<V>(): the view is not a V");
        return *typed;
    }

private:
    friend class Context;
    engine::Handle<View> view_;
};

}  // namespace ioc
