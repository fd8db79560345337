/*
 * Four integers, zero by default; Equals and == compare all four members in declaration order.
 */
#pragma once

namespace game {

struct SimpleVector4Int {
    int x = 0;
    int y = 0;
    int x1 = 0;
    int y1 = 0;

    bool Equals(const SimpleVector4Int& other) const { return *this == other; }
    friend bool operator==(const SimpleVector4Int&, const SimpleVector4Int&) = default;
};

}  // namespace game
