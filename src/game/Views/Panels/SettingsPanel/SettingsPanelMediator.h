#pragma once

#include "game/Views/Panels/Base/BasePanelMediator.h"
#include "game/Views/Panels/SettingsPanel/SettingsSwitch.h"

namespace game {

class SettingsPanelView;
class SoundManager;

// Shows the player's stored switches and, on a flip, stores it and applies it at once: sound and
// music to the sound manager, vibration to the platform's haptics.
class SettingsPanelMediator : public BasePanelMediator {
public:
    void Inject(ioc::Injector& injector);

    void OnRegister() override;
    void OnRemove() override;

    void OnSwitchToggled(SettingSwitch kind, bool on);

    // The SettingsPanelView.
    BasePanelView* panelView() override;
    SettingsPanelView& settingsPanelView() const;

private:
    SoundManager* soundManager = nullptr;
};

}  // namespace game
