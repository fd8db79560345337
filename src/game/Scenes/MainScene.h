#pragma once

#include "engine/core/Scene.h"

namespace game {

// MainScene: the logger, the shared routine runner, the sun and sky, the ground, the plane, the
// camera rig, the level builder, the options (Config filled from the configuration assets,
// CommonOptions) and, last, the context root. With a configuration
// error the scene stays empty and the application is asked to quit with code 1.
void BuildMainScene(engine::Scene scene);

}  // namespace game
