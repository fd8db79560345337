#pragma once

#include "ioc/Mediator.h"

namespace ioc {
class Injector;
}

namespace game {

class BlockInputSignal;

// Lets BlockInputSignal block and release the level's input surface.
class GameInputMediator final : public ioc::Mediator {
public:
    void Inject(ioc::Injector& injector);
    void OnRegister() override;
    void OnRemove() override;

    void OnBlockInput(bool block);

private:
    BlockInputSignal* blockInputSignal = nullptr;
};

}  // namespace game
