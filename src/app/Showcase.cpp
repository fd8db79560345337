#include "app/Showcase.h"

#include "engine/core/SceneManager.h"

namespace app {

void RegisterShowcaseScene() {
    // Filled in with the scene content; registered empty so the option already works.
    engine::SceneManager::RegisterScene(kShowcaseScene, [](engine::Scene) {});
}

}  // namespace app
