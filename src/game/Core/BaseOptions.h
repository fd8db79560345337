#pragma once

#include "engine/core/Component.h"

namespace ioc {
class InjectionBinder;
}

namespace game {

// A scene object that provides values to the context before anything else is bound.
class BaseOptions : public engine::Component {
public:
    // Registers what this object provides with the context's injection binder.
    virtual void OnBinding(ioc::InjectionBinder& injectionBinder) = 0;
};

}  // namespace game
