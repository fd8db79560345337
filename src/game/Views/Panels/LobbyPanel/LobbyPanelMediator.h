#pragma once

#include <string>

#include "engine/core/WeakSelf.h"
#include "game/Core/SceneInfo.h"
#include "game/Core/Signals.h"
#include "ioc/Mediator.h"

namespace ioc {
class Injector;
}

namespace game {

class Config;
class IStaminaService;
class InterManager;
class LobbyPanelView;
class ProgressManager;
class ScenesLoader;

// The lobby's work: the next level's number, the lives and the time to the next one (ticked
// about once a real second), play (a life and an interstitial, or the refill panel without
// lives), the settings panel, and the booster reward after the restart that follows a win.
class LobbyPanelMediator final : public ioc::Mediator {
public:
    void Inject(ioc::Injector& injector);
    void OnRegister() override;
    void OnRemove() override;

    // Real seconds of one frame; ticks the lives once a second or more has gathered.
    void OnFrame(float unscaledDeltaTime);
    void OnStaminaChanged(int current, OptionalTimeSpan toNext);
    void OnPlayClicked();
    void OnSettingsClicked();
    void OnSceneViewUnloaded(const SceneInfoPtr& info);

    // Real seconds since the last tick.
    float acc = 0.0f;

private:
    LobbyPanelView& View() const;
    void StartLevel();

    StaminaChangedSignal* staminaChangedSignal = nullptr;
    IStaminaService* staminaService = nullptr;
    ProgressManager* progressManager = nullptr;
    ScenesLoader* scenesLoader = nullptr;
    OnSceneViewUnloadedSignal* onSceneViewUnloadedSignal = nullptr;
    InterManager* interManager = nullptr;
    const Config* config = nullptr;
    // The interstitial's continuation may come after the lobby is gone.
    engine::WeakSelf life_;
};

// The lives line under the heart: "FULL" at or above max or without a time, else the time to the
// next life as "mm:ss" (whole minutes, however many; a negative time reads 00:00).
std::string StaminaStateText(int current, int max, OptionalTimeSpan toNext);

}  // namespace game
