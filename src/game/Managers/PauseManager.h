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
    // Time scale 0 when IsPause, else 1; while held, 0 and applied when the last hold goes.
    void SetPause();

    // A hold freezes game time whatever the pause wish says (the debug console takes one while
    // it is open). When the last hold goes, the time scale from before the first one comes back,
    // unless the wish was set or a release came due meanwhile: then the wish is applied.
    void Hold();
    void ReleaseHold();
    bool IsHeld() const { return holds_ > 0; }
    engine::LifeGuard Guard() const { return life_.Guard(); }

private:
    int holds_ = 0;
    float scaleBeforeHold_ = 1.0f;
    bool wishChangedDuringHold_ = false;
    GamePauseWithDelaySignal* gamePauseWithDelaySignal = nullptr;
    // A pending release of a manager that is gone does nothing.
    engine::WeakSelf life_;
};

}  // namespace game
