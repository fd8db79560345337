#pragma once

#include <memory>

#include "game/Core/BaseOptions.h"
#include "game/Core/LoadedConfigs.h"

namespace game {

// The one holder of the game's configuration assets. Injected, and reachable through the static
// Instance by classes that do not declare it as a dependency. The main scene hands it the set
// read from assets/config/ before the context binds (see ConfigsLoader); tests hand it one they
// made. The assets are shared and read-only: every accessor gives const access.
class Config : public BaseOptions {
public:
    // The last Config that was bound; null before the first binding or once it is destroyed.
    static Config* Instance;

    // Replaces the whole set (null: no assets).
    void SetConfigs(std::shared_ptr<const LoadedConfigs> configs);
    // The set as given; null before SetConfigs.
    const std::shared_ptr<const LoadedConfigs>& Configs() const { return configs_; }

    // Each asset of the set; null when there is no set or it lacks that asset.
    const game::SoundsConfig* SoundsConfig() const;
    const game::PanelsConfig* PanelsConfig() const;
    const game::BalanceConfig* BalanceConfig() const;
    const game::LevelsConfig* LevelsConfig() const;
    const game::BoosterConfig* BoosterConfig() const;
    // The other assets read at start-up, kept here so every view reaches them the same way.
    const game::PrefabsConfig* PrefabsConfig() const;
    const game::GoalsSpritesConfig* GoalsSpritesConfig() const;
    const game::LogsCategorySettings* LogsCategorySettings() const;

    // Sets Instance to this object, then binds Config to this very instance.
    void OnBinding(ioc::InjectionBinder& injectionBinder) override;
    void OnDestroy() override;

private:
    std::shared_ptr<const LoadedConfigs> configs_;
};

}  // namespace game
