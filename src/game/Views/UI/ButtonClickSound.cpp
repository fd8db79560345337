/*
 * Plays the click sound on each click of the button found on the same object, listening from Start
 * until OnDestroy.
 */
#include "game/Views/UI/ButtonClickSound.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/Managers/SoundManager.h"

namespace game {

void RegisterButtonClickSound() { engine::ComponentRegistry::Register<ButtonClickSound>("ButtonClickSound"); }

void ButtonClickSound::Start() {
    button = GetComponent<engine::Button>();
    if (button) button->onClick.AddListener(this, &ButtonClickSound::OnClick);
}

void ButtonClickSound::OnDestroy() {
    if (button) button->onClick.RemoveListener(this, &ButtonClickSound::OnClick);
}

void ButtonClickSound::OnClick() {
    // The instance is looked up at each click, so a click without a sound manager is simply
    // silent.
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(SoundType::Click);
}

}  // namespace game
