#pragma once

#include "ioc/Mediator.h"

namespace ioc {
class Injector;
}

namespace game {

class OnPlayerXPUpdatedSignal;

// Hands every grant of experience to the experience bar, which shows it as a popup.
class XpProgressBarMediator final : public ioc::Mediator {
public:
    void Inject(ioc::Injector& injector);
    void OnRegister() override;
    void OnRemove() override;

    void Init();
    void OnExpGained(int amount);

private:
    OnPlayerXPUpdatedSignal* onPlayerXpUpdatedSignal = nullptr;
};

}  // namespace game
