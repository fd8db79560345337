#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Object.h"
#include "game/Configs/BoosterType.h"
#include "game/Views/UI/ReferenceWarnings.h"
#include "ioc/View.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

class BoosterManager;
class Config;
class ProgressManager;
class ScenesLoader;

// One booster button of the HUD: a locked face naming the level that opens the booster, or an
// unlocked face with the count owned (or the way to the shop when none is left) and a slider
// draining over an activation. A tap spends one booster.
class BoostButtonView final : public ioc::View {
public:
    // The open level that hides the locked face's level text.
    static constexpr int kNeverOpens = 9999;

    BoosterType boosterType = BoosterType::SpeedBooster;
    engine::Handle<engine::Button> button;
    // Range 0 to the booster's duration: the active time left.
    engine::Handle<engine::Slider> boosterSlider;
    engine::Handle<engine::GameObject> unlockedPanel;
    engine::Handle<engine::GameObject> lockedPanel;
    engine::Handle<engine::Text> boosterCountText;
    // Shown while at least one is owned.
    engine::Handle<engine::GameObject> boosterCountPanel;
    // Shown while none is owned: the tap leads to the shop.
    engine::Handle<engine::GameObject> purchaseBoosterPanel;
    engine::Handle<engine::Text> openLvlText;

    BoosterType Type() const { return boosterType; }

    void Inject(ioc::Injector& injector) override;

    // The locked face, naming `levelOpen` (a 0-based level index) as players count levels. No tap.
    void SetLockedBooster(int levelOpen);
    // The unlocked face; taps call OnClick.
    void SetUnlockedBooster(float duration, int count);
    void UpdateBoosterCount(int count);
    void UpdateProgressBar(float value);
    // The tap: spends one booster, or asks for the buy-booster panel when none is left.
    void OnClick();

    void Update() override;
    void OnDestroy() override;

private:
    friend class BoostButtonMediator;
    // Set by the mediator while it is registered.
    std::function<void()> onFrame;

    void Show(const engine::Handle<engine::GameObject>& panel, std::string_view field, bool visible);
    // Whether the active tutorial lets this button be tapped.
    bool TutorialAllowsTap() const;

    const Config* config = nullptr;
    ScenesLoader* scenesLoader = nullptr;
    BoosterManager* boosterManager = nullptr;
    ProgressManager* progressManager = nullptr;
    ReferenceWarnings references{"BoostButtonView"};
};

}  // namespace game
