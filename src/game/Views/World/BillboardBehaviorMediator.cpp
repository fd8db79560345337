/*
 * Ties a billboard's per-frame callback to the camera direction held by PositionsHelper, from
 * registration until removal.
 */
#include "game/Views/World/BillboardBehaviorMediator.h"

#include "game/Utils/PositionsHelper.h"
#include "game/Views/World/BillboardBehaviorView.h"
#include "ioc/Injector.h"

namespace game {

void BillboardBehaviorMediator::Inject(ioc::Injector& injector) {
    positionsHelper = injector.GetPtr<PositionsHelper>();
}

void BillboardBehaviorMediator::OnRegister() {
    auto& billboard = viewAs<BillboardBehaviorView>();
    billboard.onFrame = [this, &billboard] {
        if (positionsHelper) billboard.Refresh(positionsHelper->CameraForward);
    };
}

// The callback captures this mediator's pointer, so the view must not keep it past removal.
void BillboardBehaviorMediator::OnRemove() {
    viewAs<BillboardBehaviorView>().onFrame = nullptr;
}

}  // namespace game
