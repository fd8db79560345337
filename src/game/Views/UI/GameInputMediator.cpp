/*
 * Forwards each BlockInputSignal to the input view while registered. The signal is optional:
 * without it, registration and removal do nothing.
 */
#include "game/Views/UI/GameInputMediator.h"

#include "game/Core/Signals.h"
#include "game/Views/UI/GameInputView.h"
#include "ioc/Injector.h"

namespace game {

void GameInputMediator::Inject(ioc::Injector& injector) {
    blockInputSignal = injector.GetPtr<BlockInputSignal>();
}

void GameInputMediator::OnRegister() {
    if (blockInputSignal) blockInputSignal->AddListener(this, &GameInputMediator::OnBlockInput);
}

void GameInputMediator::OnRemove() {
    if (blockInputSignal) blockInputSignal->RemoveListener(this, &GameInputMediator::OnBlockInput);
}

void GameInputMediator::OnBlockInput(bool block) {
    viewAs<GameInputView>().SetBlockInput(block);
}

}  // namespace game
