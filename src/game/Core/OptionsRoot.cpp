/*
 * Holds the list of options objects, which CollectOptions builds from the child objects and
 * BindOptions later walks to let each one register itself.
 */
#include "game/Core/OptionsRoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Core/BaseOptions.h"

namespace game {

void OptionsRoot::BindOptions(ioc::InjectionBinder& injectionBinder) {
    for (auto& entry : options) {
        // Handles that resolve to null are skipped.
        if (BaseOptions* option = entry.Get()) option->OnBinding(injectionBinder);
    }
}

void OptionsRoot::CollectOptions() {
    // Clearing first keeps a repeated call from adding duplicates.
    options.clear();
    engine::Transform& root = transform();
    for (int i = 0; i < root.childCount(); ++i) {
        engine::GameObject& child = root.GetChild(i)->gameObject();
        if (auto* option = child.GetComponent<BaseOptions>()) {
            options.emplace_back(option);
        } else {
            engine::Log::Error("No BaseOptions Script -> " + child.name);
        }
    }
}

}  // namespace game
