#pragma once

#include <memory>

namespace game {
class LevelBuilderView;
struct LoadedConfigs;
}  // namespace game

namespace app {

// A level built on its own, for tools: the game's ground at the world's size, the configuration
// as the game reaches it without a context, and the real builder with an empty stand-in for the
// plane. Called inside a scene's build; `index` is the 0-based level index.
struct LevelStage {
    game::LevelBuilderView* builder = nullptr;
    bool built = false;  // the builder placed every object
};
LevelStage BuildLevelStage(const std::shared_ptr<const game::LoadedConfigs>& configs, int index);

}  // namespace app
