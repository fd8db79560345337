/*
 * Keeps a list of mediator factories for each view type, in the order they were added and without
 * duplicates.
 */
#include "ioc/MediationBinder.h"

#include "engine/core/Log.h"
#include "ioc/TypeName.h"

namespace ioc {

// Returns a copy, so later Add or Unbind calls cannot disturb a caller's loop.
std::vector<MediationBinder::Factory> MediationBinder::FactoriesFor(std::type_index viewType) const {
    auto it = bindings_.find(viewType);
    return it == bindings_.end() ? std::vector<Factory>{} : it->second;
}

void MediationBinder::Add(std::type_index viewType, Factory factory) {
    // The first binding of a view type creates its empty list here.
    std::vector<Factory>& list = bindings_[viewType];
    for (const Factory& existing : list) {
        if (existing.type == factory.type) {
            engine::Log::Warning("MediationBinder: " + ReadableTypeName(viewType) + " is already bound to " +
                                 ReadableTypeName(factory.type) + "; the second binding is ignored");
            return;
        }
    }
    list.push_back(factory);
}

}  // namespace ioc
