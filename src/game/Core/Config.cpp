/*
 * Holds the shared configuration set and hands out raw read-only pointers to its assets. Binding
 * publishes the same object twice, through the static Instance and through the injection binder.
 */
#include "game/Core/Config.h"

#include <utility>

#include "ioc/InjectionBinder.h"

namespace game {

Config* Config::Instance = nullptr;

void Config::SetConfigs(std::shared_ptr<const LoadedConfigs> configs) { configs_ = std::move(configs); }

// The pointer does not keep the asset alive: SetConfigs drops this object's share of the old set,
// so callers should ask again rather than store it.
const game::SoundsConfig* Config::SoundsConfig() const { return configs_ ? configs_->soundsConfig.get() : nullptr; }
const game::PanelsConfig* Config::PanelsConfig() const { return configs_ ? configs_->panelsConfig.get() : nullptr; }
const game::BalanceConfig* Config::BalanceConfig() const { return configs_ ? configs_->balanceConfig.get() : nullptr; }
const game::LevelsConfig* Config::LevelsConfig() const { return configs_ ? configs_->levelsConfig.get() : nullptr; }
const game::BoosterConfig* Config::BoosterConfig() const { return configs_ ? configs_->boosterConfig.get() : nullptr; }
const game::PrefabsConfig* Config::PrefabsConfig() const { return configs_ ? configs_->prefabsConfig.get() : nullptr; }
const game::GoalsSpritesConfig* Config::GoalsSpritesConfig() const {
    return configs_ ? configs_->goalsSpritesConfig.get() : nullptr;
}
const game::LogsCategorySettings* Config::LogsCategorySettings() const {
    return configs_ ? configs_->logsCategorySettings.get() : nullptr;
}

void Config::OnBinding(ioc::InjectionBinder& injectionBinder) {
    Instance = this;
    injectionBinder.Bind<Config>().ToValue(*this);
}

void Config::OnDestroy() {
    // Another Config may have been bound since; its Instance must survive the destruction of this
    // one.
    if (Instance == this) Instance = nullptr;
}

}  // namespace game
