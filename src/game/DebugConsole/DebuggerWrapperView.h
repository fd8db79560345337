#pragma once

#include "engine/core/WeakSelf.h"
#include "ioc/View.h"

namespace game {

class LoseLevelSignal;
class PauseManager;
class PlayerXPManager;
class ScenesLoader;
class ShakeCameraSignal;
class WinLevelSignal;

// The console's way into the running game: a view of the main scene, so the context injects
// it. The console and the pinned buttons outlive every context, so they look up the live one
// (Live()) each time they act.
class DebuggerWrapperView final : public ioc::View {
public:
    void Inject(ioc::Injector& injector) override;
    void OnDestroy() override;

    // The injected wrapper of the running context, or nullptr between contexts.
    static DebuggerWrapperView* Live();

    void WinLevel();
    void LoseLevel();
    void ShakeCamera();
    void Add10XP();
    void Add100XP();
    void Add1000XP();
    // Starts the game afresh through the loading scene, as leaving a level does.
    void RestartGame();

    // The owner of the time scale, which the console holds still while it is open.
    PauseManager* pauseManager = nullptr;

private:
    ScenesLoader* scenesLoader_ = nullptr;
    WinLevelSignal* winLevelSignal_ = nullptr;
    LoseLevelSignal* loseLevelSignal_ = nullptr;
    ShakeCameraSignal* shakeCameraSignal_ = nullptr;
    PlayerXPManager* playerXPManager_ = nullptr;
};

}  // namespace game
