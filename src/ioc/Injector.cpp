/*
 * Keeps the bindings in a vector, in binding order, with a map from each type to its position
 * there. Resolve returns the stored instance or runs the binding's create function, which reports
 * the new object through SetInstance and passes its ownership to Adopt. Vector and map must change
 * together, because a stale position would resolve a type to another type's object.
 */
#include "ioc/Injector.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "ioc/TypeName.h"

namespace ioc {

Injector::~Injector() {
    // Forget the bindings first: a destructor that still asks for a service gets a logged null
    // rather than an object that is half gone.
    bindings_.clear();
    index_.clear();
    while (!owned_.empty()) owned_.pop_back();
}

std::vector<std::string> Injector::BoundTypeNames() const {
    std::vector<std::string> names;
    names.reserve(bindings_.size());
    for (const Binding& b : bindings_) names.push_back(b.typeName);
    return names;
}

void Injector::AddBinding(std::type_index type, void* value, Creator create) {
    Binding binding{type, ReadableTypeName(type), value, create};
    if (auto it = index_.find(type); it != index_.end()) {
        engine::Log::Warning("InjectionBinder: " + binding.typeName +
                             " was already bound; the new binding replaces it. Bind each type once.");
        // The replacement takes over the old position, so the map stays correct and the type keeps
        // its place in the order.
        bindings_[it->second] = std::move(binding);
        return;
    }
    index_.emplace(type, bindings_.size());
    bindings_.push_back(std::move(binding));
}

void Injector::RemoveBinding(std::type_index type) {
    auto it = index_.find(type);
    if (it == index_.end()) return;
    bindings_.erase(bindings_.begin() + static_cast<std::ptrdiff_t>(it->second));
    // The erase moves later bindings down by one, so positions are rebuilt: with three bindings,
    // removing position 0 turns 1 and 2 into 0 and 1.
    index_.clear();
    for (size_t i = 0; i < bindings_.size(); ++i) index_.emplace(bindings_[i].type, i);
}

void Injector::SetInstance(std::type_index type, void* instance) {
    if (auto it = index_.find(type); it != index_.end()) bindings_[it->second].instance = instance;
}

void Injector::Adopt(void* object, Deleter deleter) { owned_.emplace_back(object, deleter); }

void* Injector::Resolve(std::type_index type, bool isSignal) {
    auto it = index_.find(type);
    if (it == index_.end()) {
        if (isSignal) {
            engine::Log::Error("Injector: signal " + ReadableTypeName(type) +
                               " is not bound; bind it with injectionBinder.Bind<" + ReadableTypeName(type) +
                               ">().ToSingleton() or bind it to a command");
        } else {
            engine::Log::Error("Injector: no binding for " + ReadableTypeName(type) +
                               "; bind it in the context's MapBindings");
        }
        return nullptr;
    }
    Binding& binding = bindings_[it->second];
    // A value binding has no create function and returns its stored pointer; a singleton gets past
    // this line only while its instance is null.
    if (binding.instance || !binding.create) return binding.instance;
    // Registration happens inside create, before the new instance's Inject runs, so a cycle
    // finds the instance here instead of recursing.
    return binding.create(*this, type);
}

}  // namespace ioc
