#include "engine/render/gl/UiCover.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/UiFrame.h"

namespace engine::gl {

namespace {

// Which corner of the quad's bounding rectangle `p` is, as a bit (1 2 / 0 3 from the
// bottom left), or -1 when it is not on a corner.
int Corner(const glm::vec2& p, const glm::vec2& low, const glm::vec2& high) {
    const bool left = p.x == low.x, right = p.x == high.x, bottom = p.y == low.y, top = p.y == high.y;
    if (left && bottom) return 0;
    if (left && top) return 1;
    if (right && top) return 2;
    if (right && bottom) return 3;
    return -1;
}

bool QuadCovers(const UiVertex* v, int width, int height) {
    glm::vec2 low = v[0].position, high = v[0].position;
    for (int i = 0; i < 6; ++i) {
        if (v[i].color.a < 1.0f) return false;
        low = glm::min(low, v[i].position);
        high = glm::max(high, v[i].position);
    }
    // Every pixel centre inside (a canvas's scale leaves edges a hair off whole pixels).
    if (low.x >= 0.5f || low.y >= 0.5f || high.x <= static_cast<float>(width) - 0.5f ||
        high.y <= static_cast<float>(height) - 0.5f) {
        return false;
    }
    // Two triangles of three distinct corners each; they fill the rectangle when the corners they
    // leave out are opposite ones.
    int missing[2] = {0, 0};
    for (int t = 0; t < 2; ++t) {
        int seen = 0;
        for (int i = 0; i < 3; ++i) {
            const int c = Corner(v[t * 3 + i].position, low, high);
            if (c < 0 || (seen & (1 << c))) return false;
            seen |= 1 << c;
        }
        missing[t] = 0xF & ~seen;  // one bit left
    }
    const int a = missing[0], b = missing[1];
    return (a | b) == 0b0101 || (a | b) == 0b1010;
}

}  // namespace

bool UiCoversScreen(const UiFrame& ui, int width, int height) {
    for (const UiDrawCommand& c : ui.commands) {
        if (c.kind != UiDrawKind::Geometry || c.texture) continue;
        const auto end = std::min<size_t>(static_cast<size_t>(c.firstVertex) + c.vertexCount, ui.vertices.size());
        for (size_t i = c.firstVertex; i + 6 <= end; i += 6) {
            if (QuadCovers(&ui.vertices[i], width, height)) return true;
        }
    }
    return false;
}

}  // namespace engine::gl
