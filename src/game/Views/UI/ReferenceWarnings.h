#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "game/Utils/OnceLog.h"

namespace engine {
class Component;
}

namespace game {

// The references a HUD view is given in its template and may lack: a missing one is reported
// once per field, and the work that needs it is skipped.
class ReferenceWarnings {
public:
    explicit ReferenceWarnings(std::string_view viewName) : viewName_(viewName) {}

    // The referenced object, or null after logging (the first time for this field)
    // "<view> on "<object>": <field> is not set".
    template <class T>
    T* Use(const engine::Component& view, const engine::Handle<T>& reference, std::string_view field) {
        if (T* target = reference.Get()) return target;
        Warn(view, field);
        return nullptr;
    }
    void Warn(const engine::Component& view, std::string_view field);

private:
    std::string_view viewName_;
    OnceLog log_;
};

}  // namespace game
