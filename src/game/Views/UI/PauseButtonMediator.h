#pragma once

#include "ioc/Mediator.h"

namespace ioc {
class Injector;
}

namespace game {

class BlockInputSignal;
class PauseButtonView;
class ProgressManager;
class ScenesLoader;
class StartWaitWinLevel;

// The pause button: absent on the first level, deaf during tutorials, and out of use once every
// goal is met. A tap blocks the input and asks for the pause panel (which releases the input).
class PauseButtonMediator final : public ioc::Mediator {
public:
    void Inject(ioc::Injector& injector);
    void OnRegister() override;
    void OnRemove() override;

    void OnClick();

private:
    PauseButtonView& View() const;

    ScenesLoader* scenesLoader = nullptr;
    ProgressManager* progressManager = nullptr;
    BlockInputSignal* blockInputSignal = nullptr;
    StartWaitWinLevel* startWaitWinLevel = nullptr;
};

}  // namespace game
