/*
 * Chooses random templates for buildings, enemies and decor, and reads the lists it chooses from.
 * Each request first finds the world's entry, then narrows it by sub-type or enemy level, and
 * hands the remaining paths to Draw, which picks one and loads it. Failures are logged and give
 * null, except that an unknown building sub-type falls back to the world's first one. The list
 * queries at the end gather the distinct world and sub-type ids.
 */
#include "game/Configs/PrefabsConfig.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "game/Configs/ConfigReader.h"

namespace game {

namespace {

// Works for any entry type with a WorldID member. When two entries name the same world only the
// first is found, so templates listed under the second are never drawn. The result points into the
// list and is null when nothing matches.
template <class T>
const T* FirstWithWorld(const std::vector<T>& list, std::string_view worldID) {
    auto it = std::find_if(list.begin(), list.end(), [worldID](const T& c) { return c.WorldID == worldID; });
    return it == list.end() ? nullptr : &*it;
}

// The same search by SubTypeID, within one world's entries; here too the first match wins.
template <class T>
const T* FirstWithSubType(const std::vector<T>& list, std::string_view subType) {
    auto it = std::find_if(list.begin(), list.end(), [subType](const T& c) { return c.SubTypeID == subType; });
    return it == list.end() ? nullptr : &*it;
}

// Keeps ids in the order they first appear, which a sorted set would lose.
void AddDistinct(std::vector<std::string>& out, const std::string& id) {
    if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
}

}  // namespace

void BuildingTypeConfig::Read(const ConfigReader& reader, BuildingTypeConfig& out) {
    if (!reader.ExpectObject()) return;
    reader.Read("SubTypeID", out.SubTypeID);
    reader.Read("prefabs", out.prefabs);
}

void DecorTypeConfig::Read(const ConfigReader& reader, DecorTypeConfig& out) {
    if (!reader.ExpectObject()) return;
    reader.Read("SubTypeID", out.SubTypeID);
    reader.Read("prefabs", out.prefabs);
}

void EnemyByLevelConfig::Read(const ConfigReader& reader, EnemyByLevelConfig& out) {
    if (!reader.ExpectObject()) return;
    reader.Read("prefabs", out.prefabs);
}

void BuildingConfig::Read(const ConfigReader& reader, BuildingConfig& out) {
    if (!reader.ExpectObject()) return;
    reader.Read("WorldID", out.WorldID);
    reader.ReadList("BuildingsBySubTypes", out.BuildingsBySubTypes,
                    [](const ConfigReader& e, BuildingTypeConfig& c) { BuildingTypeConfig::Read(e, c); });
}

void DecorConfig::Read(const ConfigReader& reader, DecorConfig& out) {
    if (!reader.ExpectObject()) return;
    reader.Read("WorldID", out.WorldID);
    reader.ReadList("DecorsBySubType", out.DecorsBySubType,
                    [](const ConfigReader& e, DecorTypeConfig& c) { DecorTypeConfig::Read(e, c); });
}

void EnemyConfig::Read(const ConfigReader& reader, EnemyConfig& out) {
    if (!reader.ExpectObject()) return;
    reader.Read("WorldID", out.WorldID);
    reader.ReadList("EnemiesByLevel", out.EnemiesByLevel,
                    [](const ConfigReader& e, EnemyByLevelConfig& c) { EnemyByLevelConfig::Read(e, c); });
}

void PrefabsConfig::Read(const ConfigReader& reader, PrefabsConfig& out) {
    if (!reader.ExpectObject()) return;
    reader.ReadList("enemyBuildings", out.enemyBuildings,
                    [](const ConfigReader& e, BuildingConfig& c) { BuildingConfig::Read(e, c); });
    reader.ReadList("enemies", out.enemies, [](const ConfigReader& e, EnemyConfig& c) { EnemyConfig::Read(e, c); });
    reader.ReadList("decors", out.decors, [](const ConfigReader& e, DecorConfig& c) { DecorConfig::Read(e, c); });
}

// Picks one path at random and loads it. The text in what serves only the log messages, so callers
// describe there the list they passed. Callers must be ready for null, which comes back for an
// empty list as well as for a failed load.
std::shared_ptr<engine::Prefab> PrefabsConfig::Draw(const std::vector<std::string>& prefabs, const std::string& what) {
    // Has to come before the draw, because an empty list has no valid index.
    if (prefabs.empty()) {
        engine::Log::Error("PrefabsConfig: no templates listed for " + what + ", fix the configuration!");
        return nullptr;
    }
    // Counts on Range leaving out its upper bound: three paths must give 0, 1 or 2. A path listed
    // twice holds two of the indexes, which is a way to make it come up more often.
    const std::string& path = prefabs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(prefabs.size())))];
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) {
        // A template that was found but refused has logged its own fault; say which one is missing.
        const engine::ResourceLocation where = engine::Resources::Locate(path);
        engine::Log::Error("PrefabsConfig: template '" + path + "' of " + what + " could not be loaded" +
                           (where.found() ? std::string{} : ": " + where.error));
    }
    return prefab;
}

std::shared_ptr<engine::Prefab> PrefabsConfig::GetRandomEnemyBuildingPrefab(std::string_view worldID,
                                                                           std::string_view subType) const {
    const BuildingConfig* world = FirstWithWorld(enemyBuildings, worldID);
    // The empty check also protects the fallback below, since front() on an empty vector is
    // undefined behaviour.
    if (!world || world->BuildingsBySubTypes.empty()) {
        engine::Log::Error(fmt::format("PrefabsConfig: no building templates for world '{}', fix this!", worldID));
        return nullptr;
    }
    const BuildingTypeConfig* type = FirstWithSubType(world->BuildingsBySubTypes, subType);
    if (!type) {
        engine::Log::Error(fmt::format(
            "Found non chosen subtype for building in level, worldID: {}, subType: {}, fix this! Using the first one...",
            worldID, subType));
        // An unknown sub-type is logged but still gets a building: if the world lists "A" then "B"
        // and "C" is asked for, the draw is made from "A".
        type = &world->BuildingsBySubTypes.front();
    }
    // Uses type->SubTypeID, not the requested subType, so after the fallback a message from Draw
    // names the list that was really used.
    return Draw(type->prefabs, fmt::format("buildings '{}' of world '{}'", type->SubTypeID, worldID));
}

// Enemies are chosen by position in EnemiesByLevel, so the order of that list in the configuration
// sets the level numbers, starting at 0.
std::shared_ptr<engine::Prefab> PrefabsConfig::GetRandomEnemyPrefab(std::string_view worldID, int level) const {
    const EnemyConfig* world = FirstWithWorld(enemies, worldID);
    if (!world) {
        engine::Log::Error(fmt::format("PrefabsConfig: no enemy templates for world '{}', fix this!", worldID));
        return nullptr;
    }
    // A world with 3 entries serves levels 0 to 2. Level 3 is refused rather than replaced by the
    // nearest one, and a negative level is caught before the cast to size_t.
    if (level < 0 || level >= static_cast<int>(world->EnemiesByLevel.size())) {
        engine::Log::Error(fmt::format("PrefabsConfig: world '{}' has no enemies of level {} (it has {}), fix this!",
                                       worldID, level, world->EnemiesByLevel.size()));
        return nullptr;
    }
    return Draw(world->EnemiesByLevel[static_cast<size_t>(level)].prefabs,
                fmt::format("enemies of level {} of world '{}'", level, worldID));
}

// Unlike buildings, an unknown decor sub-type has no fallback: it is logged and gives null.
std::shared_ptr<engine::Prefab> PrefabsConfig::GetRandomDecorPrefab(std::string_view worldID,
                                                                   std::string_view subType) const {
    const DecorConfig* world = FirstWithWorld(decors, worldID);
    if (!world) {
        engine::Log::Error(fmt::format("PrefabsConfig: no decor templates for world '{}', fix this!", worldID));
        return nullptr;
    }
    const DecorTypeConfig* type = FirstWithSubType(world->DecorsBySubType, subType);
    if (!type) {
        engine::Log::Error(
            fmt::format("PrefabsConfig: world '{}' has no decor of sub-type '{}', fix this!", worldID, subType));
        return nullptr;
    }
    return Draw(type->prefabs, fmt::format("decor '{}' of world '{}'", subType, worldID));
}

// Looks at enemyBuildings only, so a world that appears just under enemies or decors is not
// listed.
std::vector<std::string> PrefabsConfig::GetWorldsList() const {
    std::vector<std::string> out;
    for (const auto& world : enemyBuildings) AddDistinct(out, world.WorldID);
    return out;
}

// Merges the sub-types of all worlds, so an id in this list need not exist in each of them; asking
// for it in a world without it takes the fallback in GetRandomEnemyBuildingPrefab.
std::vector<std::string> PrefabsConfig::GetEnemyBuildingTypes() const {
    std::vector<std::string> out;
    for (const auto& world : enemyBuildings) {
        for (const auto& type : world.BuildingsBySubTypes) AddDistinct(out, type.SubTypeID);
    }
    return out;
}

// Merged over all worlds in the same way, but here a sub-type that a world lacks makes
// GetRandomDecorPrefab return null.
std::vector<std::string> PrefabsConfig::GetDecorTypes() const {
    std::vector<std::string> out;
    for (const auto& world : decors) {
        for (const auto& type : world.DecorsBySubType) AddDistinct(out, type.SubTypeID);
    }
    return out;
}

}  // namespace game
