#include "game/Core/Config.h"

#include <cassert>

#include "ioc/InjectionBinder.h"

namespace game {

Config* Config::Instance = nullptr;

namespace {

template <class T>
T& Deref(const std::shared_ptr<T>& asset) {
    assert(asset && "Config: the configuration asset was not loaded");
    return *asset;
}

}  // namespace

game::SoundsConfig& Config::SoundsConfig() const { return Deref(soundsConfig); }
game::PanelsConfig& Config::PanelsConfig() const { return Deref(panelsConfig); }
game::BalanceConfig& Config::BalanceConfig() const { return Deref(balanceConfig); }
game::LevelsConfig& Config::LevelsConfig() const { return Deref(levelsConfig); }
game::BoosterConfig& Config::BoosterConfig() const { return Deref(boosterConfig); }
game::PrefabsConfig& Config::PrefabsConfig() const { return Deref(prefabsConfig); }
game::GoalsSpritesConfig& Config::GoalsSpritesConfig() const { return Deref(goalsSpritesConfig); }

void Config::OnBinding(ioc::InjectionBinder& injectionBinder) {
    Instance = this;
    injectionBinder.Bind<Config>().ToValue(*this);
}

void Config::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace game
