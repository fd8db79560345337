#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace ioc {
class InjectionBinder;
}

namespace game {

class BaseOptions;

// The options objects of the main scene, bound first by the context in list order.
class OptionsRoot : public engine::Component {
public:
    std::vector<engine::Handle<BaseOptions>> options;

    // OnBinding of every entry, in list order.
    void BindOptions(ioc::InjectionBinder& injectionBinder);
    // Authoring: rebuilds `options` from the direct children's BaseOptions components, in child
    // order; a child without one is logged and skipped.
    void CollectOptions();
};

}  // namespace game
