/*
 * Tears down, looks up and removes command bindings, deferring a removal while the binding's
 * commands are running.
 */
#include "ioc/CommandBinder.h"

#include <algorithm>

namespace ioc {

CommandBinder::~CommandBinder() {
    // Signals outlive this binder (they belong to the injection binder), so unsubscribe.
    for (auto& binding : bindings_) {
        if (!binding->removed) binding->Unsubscribe();
    }
    bindings_.clear();
    while (!retained_.empty()) retained_.pop_back();
}

void CommandBinder::FreeReleasedCommands() {
    std::erase_if(retained_, [](const std::unique_ptr<Command>& c) { return !c->retained(); });
}

CommandBinder::BindingBase* CommandBinder::Find(std::type_index signalType) const {
    for (const auto& binding : bindings_) {
        // Skips a removed binding still waiting for its run to end, so a Bind during that run
        // makes a new one.
        if (!binding->removed && binding->signalType == signalType) return binding.get();
    }
    return nullptr;
}

void CommandBinder::Remove(BindingBase& binding) {
    binding.Unsubscribe();
    binding.removed = true;
    binding.stopped = true;
    // Erasing during a run would destroy the runner list being looped over; Run erases it when the
    // count returns to 0.
    if (binding.running == 0) Erase(binding);
}

void CommandBinder::Erase(BindingBase& binding) {
    std::erase_if(bindings_, [&](const std::unique_ptr<BindingBase>& b) { return b.get() == &binding; });
}

}  // namespace ioc
