#pragma once

#include "engine/core/Scene.h"
#include "game/Core/SceneType.h"

namespace game {

// The scene of one panel. Panels not built yet are a canvas root named after their type.
void BuildPanelScene(SceneType type, engine::Scene scene);

}  // namespace game
