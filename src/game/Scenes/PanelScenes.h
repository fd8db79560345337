#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "game/Core/SceneType.h"

namespace game {

// The template of a panel's layout: "Prefabs/UI/Panels/<type name>".
std::string PanelTemplatePath(SceneType type);

// The scene of one panel: its template as the root when the file exists, else a bare canvas
// root; either way named after its type, with a Canvas and a CanvasGroup. The HUD keeps the
// input surface as its canvas's first child unless its template brings one.
void BuildPanelScene(SceneType type, engine::Scene scene);

}  // namespace game
