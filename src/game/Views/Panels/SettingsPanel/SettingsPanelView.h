#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/Views/Panels/Base/BasePanelView.h"

namespace engine {
class Button;
}

namespace game {

class SettingsSwitch;
class SoundManager;

// The settings window over the lobby: the publisher's terms and privacy pages in the system
// browser, the player's switches, and close. The music is muffled while it is up.
class SettingsPanelView : public BasePanelView {
public:
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> termsButton;
    engine::Handle<engine::Button> privacyButton;
    // The pages' addresses, set in the panel's template.
    std::string termsUrl;
    std::string privacyUrl;
    std::vector<engine::Handle<SettingsSwitch>> switches;

    void Inject(ioc::Injector& injector) override;
    // After the framework's first run: wires the buttons and muffles the music.
    void Start() override;
    void OnDestroy() override;
    // Opens the music again, then the framework's hide.
    void Hide() override;
    void OnBackKey() override { Hide(); }

    void OpenTerms();
    void OpenPrivacy();

protected:
    SoundManager* soundManager = nullptr;
};

}  // namespace game
