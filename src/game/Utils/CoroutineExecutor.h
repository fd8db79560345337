#pragma once

#include "engine/core/Component.h"

namespace game {

// The shared routine runner: services that are not scene objects (the scene loader, booster
// timers) start their waiting routines on it. Routines stop when its object is destroyed.
class CoroutineExecutor : public engine::Component {
public:
    // The last runner created; null once it is destroyed.
    static CoroutineExecutor* Instance;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
