/*
 * Connects the panel's switches with the stored settings and the systems they control. On
 * registration each switch is set from its stored value and then listened to; a flip travels back
 * through OnSwitchToggled, which stores it and applies it. The view owns the list of switches, and
 * empty handles in it are skipped.
 */
#include "game/Views/Panels/SettingsPanel/SettingsPanelMediator.h"

#include <string_view>

#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "game/Managers/GameSettings.h"
#include "game/Managers/SoundManager.h"
#include "game/Views/Panels/SettingsPanel/SettingsPanelView.h"
#include "ioc/Injector.h"

namespace game {

namespace {

// Reading in OnRegister and writing in OnSwitchToggled both go through this mapping, so a switch
// is loaded from the key it was stored under.
std::string_view SwitchKey(SettingSwitch kind) {
    switch (kind) {
        case SettingSwitch::Sound: return GameSettings::KEY_SOUND;
        case SettingSwitch::Vibration: return GameSettings::KEY_VIBRATION;
        case SettingSwitch::Music: return GameSettings::KEY_MUSIC;
    }
    // Reached only by a value outside the named ones, such as a number cast to the enum.
    return GameSettings::KEY_SOUND;
}

}  // namespace

void SettingsPanelMediator::Inject(ioc::Injector& injector) {
    BasePanelMediator::Inject(injector);
    soundManager = injector.GetPtr<SoundManager>();
}

void SettingsPanelMediator::OnRegister() {
    BasePanelMediator::OnRegister();
    for (const auto& handle : settingsPanelView().switches) {
        SettingsSwitch* toggle = handle.Get();
        if (!toggle) continue;
        // SetOn does not raise Toggled, so showing the stored value does not store or apply it
        // again.
        toggle->SetOn(GameSettings::IsOn(SwitchKey(toggle->kind)));
        toggle->Toggled.AddListener(this, &SettingsPanelMediator::OnSwitchToggled);
    }
}

void SettingsPanelMediator::OnRemove() {
    for (const auto& handle : settingsPanelView().switches) {
        if (SettingsSwitch* toggle = handle.Get())
            toggle->Toggled.RemoveListener(this, &SettingsPanelMediator::OnSwitchToggled);
    }
    BasePanelMediator::OnRemove();
}

void SettingsPanelMediator::OnSwitchToggled(SettingSwitch kind, bool on) {
    // Stored before it is applied, so the choice is kept even when there is no sound manager to
    // apply it to.
    GameSettings::Store(SwitchKey(kind), on);
    switch (kind) {
        case SettingSwitch::Sound:
            if (soundManager) soundManager->SetSoundEnabled(on);
            break;
        case SettingSwitch::Music:
            if (soundManager) soundManager->SetMusicEnabled(on);
            break;
        case SettingSwitch::Vibration: engine::Platform::haptics().enabled = on; break;
    }
}

BasePanelView* SettingsPanelMediator::panelView() { return &settingsPanelView(); }

SettingsPanelView& SettingsPanelMediator::settingsPanelView() const { return viewAs<SettingsPanelView>(); }

}  // namespace game
