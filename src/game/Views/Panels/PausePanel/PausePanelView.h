#pragma once

#include "engine/core/Object.h"
#include "game/Views/Panels/Base/BasePanelView.h"
#include "ioc/Signal.h"

namespace engine {
class Button;
}

namespace game {

// The level's pause menu. Its four buttons are passed on as events.
class PausePanelView final : public BasePanelView {
public:
    engine::Handle<engine::Button> continueButton;
    engine::Handle<engine::Button> settingsButton;
    engine::Handle<engine::Button> exitButton;
    engine::Handle<engine::Button> hideButton;

    ioc::Signal<> OnContinueClick;
    ioc::Signal<> OnSettingsClick;
    ioc::Signal<> OnExitClick;
    ioc::Signal<> OnHideClick;

    // Wires the buttons to their events; a second call wires nothing twice.
    void Init() override;
    // Back continues the level.
    void OnBackKey() override;
    void OnDestroy() override;

private:
    void RaiseContinue() { OnContinueClick.Dispatch(); }
    void RaiseSettings() { OnSettingsClick.Dispatch(); }
    void RaiseExit() { OnExitClick.Dispatch(); }
    void RaiseHide() { OnHideClick.Dispatch(); }
};

}  // namespace game
