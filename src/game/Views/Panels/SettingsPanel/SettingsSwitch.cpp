/*
 * Keeps the on/off state in step with its label and reports only the flips made by a press.
 */
#include "game/Views/Panels/SettingsPanel/SettingsSwitch.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void SettingsSwitch::SetOn(bool on) {
    isOn_ = on;
    if (engine::Text* text = stateText.Get()) text->text = on ? "ON" : "OFF";
}

void SettingsSwitch::Start() {
    if (engine::Button* tap = button.Get()) tap->onClick.AddListener(this, &SettingsSwitch::OnClick);
}

void SettingsSwitch::OnDestroy() {
    if (engine::Button* tap = button.Get()) tap->onClick.RemoveListener(this, &SettingsSwitch::OnClick);
}

void SettingsSwitch::OnClick() {
    // State and label change first, so a Toggled listener that asks IsOn gets the new value.
    SetOn(!isOn_);
    Toggled.Dispatch(kind, isOn_);
}

}  // namespace game
