/*
 * Tracks live contexts as a stack and views that awoke without one as a queue, both held in a
 * single function-local static. Entering a context hands it the queued views, and a view is
 * removed from whichever of the two holds it.
 */
#include "ioc/ContextRegistry.h"

#include <algorithm>

#include "ioc/Context.h"
#include "ioc/View.h"

namespace ioc {

ContextRegistry::State& ContextRegistry::state() {
    static State s;
    return s;
}

Context* ContextRegistry::current() {
    auto& contexts = state().contexts;
    return contexts.empty() ? nullptr : contexts.back();
}

void ContextRegistry::Enter(Context& context) {
    State& s = state();
    // Pushed before the queue is handed over, so a lookup of the current context during that loop
    // finds this one.
    s.contexts.push_back(&context);
    // Handles of views destroyed meanwhile (or in an engine that is gone) read null.
    std::vector<engine::Handle<View>> waiting = std::move(s.waiting);
    s.waiting.clear();
    for (auto& handle : waiting) {
        if (View* view = handle.Get()) {
            view->awaitingContext_ = false;
            context.AddView(*view);
        }
    }
}

// Erases by address, so contexts may leave in any order.
void ContextRegistry::Leave(Context& context) { std::erase(state().contexts, &context); }

void ContextRegistry::AddView(View& view) {
    if (Context* context = current()) {
        context->AddView(view);
        return;
    }
    view.awaitingContext_ = true;
    state().waiting.emplace_back(&view);
}

void ContextRegistry::RemoveView(View& view) {
    if (Context* context = view.context_) {
        context->RemoveView(view);
    } else if (view.awaitingContext_) {
        view.awaitingContext_ = false;
        std::erase_if(state().waiting, [&](const engine::Handle<View>& h) { return h.Get() == &view; });
    }
}

}  // namespace ioc
