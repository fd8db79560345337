#pragma once

#include <any>
#include <memory>

#include "game/Core/SceneType.h"

namespace game {

// One load or unload request of the scene loader. `Data` is what the panel's mediator gets in
// its Init (only the buy-booster panel is given one: its BoosterType).
struct SceneInfo {
    SceneType Type = SceneType::WinPanel;
    std::any Data;
};

// Signals carry requests by shared pointer: a listener may keep the record after the loader has
// dropped it, and the loading-scene reload reports an absent (null) record.
using SceneInfoPtr = std::shared_ptr<SceneInfo>;

}  // namespace game
