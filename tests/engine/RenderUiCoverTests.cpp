/*
 * Checks the rule that decides whether the overlay hides everything behind it. AddQuad appends a
 * rectangle to a UiFrame in the form of one draw command and six vertices, and the test passes
 * such frames to gl::UiCoversScreen. The cases change one property at a time, so a failing name
 * points at the condition that broke.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "engine/render/UiFrame.h"
#include "engine/render/gl/UiCover.h"

using namespace engine;

namespace {

// The rectangles in the table are measured against this size, in the same units as the vertex
// positions.
constexpr int kW = 540;
constexpr int kH = 960;

// A quad as the UI module emits one: two triangles over the corners of a rectangle.
void AddQuad(UiFrame& f, glm::vec2 low, glm::vec2 high, float alpha, const Texture2D* texture = nullptr,
             bool sameTriangleTwice = false) {
    // Alpha is the part of the colour the cases vary; the other channels are arbitrary.
    const glm::vec4 c(0.1f, 0.2f, 0.3f, alpha);
    const glm::vec2 bl = low, tl(low.x, high.y), tr = high, br(high.x, low.y);
    UiDrawCommand& cmd = f.commands.emplace_back();
    cmd.kind = UiDrawKind::Geometry;
    cmd.texture = texture;
    // Must be taken before the vertices are pushed, so that it is the index of this quad's first
    // one: 0 for the first quad in a frame, 6 for the second.
    cmd.firstVertex = static_cast<uint32_t>(f.vertices.size());
    cmd.vertexCount = 6;
    // Both triangles share the diagonal from bottom left to top right, and together they fill the
    // rectangle.
    const glm::vec2 second[3] = {bl, tr, br};
    const glm::vec2 first[3] = {bl, tl, tr};
    for (const glm::vec2& p : first) f.vertices.push_back({p, glm::vec2(0.0f), c});
    // Repeating the first triangle keeps six vertices and the same bounding box but leaves the
    // lower right half open. A check by bounds or vertex count alone would be fooled.
    for (const glm::vec2& p : sameTriangleTwice ? first : second) f.vertices.push_back({p, glm::vec2(0.0f), c});
}

// Only a whole-screen, untextured, opaque rectangle hides the world; anything less shows some of it.
TEST(UiCoverTest, OnlyAnOpaqueRectangleOverTheWholeScreenHidesTheWorld) {
    Texture2D texture(2, 2);
    struct Case {
        std::string name;
        glm::vec2 low, high;
        float alpha;
        const Texture2D* texture;
        bool sameTriangleTwice;
        bool covers;
    };
    // The rows fix the tolerance from both sides: edges 0.01 inside the screen still count as
    // covering, while an edge a whole pixel inside doesn't. Alpha has no such slack, as 0.99
    // already fails.
    const std::vector<Case> cases = {
        {"exactly the screen", {0, 0}, {kW, kH}, 1.0f, nullptr, false, true},
        {"larger than the screen", {-10, -20}, {kW + 10, kH + 30}, 1.0f, nullptr, false, true},
        {"translucent", {0, 0}, {kW, kH}, 0.99f, nullptr, false, false},
        {"a hair off whole pixels", {0.01f, -0.01f}, {kW - 0.01f, kH + 0.2f}, 1.0f, nullptr, false, true},
        {"one pixel short", {0, 0}, {kW - 1, kH}, 1.0f, nullptr, false, false},
        {"one pixel short at the bottom", {0, 1}, {kW, kH}, 1.0f, nullptr, false, false},
        {"textured (may hold transparent texels)", {0, 0}, {kW, kH}, 1.0f, &texture, false, false},
        {"half drawn (one triangle twice)", {0, 0}, {kW, kH}, 1.0f, nullptr, true, false},
    };
    for (const Case& c : cases) {
        UiFrame f;
        // It also moves the quad under test to the second command, with its vertices starting at
        // index 6, so reading from vertex 0 would give wrong answers.
        AddQuad(f, {100, 100}, {200, 150}, 1.0f);  // a button before it changes nothing
        AddQuad(f, c.low, c.high, c.alpha, c.texture, c.sameTriangleTwice);
        EXPECT_EQ(gl::UiCoversScreen(f, kW, kH), c.covers) << c.name;
    }
    EXPECT_FALSE(gl::UiCoversScreen(UiFrame(), kW, kH)) << "no overlay at all";
}

}  // namespace
