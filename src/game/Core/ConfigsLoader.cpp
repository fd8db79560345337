/*
 * Reads the configuration files in a fixed order into one set and keeps the outcome, good or bad,
 * as an asset registered with the engine's resources. LoadAll, LastError and Fill all go through
 * Cached, so whichever is called first does the reading and the others see the same result.
 * ReadAsset handles one file; ReadAll chains the files and stops at the first failure.
 */
#include "game/Core/ConfigsLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/Configs/BalanceConfig.h"
#include "game/Configs/BoosterConfig.h"
#include "game/Configs/ConfigReader.h"
#include "game/Configs/GoalsSpritesConfig.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Configs/LogsCategorySettings.h"
#include "game/Configs/PanelsConfig.h"
#include "game/Configs/PrefabsConfig.h"
#include "game/Configs/SoundsConfig.h"
#include "game/Core/Config.h"
#include "game/Core/LoadedConfigs.h"

namespace game {

namespace {

// The result of one engine's read, kept with its resources so each engine reads once.
class LoadedConfigsAsset final : public engine::Asset {
public:
    // Null when the read failed; `error` then holds the reason.
    std::shared_ptr<LoadedConfigs> configs;
    std::string error;
};

constexpr const char* kCacheKey = "game/LoadedConfigs";

template <class T>
bool ReadAsset(const char* name, std::shared_ptr<T>& out, std::string& error) {
    const std::string path = std::string("config/") + name + ".json";
    const std::string file = "assets/" + path;
    Json json;
    if (!engine::ReadJsonFile(engine::Resources::root() / path, file, engine::JsonLimits::Asset(), json, error)) {
        return false;
    }
    auto asset = std::make_shared<T>();
    ConfigReader reader(json, file);
    if (!reader.ExpectObject()) {
        error = reader.error();
        return false;
    }
    T::Read(reader, *asset);
    // T::Read returns nothing, so a bad member shows only in the reader's state.
    if (!reader.ok()) {
        error = reader.error();
        return false;
    }
    out = std::move(asset);
    return true;
}

std::shared_ptr<LoadedConfigsAsset> ReadAll() {
    auto result = std::make_shared<LoadedConfigsAsset>();
    auto configs = std::make_shared<LoadedConfigs>();
    std::string& error = result->error;
    // The && chain stops at the first failure, so `error` keeps that file's message and later
    // files are not read.
    const bool ok =
        ReadAsset("LevelsConfig", configs->levelsConfig, error) &&
        ReadAsset("BalanceConfig", configs->balanceConfig, error) &&
        ReadAsset("BoosterConfig", configs->boosterConfig, error) &&
        ReadAsset("PanelsConfig", configs->panelsConfig, error) &&
        ReadAsset("SoundsConfig", configs->soundsConfig, error) &&
        ReadAsset("PrefabsConfig", configs->prefabsConfig, error) &&
        ReadAsset("GoalsSpritesConfig", configs->goalsSpritesConfig, error) &&
        ReadAsset("LogsCategorySettings", configs->logsCategorySettings, error);
    if (ok) {
        // A partly filled set is never handed on: on failure it is dropped here and `configs`
        // stays null.
        result->configs = std::move(configs);
    } else {
        engine::Log::Error("Configuration error, start-up stopped: " + error);
    }
    return result;
}

std::shared_ptr<LoadedConfigsAsset> Cached() {
    auto cached = std::dynamic_pointer_cast<LoadedConfigsAsset>(engine::Resources::Load(kCacheKey));
    if (cached) return cached;
    auto loaded = ReadAll();
    // A failed result is registered too, so later calls find it and neither read the files nor log
    // the error again.
    engine::Resources::Register(kCacheKey, loaded);
    return loaded;
}

}  // namespace

std::shared_ptr<const LoadedConfigs> ConfigsLoader::LoadAll() { return Cached()->configs; }

std::string ConfigsLoader::LastError() { return Cached()->error; }

bool ConfigsLoader::Fill(Config& config) {
    auto configs = LoadAll();
    if (!configs) return false;
    config.SetConfigs(std::move(configs));
    return true;
}

}  // namespace game
