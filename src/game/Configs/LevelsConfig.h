#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/Configs/LevelGoal.h"
#include "game/Configs/WorldLook.h"
#include "game/Configs/ConfigReaderFwd.h"

namespace engine {
class TextAsset;
}

namespace game {

// The catalogue of levels, grouped into worlds (assets/config/LevelsConfig.json). Every lookup
// takes the 0-based global index that runs over all worlds' levels in list order. Read-only at run
// time; lookups that miss log a warning and give an empty result.
class LevelsConfig {
public:
    class Level {
    public:
        Level() = default;
        Level(std::string name, float timeComplete, std::string config, int softReward, std::vector<LevelGoal> goals,
              std::string groundMaterial = {})
            : name_(std::move(name)),
              timeComplete_(timeComplete),
              config_(std::move(config)),
              softReward_(softReward),
              goals_(std::move(goals)),
              groundMaterial_(std::move(groundMaterial)) {}

        const std::string& Name() const { return name_; }
        // Seconds of game time: the level's time limit.
        float TimeComplete() const { return timeComplete_; }
        // Asset path of the level description (e.g. "levels/Level_01"); its asset name is the level tag.
        const std::string& Config() const { return config_; }
        int SoftReward() const { return softReward_; }
        const std::vector<LevelGoal>& Goals() const { return goals_; }
        // Material name for the ground; resolved by the renderer.
        const std::string& GroundMaterial() const { return groundMaterial_; }

        // Members "name", "timeComplete", "config", "softReward", "goals", "groundMaterial".
        static void Read(const ConfigReader& reader, Level& out);

    private:
        std::string name_;
        float timeComplete_ = 0.0f;
        std::string config_;
        int softReward_ = 0;
        std::vector<LevelGoal> goals_;
        std::string groundMaterial_;
    };

    class World {
    public:
        World() = default;
        World(std::string name, std::vector<Level> levels, WorldLook look = {})
            : name_(std::move(name)), levels_(std::move(levels)), look_(look) {}

        // Also the world id the template lookups match against.
        const std::string& Name() const { return name_; }
        const std::vector<Level>& Levels() const { return levels_; }
        // Its sun, sky, fog and ground size.
        const WorldLook& Look() const { return look_; }

        // Members "name", "levels" and "look" (absent: the default look).
        static void Read(const ConfigReader& reader, World& out);

    private:
        std::string name_;
        std::vector<Level> levels_;
        WorldLook look_;
    };

    std::vector<World> worlds;

    // The level record; a missing one logs "Level with index {0} not found in LevelsConfig" and
    // gives the empty record (every field zero or empty).
    Level GetLevelByIndex(int index) const;
    // The level description asset; null (with the warning above) for a missing level, or with an
    // error when the path names no asset.
    std::shared_ptr<engine::TextAsset> FindLevelConfigByIndex(int index) const;
    // Null (with the warning) for a missing level. Valid while this config lives.
    const std::vector<LevelGoal>* FindGoalsByIndex(int index) const;
    // Empty (with the warning) for a missing level.
    std::string GetGroundMaterial(int index) const;
    // The name of the first world whose cumulative level count is >= the index; "" if none. Its
    // first level of a world answers the world before; what builds a level asks FindWorldOfLevel.
    std::string GetWorldIDForLevel(int currentLevelIndex) const;
    // The world that holds the level (the index walk); null with the warning for a missing level.
    const World* FindWorldOfLevel(int index) const;
    // (position in world, levels in that world) for a 1-based level number; (-1, 0) with a warning
    // when there is no such level.
    std::pair<int, int> GetLevelIndexAndCountInWorld(int globalLevelIndex) const;
    // After the last level the campaign loops over its last world; with fewer than two worlds it
    // restarts at 0.
    int GetNextLevelIndex(int index) const;
    int GetTotalLevelCount() const;

    static void Read(const ConfigReader& reader, LevelsConfig& out);

private:
    const Level* Find(int index, const World** worldOut = nullptr) const;
};

}  // namespace game
