#pragma once

#include <memory>

namespace game {

class BalanceConfig;
class BoosterConfig;
class GoalsSpritesConfig;
class LevelsConfig;
class LogsCategorySettings;
class PanelsConfig;
class PrefabsConfig;
class SoundsConfig;

// Every configuration asset of the game, as read at start-up: the one list of them. The loader
// (or a test) fills a set and hands it on as shared and const; game code reads the assets through
// Config, which gives const access only.
struct LoadedConfigs {
    std::shared_ptr<LevelsConfig> levelsConfig;
    std::shared_ptr<BalanceConfig> balanceConfig;
    std::shared_ptr<BoosterConfig> boosterConfig;
    std::shared_ptr<PanelsConfig> panelsConfig;
    std::shared_ptr<SoundsConfig> soundsConfig;
    std::shared_ptr<PrefabsConfig> prefabsConfig;
    std::shared_ptr<GoalsSpritesConfig> goalsSpritesConfig;
    std::shared_ptr<LogsCategorySettings> logsCategorySettings;
};

}  // namespace game
