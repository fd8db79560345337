/*
 * Answers questions about levels that are stored per world but addressed by one running index, and
 * reads that catalogue from configuration. Record lookups go through Find, which walks the worlds
 * in list order, so reordering worlds or levels changes what an index means. The world-name and
 * position lookups add up level counts instead and compare with >=, so at a world's edge they
 * answer differently from Find. Reading goes down from the catalogue to worlds, then to levels
 * with their goals and to each world's look.
 */
#include "game/Configs/LevelsConfig.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/Configs/ConfigReader.h"
#include "game/Utils/SaturatingAdd.h"

namespace game {

// Counts levels across worlds until the counter meets the index. With worlds of 3 and 2 levels,
// index 4 is the second level of the second world. A negative index never matches and ends in the
// warning. On a miss worldOut keeps its old value, so callers must set it beforehand. The pointers
// aim into worlds and last only while that list is unchanged.
const LevelsConfig::Level* LevelsConfig::Find(int index, const World** worldOut) const {
    int counter = 0;
    for (const auto& world : worlds) {
        for (const auto& level : world.Levels()) {
            if (counter == index) {
                if (worldOut) *worldOut = &world;
                return &level;
            }
            ++counter;
        }
    }
    engine::Log::Warning(fmt::format("Level with index {0} not found in LevelsConfig", index));
    return nullptr;
}

// Starting from null matters, because Find leaves the pointer alone when it finds no level.
const LevelsConfig::World* LevelsConfig::FindWorldOfLevel(int index) const {
    const World* world = nullptr;
    Find(index, &world);
    return world;
}

LevelsConfig::Level LevelsConfig::GetLevelByIndex(int index) const {
    const Level* level = Find(index);
    return level ? *level : Level{};
}

std::shared_ptr<engine::TextAsset> LevelsConfig::FindLevelConfigByIndex(int index) const {
    const Level* level = Find(index);
    if (!level) return nullptr;
    auto asset = engine::Resources::Load<engine::TextAsset>(level->Config());
    // Locate is asked only after a failed load, to tell a path that leads nowhere, whose reason is
    // added to the message, from one that is found but gives no text asset.
    if (!asset) {
        const engine::ResourceLocation where = engine::Resources::Locate(level->Config());
        engine::Log::Error(fmt::format(
            "LevelsConfig: the description \"{}\" of level {} is not a text asset{}; fix its config path",
            level->Config(), index, where.found() ? "" : " (" + where.error + ")"));
    }
    return asset;
}

const std::vector<LevelGoal>* LevelsConfig::FindGoalsByIndex(int index) const {
    const Level* level = Find(index);
    return level ? &level->Goals() : nullptr;
}

std::string LevelsConfig::GetGroundMaterial(int index) const {
    const Level* level = Find(index);
    return level ? level->GroundMaterial() : std::string{};
}

// With worlds of 3 and 2 levels, 3 gives the first world (3 >= 3), 4 and 5 the second, and 6 gives
// "".
std::string LevelsConfig::GetWorldIDForLevel(int currentLevelIndex) const {
    int sum = 0;
    for (const auto& world : worlds) {
        sum += static_cast<int>(world.Levels().size());
        // >= on purpose: the first level of the next world still reports the earlier world.
        if (sum >= currentLevelIndex) return world.Name();
    }
    return {};
}

// The position counts from 1, like the argument. With worlds of 3 and 2 levels, number 4 fails 0 +
// 3 >= 4, then passes 3 + 2 >= 4 and gives (1, 2).
std::pair<int, int> LevelsConfig::GetLevelIndexAndCountInWorld(int globalLevelIndex) const {
    if (worlds.empty()) {
        engine::Log::Warning("Worlds list is empty in LevelsConfig");
        return {-1, 0};
    }
    int before = 0;
    for (const auto& world : worlds) {
        const int count = static_cast<int>(world.Levels().size());
        if (before + count >= globalLevelIndex) return {globalLevelIndex - before, count};
        before += count;
    }
    engine::Log::Warning(fmt::format("Level with global index {0} not found in LevelsConfig", globalLevelIndex));
    return {-1, 0};
}

// With worlds of 3 and 2 levels, index 1 leads to 2, while index 4 is the last and leads back to
// 3, the first level of the last world.
int LevelsConfig::GetNextLevelIndex(int index) const {
    // A plain index + 1 would be undefined behaviour for the largest int.
    const int next = SaturatingAdd(index, 1);
    if (next < GetTotalLevelCount()) return next;
    if (worlds.size() < 2) return 0;
    int beforeLast = 0;
    for (size_t i = 0; i + 1 < worlds.size(); ++i) beforeLast += static_cast<int>(worlds[i].Levels().size());
    return beforeLast;
}

int LevelsConfig::GetTotalLevelCount() const {
    int total = 0;
    for (const auto& world : worlds) total += static_cast<int>(world.Levels().size());
    return total;
}

void LevelsConfig::Level::Read(const ConfigReader& reader, Level& out) {
    if (!reader.ExpectObject()) return;
    reader.Read("name", out.name_);
    reader.ReadNonNegative("timeComplete", out.timeComplete_);
    reader.Read("config", out.config_);
    reader.ReadNonNegative("softReward", out.softReward_);
    reader.ReadList("goals", out.goals_, &LevelGoal::Read);
    reader.Read("groundMaterial", out.groundMaterial_);
}

void LevelsConfig::World::Read(const ConfigReader& reader, World& out) {
    if (!reader.ExpectObject()) return;
    reader.Read("name", out.name_);
    reader.ReadList("levels", out.levels_, &Level::Read);
    // Without a "look" member the reader is not called, and look_ keeps its defaults.
    if (auto look = reader.Member("look")) WorldLook::Read(*look, out.look_);
}

void WorldLook::Read(const ConfigReader& reader, WorldLook& out) {
    if (!reader.ExpectObject()) return;
    reader.Read("skyColor", out.skyColor);
    reader.Read("ambientColor", out.ambientColor);
    reader.Read("fogColor", out.fogColor);
    reader.ReadNonNegative("fogStart", out.fogStart);
    reader.ReadNonNegative("fogEnd", out.fogEnd);
    reader.Read("sunColor", out.sunColor);
    reader.ReadNonNegative("sunIntensity", out.sunIntensity);
    reader.Read("sunAngles", out.sunAngles);
    reader.ReadNonNegative("groundHalfExtent", out.groundHalfExtent);
    // A ground of no size would leave the plane nothing to fly over.
    if (out.groundHalfExtent <= 0.0f) reader.Fail("must be more than 0", "groundHalfExtent");
}

void LevelsConfig::Read(const ConfigReader& reader, LevelsConfig& out) {
    if (!reader.ExpectObject()) return;
    reader.ReadList("worlds", out.worlds, &World::Read);
}

}  // namespace game
