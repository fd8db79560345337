/*
 * Declares the link between a billboard view and PositionsHelper, whose pointer stays null until
 * Inject fills it.
 */
#pragma once

#include "ioc/Mediator.h"

namespace ioc {
class Injector;
}

namespace game {

class PositionsHelper;

class BillboardBehaviorMediator final : public ioc::Mediator {
public:
    void Inject(ioc::Injector& injector);
    void OnRegister() override;
    void OnRemove() override;

private:
    PositionsHelper* positionsHelper = nullptr;
};

}  // namespace game
