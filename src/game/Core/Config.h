#pragma once

#include <memory>

#include "game/Core/BaseOptions.h"

namespace game {

class BalanceConfig;
class BoosterConfig;
class GoalsSpritesConfig;
class LevelsConfig;
class LogsCategorySettings;
class PanelsConfig;
class PrefabsConfig;
class SoundsConfig;

// The one holder of the game's configuration assets. Injected, and reachable through the static
// Instance by classes that do not declare it as a dependency. The main scene fills every field
// from assets/config/ before the context binds (see ConfigsLoader).
class Config : public BaseOptions {
public:
    // The last Config that was bound; null before the first binding or once it is destroyed.
    static Config* Instance;

    std::shared_ptr<game::SoundsConfig> soundsConfig;
    std::shared_ptr<game::PanelsConfig> panelsConfig;
    std::shared_ptr<game::BalanceConfig> balanceConfig;
    std::shared_ptr<game::BoosterConfig> boosterConfig;
    std::shared_ptr<game::LevelsConfig> levelsConfig;
    // The other assets read at start-up, kept here so every view reaches them the same way.
    std::shared_ptr<game::PrefabsConfig> prefabsConfig;
    std::shared_ptr<game::GoalsSpritesConfig> goalsSpritesConfig;
    std::shared_ptr<game::LogsCategorySettings> logsCategorySettings;

    // Read-only views of the assets. The asset must be set (asserted).
    game::SoundsConfig& SoundsConfig() const;
    game::PanelsConfig& PanelsConfig() const;
    game::BalanceConfig& BalanceConfig() const;
    game::LevelsConfig& LevelsConfig() const;
    game::BoosterConfig& BoosterConfig() const;
    game::PrefabsConfig& PrefabsConfig() const;
    game::GoalsSpritesConfig& GoalsSpritesConfig() const;

    // Sets Instance to this object, then binds Config to this very instance.
    void OnBinding(ioc::InjectionBinder& injectionBinder) override;
    void OnDestroy() override;
};

}  // namespace game
