#pragma once

#include "game/Views/World/ShakeDirection.h"
#include "game/Views/World/ShakeType.h"

namespace engine {
class JsonReader;
}

namespace game {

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

}  // namespace game
