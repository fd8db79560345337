/*
 * Passes experience amounts from the signal to the bar's queue, from registration until removal.
 * Inject has to run before OnRegister; without the signal, both registration and removal do
 * nothing and no amounts arrive through here.
 */
#include "game/Views/UI/XpProgressBarMediator.h"

#include "game/Core/Signals.h"
#include "game/Views/UI/XpProgressBarView.h"
#include "ioc/Injector.h"

namespace game {

void XpProgressBarMediator::Inject(ioc::Injector& injector) {
    onPlayerXpUpdatedSignal = injector.GetPtr<OnPlayerXPUpdatedSignal>();
}

void XpProgressBarMediator::OnRegister() { Init(); }

void XpProgressBarMediator::Init() {
    if (onPlayerXpUpdatedSignal) onPlayerXpUpdatedSignal->AddListener(this, &XpProgressBarMediator::OnExpGained);
}

void XpProgressBarMediator::OnRemove() {
    if (onPlayerXpUpdatedSignal)
        onPlayerXpUpdatedSignal->RemoveListener(this, &XpProgressBarMediator::OnExpGained);
}

void XpProgressBarMediator::OnExpGained(int amount) { viewAs<XpProgressBarView>().Show(amount); }

}  // namespace game
