#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game/Views/World/CameraShakeModel.h"
#include "game/Views/World/ShakeType.h"

namespace game {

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
