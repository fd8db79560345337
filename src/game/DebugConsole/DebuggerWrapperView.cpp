/*
 * Forwards console actions to the game's signals and managers. Inject fetches those services and
 * publishes this view as the live one, and OnDestroy withdraws it. Callers reach the actions
 * through Live() and must handle nullptr.
 */
#include "game/DebugConsole/DebuggerWrapperView.h"

#include "game/Commands/LoseReason.h"
#include "game/Core/ScenesLoader.h"
#include "game/Core/Signals.h"
#include "game/Managers/PauseManager.h"
#include "game/Managers/PlayerXPManager.h"
#include "game/Views/World/ShakeType.h"
#include "ioc/Injector.h"

namespace game {

namespace {
DebuggerWrapperView* live = nullptr;
}

DebuggerWrapperView* DebuggerWrapperView::Live() { return live; }

void DebuggerWrapperView::Inject(ioc::Injector& injector) {
    scenesLoader_ = &injector.Get<ScenesLoader>();
    winLevelSignal_ = &injector.Get<WinLevelSignal>();
    loseLevelSignal_ = &injector.Get<LoseLevelSignal>();
    shakeCameraSignal_ = &injector.Get<ShakeCameraSignal>();
    playerXPManager_ = &injector.Get<PlayerXPManager>();
    pauseManager = &injector.Get<PauseManager>();
    // Set last, so a view found through Live() already has its pointers filled in.
    live = this;
}

void DebuggerWrapperView::OnDestroy() {
    // If a newer view was injected before this one is destroyed, live already points to the newer
    // one and must stay.
    if (live == this) live = nullptr;
    ioc::View::OnDestroy();
}

// These actions use the injected pointers without a check, so they may only be called after
// Inject.
void DebuggerWrapperView::WinLevel() { winLevelSignal_->Dispatch(); }
void DebuggerWrapperView::LoseLevel() { loseLevelSignal_->Dispatch(LoseReason::FailByCheat); }
void DebuggerWrapperView::ShakeCamera() { shakeCameraSignal_->Dispatch(ShakeType::Example); }
void DebuggerWrapperView::Add10XP() { playerXPManager_->AddXp(10); }
void DebuggerWrapperView::Add100XP() { playerXPManager_->AddXp(100); }
void DebuggerWrapperView::Add1000XP() { playerXPManager_->AddXp(1000); }
void DebuggerWrapperView::RestartGame() { scenesLoader_->LoadScene(SceneType::LoadingScene); }

}  // namespace game
