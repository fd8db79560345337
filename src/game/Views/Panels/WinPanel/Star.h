#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// One star of the win panel's rating: the object itself shows the unlit star, starActive the
// lit one over it.
class Star final : public engine::Component {
public:
    engine::Handle<engine::GameObject> starActive;

    void Activate();
    void Deactivate();
    bool IsActive() const;
};

}  // namespace game
