/*
 * Describes a rectangle by its lower left corner and size, and derives edges, centre and hit tests
 * from them.
 */
#pragma once

#include <glm/glm.hpp>

namespace engine {

// Axis-aligned rectangle; y grows upwards (screen origin at the bottom left).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 position() const { return {x, y}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Half-open: with x = 0 and width = 10, 0 is inside and 10 is not, so rectangles sharing an
    // edge never both claim a point.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
