#include "ioc/View.h"

#include <cassert>

#include "engine/core/Log.h"
#include "ioc/ContextRegistry.h"
#include "ioc/TypeName.h"

namespace ioc {

View::~View() {
    if (context_ || awaitingContext_) {
        // The engine runs OnDestroy for every awoken component, so only an override that skipped
        // View::OnDestroy gets here. Unregister anyway: a mediator left listening would be worse.
        engine::Log::Error("View " + ReadableTypeName(typeid(*this)) +
                           " was destroyed without View::OnDestroy; call it from the override");
        ContextRegistry::RemoveView(*this);
    }
}

void View::Awake() {
    assert(!context_ && !awaitingContext_ && "View::Awake ran twice");
    ContextRegistry::AddView(*this);
}

void View::OnDestroy() { ContextRegistry::RemoveView(*this); }

}  // namespace ioc
