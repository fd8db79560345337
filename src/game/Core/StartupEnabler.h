#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// Activates objects that are authored inactive, in list order, when its object starts.
class StartupEnabler : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> objects;

    void Start() override;
};

}  // namespace game
