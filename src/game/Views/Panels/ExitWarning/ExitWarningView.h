#pragma once

#include "engine/core/Object.h"
#include "game/Views/Panels/Base/BasePanelView.h"
#include "ioc/Signal.h"

namespace engine {
class Button;
}

namespace game {

// Asks before the level is abandoned. Its three buttons are passed on as events.
class ExitWarningView final : public BasePanelView {
public:
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> exitButton;
    engine::Handle<engine::Button> stayButton;

    ioc::Signal<> OnCloseClick;
    ioc::Signal<> OnExitClick;
    ioc::Signal<> OnStayClick;

    void Init() override;
    // Back stays in the level.
    void OnBackKey() override;
    void OnDestroy() override;

private:
    void RaiseClose() { OnCloseClick.Dispatch(); }
    void RaiseExit() { OnExitClick.Dispatch(); }
    void RaiseStay() { OnStayClick.Dispatch(); }
};

}  // namespace game
