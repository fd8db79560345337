#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "game/Configs/ObjectColorIdCount.h"
#include "game/Views/World/ColorCounts.h"
#include "game/Views/World/ObjectType.h"

namespace game {

// One placed object of a level description. `pos` is the ground position: x is world X, y is
// world Z.
struct LevelObjectEntry {
    ObjectType type = ObjectType::Building;
    glm::vec2 pos{0.0f};
    // Buildings: optional (none takes the world's first sub-type); decor: required.
    std::optional<std::string> subType;
    // Buildings and enemies.
    int level = 0;
    // Buildings only; none when absent or null.
    std::optional<ColorCounts> colors;
    // Where the entry stands in "objects" (skipped entries count), for error lines.
    size_t index = 0;
};

struct LevelSpawnPosition {
    glm::vec2 pos{0.0f};
    float angle = 0.0f;  // yaw in degrees
};

// A level description read and checked: "objects" (entries of an unknown "type" are skipped),
// "colorLimits", "spawnPosition".
struct LevelDescription {
    std::vector<LevelObjectEntry> objects;
    std::vector<ObjectColorIdCount> colorLimits;
    std::optional<LevelSpawnPosition> spawnPosition;

    // The colour limits after the reservation pass: every building's required colours charged
    // once against the first limit of that colour (colours without a limit are passed over).
    // The buildings charge them again as they colour their parts.
    std::vector<ObjectColorIdCount> ReservedColorLimits() const;

    // `source` names the text in error lines (the asset path). On a content error (not JSON, a
    // missing required key, a value of the wrong type) gives the error line instead: it names
    // the source and the JSON path, e.g. "levels/Level_01: /objects/3/level: missing".
    static std::variant<LevelDescription, std::string> Read(std::string_view text, std::string_view source);
};

}  // namespace game
