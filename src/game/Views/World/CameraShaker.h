#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/tween/Tween.h"
#include "game/Views/World/ShakeType.h"

namespace engine {
class JsonReader;
}

namespace game {

enum class ShakeDirection : int {
    Vertical = 0,
    Horizontal = 1,
    BothAxes = 2,
    // The tween library's random position shake.
    Old = 3,
};

inline constexpr auto kShakeDirectionNames = engine::MakeEnumNames(
    std::pair{ShakeDirection::Vertical, "Vertical"}, std::pair{ShakeDirection::Horizontal, "Horizontal"},
    std::pair{ShakeDirection::BothAxes, "BothAxes"}, std::pair{ShakeDirection::Old, "Old"});

inline std::string_view ToString(ShakeDirection value) {
    return kShakeDirectionNames.Name(value);
}
inline bool Parse(std::string_view name, ShakeDirection& out) {
    return kShakeDirectionNames.ParseInto(name, out);
}

// One authored shake: which event it answers and how it moves the shaken object.
struct CameraShakeModel {
    ShakeDirection Direction = ShakeDirection::Vertical;
    game::ShakeType ShakeType = game::ShakeType::Example;
    float Duration = 0.0f;
    // Amplitude in local units.
    float Strength = 0.0f;
    // Half oscillations over the shake (the library's vibrato for Old).
    int Vibrato = 0;
};

// Template and configuration form: {"Direction", "ShakeType", "Duration", "Strength", "Vibrato"}.
void ReadJson(const engine::JsonReader& reader, CameraShakeModel& out);

// Shakes its own object (a child of the camera rig) on ShakeCameraSignal. A new shake always
// starts from the rest position: the running one is rewound first.
class CameraShaker final : public engine::Component {
public:
    std::vector<CameraShakeModel> shakeModels;
    // The running or last shake; linked to this object, so it dies with it.
    engine::Tween shakeTween;

    void Shake(ShakeType shakeType);

    // The damped sine of the axis shakes at counter c in [0, 1]: zero at both ends.
    static float Offset(float c, float strength, int vibrato);
};

}  // namespace game
