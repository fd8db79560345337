#pragma once

#include "engine/core/Component.h"

namespace ioc {

class Context;
class Injector;

// A component that the running context mediates.
//
// Awake registers it with the current context (ContextRegistry). Registration runs the view's own
// Inject, then creates the mediators bound to the view's exact type (see Context). A view that
// awakes before the context has launched, or before any context exists, waits in a queue and
// registers when the context flushes its pending views. OnDestroy unregisters: the mediators'
// OnRemove runs, then they are destroyed. When the context dies first, the view is simply
// unregistered and lives on without mediators.
//
// Subclasses that override Awake or OnDestroy call View::Awake() / View::OnDestroy().
class View : public engine::Component {
public:
    View() = default;
    ~View() override;

    void Awake() override;
    void OnDestroy() override;

    // Pulls the view's own dependencies; runs at registration, before the mediators are made.
    virtual void Inject(Injector& /*injector*/) {}

    // The context this view is registered or queued with; null when none.
    Context* context() const { return context_; }
    // True once registration has run (Inject and mediators), until unregistration.
    bool registered() const { return registered_; }

private:
    friend class Context;
    friend class ContextRegistry;
    Context* context_ = nullptr;
    bool registered_ = false;
    bool awaitingContext_ = false;  // in the registry's queue: no context existed at Awake
};

}  // namespace ioc
