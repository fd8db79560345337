/*
 * Switches a booster button between a locked and an unlocked face and turns a tap into an
 * activation or a visit to the shop. SetUnlockedBooster connects the tap, while SetLockedBooster
 * and OnDestroy disconnect it, so OnClick is reached from the button only on the unlocked face.
 * The tap passes the tutorial check, then the duration check, then BoosterManager, whose answer
 * decides whether the shop opens. Inject has to come before the first tap, because OnClick uses
 * the injected pointers unchecked.
 */
#include "game/Views/UI/BoostButtonView.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Configs/BoosterConfig.h"
#include "game/Core/Config.h"
#include "game/Core/ScenesLoader.h"
#include "game/Managers/BoosterManager.h"
#include "game/Managers/ProgressManager.h"
#include "ioc/Injector.h"

namespace game {

void BoostButtonView::Inject(ioc::Injector& injector) {
    config = &injector.Get<Config>();
    scenesLoader = &injector.Get<ScenesLoader>();
    boosterManager = &injector.Get<BoosterManager>();
    progressManager = &injector.Get<ProgressManager>();
}

void BoostButtonView::Show(const engine::Handle<engine::GameObject>& panel, std::string_view field, bool visible) {
    if (engine::GameObject* target = references.Use(*this, panel, field)) target->SetActive(visible);
}

void BoostButtonView::SetLockedBooster(int levelOpen) {
    Show(lockedPanel, "lockedPanel", true);
    Show(unlockedPanel, "unlockedPanel", false);
    // Read with Get instead of references.Use, so a missing button is not reported for a face that
    // takes no taps.
    if (engine::Button* tap = button.Get()) tap->onClick.RemoveListener(this, &BoostButtonView::OnClick);
    if (engine::Text* text = references.Use(*this, openLvlText, "openLvlText")) {
        // With kNeverOpens the label is hidden, though its text is still written below.
        text->gameObject().SetActive(levelOpen != kNeverOpens);
        // Levels are stored from 0 and shown from 1.
        text->text = fmt::format("lvl {}", levelOpen + 1);
    }
}

void BoostButtonView::SetUnlockedBooster(float duration, int count) {
    Show(lockedPanel, "lockedPanel", false);
    Show(unlockedPanel, "unlockedPanel", true);
    if (engine::Button* tap = references.Use(*this, button, "button")) {
        // Removing before adding keeps a repeated call from stacking listeners, which would run
        // OnClick more than once per tap.
        tap->onClick.RemoveListener(this, &BoostButtonView::OnClick);
        tap->onClick.AddListener(this, &BoostButtonView::OnClick);
    }
    if (engine::Slider* slider = references.Use(*this, boosterSlider, "boosterSlider")) slider->SetMaxValue(duration);
    UpdateBoosterCount(count);
}

void BoostButtonView::UpdateBoosterCount(int count) {
    if (engine::Text* text = references.Use(*this, boosterCountText, "boosterCountText")) {
        text->text = std::to_string(count);
    }
    // The two conditions are opposites, so the panels swap: a count of 3 shows the number, and 0
    // or less shows the purchase panel.
    Show(boosterCountPanel, "boosterCountPanel", count > 0);
    Show(purchaseBoosterPanel, "purchaseBoosterPanel", count <= 0);
}

void BoostButtonView::UpdateProgressBar(float value) {
    if (engine::Slider* slider = references.Use(*this, boosterSlider, "boosterSlider")) slider->SetValue(value);
}

bool BoostButtonView::TutorialAllowsTap() const {
    // The main tutorial blocks every booster button, a booster tutorial leaves only its own
    // booster tappable, and any other state blocks nothing.
    switch (progressManager->CurrentActiveTutor) {
        case TutorialType::Main:
            return false;
        case TutorialType::SpeedBooster:
            return boosterType == BoosterType::SpeedBooster;
        case TutorialType::LevelUpBooster:
            return boosterType == BoosterType::LevelUpBooster;
        default:
            return true;
    }
}

void BoostButtonView::OnClick() {
    if (!TutorialAllowsTap()) return;
    // Without a booster config the duration becomes 0, so the check below ends the tap before
    // anything is spent.
    const float duration =
        config->BoosterConfig() ? config->BoosterConfig()->GetBooster(boosterType).Duration() : 0.0f;
    // Such a booster could be bought but never used: neither happens.
    if (duration <= 0.0f) {
        engine::Log::Warning(fmt::format("BoostButtonView: {} has no positive duration and cannot be activated",
                                         ToString(boosterType)));
        return;
    }
    if (boosterManager->ActivateBooster(boosterType, duration, 1, true)) {
        if (engine::Text* text = references.Use(*this, boosterCountText, "boosterCountText")) {
            // The count is read back from the manager after the activation, so the label shows
            // what is really left.
            text->text = std::to_string(boosterManager->GetBoosterCount(boosterType));
        }
        return;
    }
    // Refused with boosters left (no routine runner, logged by the manager): not a case for the shop.
    if (boosterManager->GetBoosterCount(boosterType) > 0) return;
    // Reached only after a refused activation with a count of 0 or less; the booster type goes
    // along as the scene's argument.
    scenesLoader->LoadScene(SceneType::BuyBooster, boosterType, true);
}

void BoostButtonView::Update() {
    // Calling an empty std::function throws, so a view without a mediator's callback skips the
    // frame.
    if (onFrame) onFrame();
}

void BoostButtonView::OnDestroy() {
    if (engine::Button* tap = button.Get()) tap->onClick.RemoveListener(this, &BoostButtonView::OnClick);
    View::OnDestroy();
}

}  // namespace game
