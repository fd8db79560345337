#pragma once

#include "engine/core/WeakSelf.h"

namespace ioc {
class Injector;
}

namespace game {

class GamePauseWithDelaySignal;

// The one owner of the engine's time scale during play, driven by GamePauseWithDelaySignal.
// A pause freezes game time at once; a release takes effect after its delay in REAL time (it
// runs while the game is frozen), and only if no pause came in the meantime.
class PauseManager {
public:
    PauseManager() = default;
    ~PauseManager();
    PauseManager(const PauseManager&) = delete;
    PauseManager& operator=(const PauseManager&) = delete;

    void Inject(ioc::Injector& injector);

    // Whether the game is meant to be paused; the scene loader waits on it before opening a panel.
    bool IsPause = false;

    // Listens to GamePauseWithDelaySignal; called once by the start-up command.
    void Init();
    // Pause: time scale 0 now. Release: time scale follows IsPause after `delay` seconds of real
    // time, on a later frame even for 0.
    void ProcessPause(bool isPause, float delay);
    // Time scale 0 when IsPause, else 1.
    void SetPause();

private:
    GamePauseWithDelaySignal* gamePauseWithDelaySignal = nullptr;
    // A pending release of a manager that is gone does nothing.
    engine::WeakSelf life_;
};

}  // namespace game
