#pragma once

#include "engine/core/Component.h"
#include "ioc/Signal.h"

namespace engine {
struct Collision;
}

namespace game {

// Carries the engine's collision record; valid for the duration of the dispatch only.
class CollisionSignal : public ioc::Signal<const engine::Collision&> {};

// Sits on the plane's physical body and passes on every collision that starts. The signal is its
// own (made with the component, never injected), so it dies with the body.
class CollisionsSender final : public engine::Component {
public:
    CollisionSignal collisionSignal;

    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
