/*
 * Takes a context from launch to teardown and registers views with it. AddView queues views until
 * Start has set launched_, and FlushPendingViews then drains the queue. RegisterNow injects a view
 * and builds its mediators; RemoveView takes that entry out again and calls OnRemove. ShutDown,
 * called from the destructor, does the same for the views that remain, using the order numbers
 * given at registration to go backwards.
 */
#include "ioc/Context.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Log.h"
#include "ioc/ContextRegistry.h"
#include "ioc/ContextView.h"
#include "ioc/Mediator.h"
#include "ioc/View.h"

namespace ioc {

Context::Context(ContextView* contextView, bool autoStart) : contextView_(contextView), autoStart_(autoStart) {
    ContextRegistry::Enter(*this);
}

Context::~Context() { ShutDown(); }

void Context::Start() {
    if (started_) {
        engine::Log::Warning("Context::Start called twice; the second call is ignored");
        return;
    }
    started_ = true;
    MapBindings();
    // The Context binding stands for the whole framework set: if it is absent, the MapBindings
    // override did not call the base version.
    if (!injectionBinder_.HasBinding<Context>()) BindFramework();
    Launch();
    launched_ = true;
}

void Context::MapBindings() { BindFramework(); }

void Context::BindFramework() {
    injectionBinder_.Bind<Context>().ToValue(*this);
    injectionBinder_.Bind<InjectionBinder>().ToValue(injectionBinder_);
    injectionBinder_.Bind<Injector>().ToValue(injectionBinder_);
    injectionBinder_.Bind<CommandBinder>().ToValue(commandBinder_);
    injectionBinder_.Bind<MediationBinder>().ToValue(mediationBinder_);
    if (contextView_) injectionBinder_.Bind<ContextView>().ToValue(*contextView_);
}

void Context::FlushPendingViews() {
    if (!launched_) return;
    while (!pending_.empty()) {
        engine::Handle<View> next = pending_.front();
        pending_.pop_front();
        if (View* view = next.Get()) RegisterNow(*view);
    }
}

void Context::AddView(View& view) {
    view.context_ = this;
    // A view joins the queue while earlier ones still wait, which keeps the order of awaking. With
    // A and B queued, a view C that awakes during A's registration goes behind B.
    if (launched_ && pending_.empty()) {
        RegisterNow(view);
    } else {
        pending_.emplace_back(&view);
    }
}

void Context::RegisterNow(View& view) {
    Registration& registration = registered_[&view];
    registration.view = &view;
    registration.order = nextOrder_++;
    view.registered_ = true;
    view.Inject(injectionBinder_);
    for (const MediationBinder::Factory& factory : mediationBinder_.FactoriesFor(typeid(view))) {
        std::unique_ptr<Mediator> mediator = factory.create();
        mediator->view_ = &view;
        factory.inject(*mediator, injectionBinder_);
        // Look the registration up again: injection may have registered other views.
        auto it = registered_.find(&view);
        // The mediator just created is dropped here without OnRegister or OnRemove.
        if (it == registered_.end()) return;  // unregistered meanwhile
        Mediator& raw = *mediator;
        it->second.mediators.push_back(std::move(mediator));
        raw.OnRegister();
    }
}

void Context::RemoveView(View& view) {
    view.context_ = nullptr;
    auto it = registered_.find(&view);
    if (it == registered_.end()) {
        // Not registered yet, so the view can only be in the queue.
        std::erase_if(pending_, [&](const engine::Handle<View>& h) { return h.Get() == &view; });
        return;
    }
    // The mediators move to a local and the entry is erased before any OnRemove, so those calls
    // already find the view unregistered and may change the map freely.
    std::vector<std::unique_ptr<Mediator>> mediators = std::move(it->second.mediators);
    registered_.erase(it);
    view.registered_ = false;
    for (auto& mediator : mediators) mediator->OnRemove();
}

void Context::ShutDown() {
    ContextRegistry::Leave(*this);
    for (auto& handle : pending_) {
        if (View* view = handle.Get()) view->context_ = nullptr;
    }
    pending_.clear();

    // The map is emptied before the first OnRemove, so a RemoveView caused by one finds no entry.
    // The map has no order of its own, hence the sort: orders 0, 1, 2 are torn down as 2, 1, 0.
    std::vector<Registration> registrations;
    registrations.reserve(registered_.size());
    for (auto& [view, registration] : registered_) registrations.push_back(std::move(registration));
    registered_.clear();
    std::sort(registrations.begin(), registrations.end(),
              [](const Registration& a, const Registration& b) { return a.order > b.order; });
    for (Registration& registration : registrations) {
        if (View* view = registration.view.Get()) {
            view->context_ = nullptr;
            view->registered_ = false;
        }
        for (auto& mediator : registration.mediators) mediator->OnRemove();
        registration.mediators.clear();
    }
}

}  // namespace ioc
