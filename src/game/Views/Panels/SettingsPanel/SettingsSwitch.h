#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Object.h"
#include "ioc/Signal.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

enum class SettingSwitch : int { Sound = 0, Vibration = 1, Music = 2 };

inline constexpr auto kSettingSwitchNames =
    engine::MakeEnumNames(std::pair{SettingSwitch::Sound, "Sound"}, std::pair{SettingSwitch::Vibration, "Vibration"},
                          std::pair{SettingSwitch::Music, "Music"});
inline std::string_view ToString(SettingSwitch value) { return kSettingSwitchNames.Name(value); }
inline bool Parse(std::string_view name, SettingSwitch& out) { return kSettingSwitchNames.ParseInto(name, out); }

// An on/off button of the settings panel: a press flips it and raises Toggled with the new state;
// its label reads "ON" or "OFF".
class SettingsSwitch final : public engine::Component {
public:
    SettingSwitch kind = SettingSwitch::Sound;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Text> stateText;

    ioc::Signal<SettingSwitch, bool> Toggled;

    bool IsOn() const { return isOn_; }
    // Shows the state without raising Toggled.
    void SetOn(bool on);
    void Start() override;
    void OnDestroy() override;

private:
    void OnClick();
    bool isOn_ = true;
};

}  // namespace game
