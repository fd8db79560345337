#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace engine {

// How named float channels ("alpha", ...) reach components that the animation module does not
// know, such as the UI's CanvasGroup. A module registers a setter per channel name once at start;
// the setter returns true when the object had something to take the value.
//
//   AnimationBindings::RegisterFloat<CanvasGroup>("alpha", &CanvasGroup::SetAlpha);
//
// Setters are tried in registration order until one accepts. Process-wide, main thread only.
class AnimationBindings {
public:
    using FloatSetter = std::function<bool(GameObject& target, float value)>;

    // Returns an id for Unregister.
    static int RegisterFloat(std::string name, FloatSetter setter);
    // Binds `name` to a component type's setter: applies to the first T on the target object.
    template <class T>
    static int RegisterFloat(std::string name, void (T::*setter)(float)) {
        return RegisterFloat(std::move(name), [setter](GameObject& go, float v) {
            T* c = go.GetComponent<T>();
            if (!c) return false;
            (c->*setter)(v);
            return true;
        });
    }
    static void Unregister(int id);

    // False when no setter took it.
    static bool ApplyFloat(GameObject& target, std::string_view name, float value);
};

}  // namespace engine
