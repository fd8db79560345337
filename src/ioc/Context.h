#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "ioc/CommandBinder.h"
#include "ioc/InjectionBinder.h"
#include "ioc/MediationBinder.h"

namespace ioc {

class ContextView;
class Mediator;
class View;

// One application context: its injected services and signals, command bindings and mediated
// views. The game derives from it and overrides MapBindings and Launch.
//
// Start() runs, in this order and all inside the call:
//   1. MapBindings()   the game's bindings; the base version makes the framework's own bindings
//                      (this Context, the three binders, the Injector, the ContextView if any, all
//                      as values), so an override calls Context::MapBindings() where it wants them;
//   2. the framework's set-up: the framework bindings are made now if step 1 skipped them;
//   3. Launch()        the game's launch, typically dispatching its start signal.
// Views never register while this runs. Views that awoke before or during Start are queued and
// register, in the order they awoke, in FlushPendingViews(), which the ContextView calls right
// after Start returns; from then on a view registers as soon as it awakes.
//
// Registration of a view: its Inject, then for each mediator bound to its exact type, in binding
// order: create, set the view, Inject, OnRegister.
//
// Destruction: the context leaves the registry; views still queued are dropped; every mediator
// gets OnRemove and is destroyed (views in reverse registration order) while all services and
// signals still exist; the views live on unregistered; then retained commands and command
// bindings go; then every service and signal, dependents first (see InjectionBinder). The
// derived context's own members are already gone by then, so mediators must not need them.
class Context {
public:
    explicit Context(ContextView* contextView = nullptr, bool autoStart = true);
    virtual ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    void Start();
    // Registers the views queued so far (and any they cause), in order. No effect before Start.
    void FlushPendingViews();

    InjectionBinder& injectionBinder() { return injectionBinder_; }
    CommandBinder& commandBinder() { return commandBinder_; }
    MediationBinder& mediationBinder() { return mediationBinder_; }

    ContextView* contextView() const { return contextView_; }
    // Whether the owning ContextView starts this context from its Awake.
    bool autoStart() const { return autoStart_; }
    bool started() const { return started_; }
    // True once Launch has returned.
    bool launched() const { return launched_; }
    size_t registeredViewCount() const { return registered_.size(); }
    size_t pendingViewCount() const { return pending_.size(); }

protected:
    virtual void MapBindings();
    virtual void Launch() {}

private:
    friend class ContextRegistry;

    struct Registration {
        engine::Handle<View> view;
        uint64_t order = 0;
        std::vector<std::unique_ptr<Mediator>> mediators;
    };

    void BindFramework();
    void AddView(View& view);
    void RemoveView(View& view);
    void RegisterNow(View& view);
    void ShutDown();

    ContextView* contextView_ = nullptr;
    bool autoStart_ = true;
    bool started_ = false;
    bool launched_ = false;

    // Declared first so that it is destroyed last: services and signals outlive the rest.
    InjectionBinder injectionBinder_;
    CommandBinder commandBinder_{injectionBinder_};
    MediationBinder mediationBinder_;

    std::deque<engine::Handle<View>> pending_;
    std::unordered_map<const View*, Registration> registered_;
    uint64_t nextOrder_ = 0;
};

}  // namespace ioc
