#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "game/Views/Panels/Base/BasePanelView.h"
#include "ioc/Signal.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class CurrencyManager;
class LevelStartedSignal;
class ProgressManager;

// The screen between levels. Its first run stops the world behind it and pays out the reward of
// the level just won; its buttons are raised as PlayClicked and SettingsClicked. It leaves only
// through LeaveForLevel, never through Hide.
class LobbyPanelView : public BasePanelView {
public:
    engine::Handle<engine::Button> playButton;
    // The gear: opens the settings panel.
    engine::Handle<engine::Button> settingsButton;
    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::Text> staminaCountText;
    engine::Handle<engine::Text> staminaStateText;
    engine::Handle<engine::Text> rewardCountText;
    // The reward badge, shown only when a reward is paid.
    engine::Handle<engine::GameObject> rewardGo;

    ioc::Signal<> PlayClicked;
    ioc::Signal<> SettingsClicked;
    // Called every frame with the frame's real duration (the mediator's clock).
    std::function<void(float)> onFrame;

    void Inject(ioc::Injector& injector) override;
    // After the framework's first run: time stops, the buttons are wired, the reward is paid.
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Back does nothing on the lobby: there is nothing behind it to go back to.
    void OnBackKey() override {}

    // A missing text is skipped.
    static void SetText(const engine::Handle<engine::Text>& target, const std::string& value);
    // Play went through: game time runs, the level's HUD comes, the level starts and the lobby
    // goes without its hide effects.
    void LeaveForLevel();

protected:
    void OnPlayClick();
    void OnSettingsClick();
    void PayReward();

    LevelStartedSignal* levelStartedSignal = nullptr;
    ProgressManager* progressManager = nullptr;
    CurrencyManager* currencyManager = nullptr;
};

}  // namespace game
