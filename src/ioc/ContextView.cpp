/*
 * Creates, starts, tidies and destroys one context in step with the engine's component callbacks.
 */
#include "ioc/ContextView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ioc/Context.h"

namespace ioc {

ContextView::ContextView() = default;
ContextView::~ContextView() = default;

void ContextView::Awake() {
    context_ = CreateContext();
    if (!context_) {
        engine::Log::Error("ContextView on '" + gameObject().name + "' created no context; return one from CreateContext");
        return;
    }
    if (context_->autoStart()) StartContext();
}

void ContextView::StartContext() {
    // Does nothing when CreateContext returned null or OnDestroy has already run.
    if (!context_) return;
    context_->Start();
    context_->FlushPendingViews();
}

// Runs once a frame, so the binder frees released commands outside their own call.
void ContextView::LateUpdate() {
    if (context_) context_->commandBinder().FreeReleasedCommands();
}

void ContextView::OnDestroy() { context_.reset(); }

}  // namespace ioc
