#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/Views/Panels/Base/BasePanelView.h"
#include "ioc/Signal.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace game {

class InterManager;
class Star;

// The panel of a won level: up to three stars for the time left, the time used, the level's
// place in its world, and two buttons that both leave through an interstitial. It answers one
// press in its life and keeps the game paused through its own hide.
class WinPanelView : public BasePanelView {
public:
    engine::Handle<engine::Slider> progressBar;
    engine::Handle<engine::Text> timer;
    engine::Handle<engine::Text> progressBarCounter;
    // Lit from the front of the list.
    std::vector<engine::Handle<Star>> stars;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> continueButton;

    // Set by the first press of either button, never cleared.
    bool buttonIsPressed = false;

    ioc::Signal<> OnCloseClick;
    ioc::Signal<> OnContinueClick;

    void Inject(ioc::Injector& injector) override;
    void Init() override;
    void OnDestroy() override;

    // Lights the first `amount` stars of the list and darkens the rest.
    void SetStars(int amount);
    // Whole seconds as "m:ss".
    void SetTimer(float time);
    void SetProgressBar(int progress, int maxProgress);

    void CloseButtonClick();
    void ContinueButtonClick();

private:
    // False when the panel has already answered a press.
    bool TakePress();
    void UnwireButtons();

    InterManager* interManager = nullptr;
};

}  // namespace game
