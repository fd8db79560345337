/*
 * Drives the pause menu: Init muffles the sound and subscribes to the view, and HidePanel undoes
 * the muffling and releases the input. Continue reaches HidePanel through the interstitial, exit
 * reaches it directly after asking for the warning scene. The listening flag records that Init
 * subscribed, so OnRemove detaches only what was attached.
 */
#include "game/Views/Panels/PausePanel/PausePanelMediator.h"

#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/PublisherSdk.h"
#include "game/Ads/AdPlacements.h"
#include "game/Core/ScenesLoader.h"
#include "game/Core/Signals.h"
#include "game/Managers/InterManager.h"
#include "game/Managers/SoundManager.h"
#include "game/Views/Panels/PausePanel/PausePanelView.h"
#include "ioc/Injector.h"

namespace game {

void PausePanelMediator::Inject(ioc::Injector& injector) {
    BasePanelMediator::Inject(injector);
    // These three are taken by reference and used later without null tests, unlike scenesLoader,
    // which is tested before use.
    soundManager = &injector.Get<SoundManager>();
    blockInputSignal = &injector.Get<BlockInputSignal>();
    interManager = &injector.Get<InterManager>();
}

void PausePanelMediator::OnRegister() { BasePanelMediator::OnRegister(); }

void PausePanelMediator::OnRemove() {
    BasePanelMediator::OnRemove();
    if (!listening) return;
    listening = false;
    PausePanelView& view = View();
    view.OnContinueClick.RemoveListener(this, &PausePanelMediator::OnContinue);
    view.OnHideClick.RemoveListener(this, &PausePanelMediator::OnContinue);
    view.OnExitClick.RemoveListener(this, &PausePanelMediator::OnExit);
}

BasePanelView* PausePanelMediator::panelView() { return &View(); }

PausePanelView& PausePanelMediator::View() const { return viewAs<PausePanelView>(); }

void PausePanelMediator::Init(const std::any& sceneData) {
    BasePanelMediator::Init(sceneData);
    soundManager->ApplyLowPass(true);
    PausePanelView& view = View();
    view.Init();
    view.OnContinueClick.AddListener(this, &PausePanelMediator::OnContinue);
    // The hide button shares the continue handler, so it leads through the interstitial as well.
    view.OnHideClick.AddListener(this, &PausePanelMediator::OnContinue);
    view.OnExitClick.AddListener(this, &PausePanelMediator::OnExit);
    listening = true;
    engine::Platform::sdk().ReportInterstitialOffer(AdPlacements::Pause, "");
}

void PausePanelMediator::OnContinue() {
    // The panel stays up until the interstitial manager calls back; only then does it hide and
    // hand the game back.
    interManager->ShowInter(std::string(AdPlacements::Pause), life_.Wrap([this] { HidePanel(); }));
}

void PausePanelMediator::OnExit() {
    if (View().IsHiding()) return;
    // Waits in the loader until this panel's hide releases its pause.
    if (scenesLoader) scenesLoader->LoadScene(SceneType::ExitWarning, {}, true);
    HidePanel();
}

void PausePanelMediator::HidePanel() {
    // Continue can be pressed more than once before its callback comes, so a later call stops here
    // and does not release the sound and input again.
    if (View().IsHiding()) return;
    View().Hide();
    soundManager->ApplyLowPass(false);
    blockInputSignal->Dispatch(false);
}

}  // namespace game
