#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace ioc {

class Context;

// The scene object that owns a context: the context lives exactly as long as this component.
//
// Awake: CreateContext() builds the context; when it auto-starts, StartContext() runs Start (its
// bindings and launch) and then registers the views that were waiting, so views already in the
// scene get their mediators only after the launch is over. A subclass that overrides Awake calls
// ContextView::Awake() as its last step.
// OnDestroy destroys the context, with every mediator, service and signal in it.
// LateUpdate frees retained commands that have released themselves.
class ContextView : public engine::Component {
public:
    ContextView();
    ~ContextView() override;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Start and flush; for a context made with auto-start off, call it when ready.
    void StartContext();

    // Null before Awake and after OnDestroy.
    Context* context() const { return context_.get(); }

protected:
    virtual std::unique_ptr<Context> CreateContext() = 0;

private:
    std::unique_ptr<Context> context_;
};

}  // namespace ioc
