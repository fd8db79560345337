#pragma once

#include "engine/core/Scene.h"

namespace game {

// FirstInitScene: a FirstInitializer and its loading bar.
void BuildFirstInitScene(engine::Scene scene);
// LoadingScene: a GameLoader and its loading bar.
void BuildLoadingScene(engine::Scene scene);

}  // namespace game
