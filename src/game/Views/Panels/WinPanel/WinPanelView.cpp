/*
 * Shows the result of the run and turns the first button press into an exit. A press goes through
 * TakePress, which locks both buttons and hands the panel's hide to the interstitial; only then is
 * the matching click signal raised for the listener to act on. The button handlers are wired in
 * Init and unwired in OnDestroy.
 */
#include "game/Views/Panels/WinPanel/WinPanelView.h"

#include <string>

#include <fmt/format.h>

#include "engine/platform/Platform.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Ads/AdPlacements.h"
#include "game/Managers/InterManager.h"
#include "game/Utils/TimeText.h"
#include "game/Views/Panels/WinPanel/Star.h"
#include "ioc/Injector.h"

namespace game {

void WinPanelView::Inject(ioc::Injector& injector) {
    BasePanelView::Inject(injector);
    interManager = injector.GetPtr<InterManager>();
}

void WinPanelView::Init() {
    BasePanelView::Init();
    // The restart follows the close at once; releasing the pause here would let the level run
    // on for the length of the hide.
    keepPausedOnHide = true;
    // Removing the handlers first keeps them single when Init runs again on the same panel.
    UnwireButtons();
    if (engine::Button* button = closeButton.Get()) button->onClick.AddListener(this, &WinPanelView::CloseButtonClick);
    if (engine::Button* button = continueButton.Get())
        button->onClick.AddListener(this, &WinPanelView::ContinueButtonClick);
    // Reported on each Init, when the panel offers the exit, and not when the interstitial is
    // shown.
    engine::Platform::sdk().ReportInterstitialOffer(AdPlacements::CloseWinScreen, "");
}

void WinPanelView::OnDestroy() {
    UnwireButtons();
    BasePanelView::OnDestroy();
}

void WinPanelView::UnwireButtons() {
    if (engine::Button* button = closeButton.Get()) button->onClick.RemoveListener(this, &WinPanelView::CloseButtonClick);
    if (engine::Button* button = continueButton.Get())
        button->onClick.RemoveListener(this, &WinPanelView::ContinueButtonClick);
}

void WinPanelView::SetStars(int amount) {
    // With three stars and an amount of 2, the first two light up and the third goes dark. An
    // amount above the list's size lights them all, and zero or less darkens them all. An empty
    // handle is skipped without using up the amount, so the next star is lit in its place.
    for (const auto& handle : stars) {
        Star* star = handle.Get();
        if (!star) continue;
        if (amount > 0) {
            star->Activate();
            --amount;
        } else {
            star->Deactivate();
        }
    }
}

void WinPanelView::SetTimer(float time) {
    // Drops the fraction: 75.8 becomes 75 and reads "1:15".
    const int seconds = static_cast<int>(time);
    if (engine::Text* text = timer.Get()) text->text = MinutesSeconds(seconds);
}

void WinPanelView::SetProgressBar(int progress, int maxProgress) {
    if (engine::Slider* slider = progressBar.Get()) {
        // The maximum goes in before the value, so the value is set against the new range.
        slider->SetMaxValue(static_cast<float>(maxProgress));
        slider->SetValue(static_cast<float>(progress));
    }
    if (engine::Text* text = progressBarCounter.Get()) text->text = fmt::format("{0}/{1}", progress, maxProgress);
}

bool WinPanelView::TakePress() {
    if (buttonIsPressed) return false;
    // Set before the interstitial is requested, so a press of either button while it is up is
    // refused.
    buttonIsPressed = true;
    // The panel may be gone when the interstitial ends: the loading scene does not wait for it.
    const engine::Handle<WinPanelView> self = this;
    auto hide = [self] {
        if (WinPanelView* view = self.Get()) view->Hide();
    };
    if (interManager) {
        // The hide waits for the manager's callback, but the click signal does not: the caller
        // raises it as soon as this function returns.
        interManager->ShowInter(std::string(AdPlacements::CloseWinScreen), hide);
    } else {
        // With no manager the hide starts at once, ahead of the click signal.
        hide();
    }
    return true;
}

void WinPanelView::CloseButtonClick() {
    if (TakePress()) OnCloseClick.Dispatch();
}

void WinPanelView::ContinueButtonClick() {
    if (TakePress()) OnContinueClick.Dispatch();
}

}  // namespace game
