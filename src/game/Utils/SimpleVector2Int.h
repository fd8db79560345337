/*
 * Integer pair that starts at (0, 0) and is equal only when both match.
 */
#pragma once

namespace game {

struct SimpleVector2Int {
    int x = 0;
    int y = 0;

    bool Equals(const SimpleVector2Int& other) const { return *this == other; }
    friend bool operator==(const SimpleVector2Int&, const SimpleVector2Int&) = default;
};

}  // namespace game
