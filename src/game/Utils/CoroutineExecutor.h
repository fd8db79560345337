#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// The shared routine runner: services that are not scene objects (the scene loader, booster
// timers, the win wait, pause releases) start their waiting routines on it. Routines stop when
// its object is destroyed.
class CoroutineExecutor : public engine::Component {
public:
    // The last runner created; null once it is destroyed.
    static CoroutineExecutor* Instance;

    // The one way a service starts a routine that spans frames. Its first step runs inside the
    // call either way.
    // - On the runner when there is one: the routine dies with the runner's scene, the scene
    //   whose context owns the service.
    // - Without one (a scene built without it, a test) it logs the warning
    //   "<caller>: no CoroutineExecutor in the scene; the routine runs on the engine" and starts
    //   the routine on the engine's routines, owned by no object. Such a routine can outlive the
    //   service, so every routine started here checks an engine::LifeGuard after each wait, or
    //   its service stops it when it goes.
    // A service whose contract refuses to start without a runner (BoosterManager) checks
    // Instance itself before calling this.
    static engine::RoutineHandle StartShared(engine::Routine routine, std::string_view caller);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
