/*
 * Wires the window's buttons and holds the low-pass filter on the sound while the window is up.
 * Start switches the filter on and Hide switches it off, so closing has to go through this Hide,
 * as the close button and the back key do.
 */
#include "game/Views/Panels/SettingsPanel/SettingsPanelView.h"

#include "engine/platform/Browser.h"
#include "engine/ui/Button.h"
#include "game/Managers/SoundManager.h"
#include "ioc/Injector.h"

namespace game {

void SettingsPanelView::Inject(ioc::Injector& injector) {
    BasePanelView::Inject(injector);
    soundManager = injector.GetPtr<SoundManager>();
}

void SettingsPanelView::Start() {
    BasePanelView::Start();
    if (engine::Button* close = closeButton.Get()) close->onClick.AddListener(this, &SettingsPanelView::Hide);
    if (engine::Button* terms = termsButton.Get()) terms->onClick.AddListener(this, &SettingsPanelView::OpenTerms);
    if (engine::Button* privacy = privacyButton.Get())
        privacy->onClick.AddListener(this, &SettingsPanelView::OpenPrivacy);
    if (soundManager) soundManager->ApplyLowPass(true);
}

void SettingsPanelView::OnDestroy() {
    for (const auto* handle : {&closeButton, &termsButton, &privacyButton}) {
        // Drops every listener on these buttons, including ones added from outside this view.
        if (engine::Button* button = handle->Get()) button->onClick.RemoveAllListeners();
    }
    BasePanelView::OnDestroy();
}

void SettingsPanelView::Hide() {
    // A repeated close during the hide does nothing, so the filter is not released a second time.
    if (isHiding) return;
    if (soundManager) soundManager->ApplyLowPass(false);
    BasePanelView::Hide();
}

void SettingsPanelView::OpenTerms() { engine::Browser::OpenUrl(termsUrl); }

void SettingsPanelView::OpenPrivacy() { engine::Browser::OpenUrl(privacyUrl); }

}  // namespace game
