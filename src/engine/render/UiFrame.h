#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Font;
class Texture2D;

// One vertex of UI geometry: screen pixels (origin bottom left), texture coordinates in [0, 1]
// over the whole texture (a sprite's rectangle already applied), and the final colour.
struct UiVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

// One glyph of a text run: the pen position on the baseline in screen pixels (origin bottom
// left, y up). The backend rasterises the glyph at the run's pixel size and places its bitmap
// from there, so text stays sharp at any canvas scale.
struct UiGlyph {
    uint32_t codepoint = 0;
    glm::vec2 pen{0.0f};
};

enum class UiDrawKind { Geometry, Text };

// One draw of the overlay, in order (later on top). Geometry draws a range of `UiFrame::vertices`
// as triangles (no face culling: UI winding is not consistent) with `texture`, or plain white
// when it is null. Text draws a range of `UiFrame::glyphs` of one font, size and colour.
struct UiDrawCommand {
    UiDrawKind kind = UiDrawKind::Geometry;
    const Texture2D* texture = nullptr;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    const Font* font = nullptr;
    float pixelSize = 0.0f;  // font size × canvas scale
    glm::vec4 color{1.0f};   // text colour, canvas groups' alpha included
    uint32_t firstGlyph = 0;
    uint32_t glyphCount = 0;
};

// Everything the canvases draw this frame, over the cameras' images, built after layout.
// Pointers are valid only during RenderBackend::Submit.
struct UiFrame {
    std::vector<UiVertex> vertices;
    std::vector<UiGlyph> glyphs;
    std::vector<UiDrawCommand> commands;

    void Clear() {
        vertices.clear();
        glyphs.clear();
        commands.clear();
    }
};

// Fills the overlay part of a frame. The UI module installs one on the render world (see
// RenderWorld::SetUiSource) so that the render layer needs no knowledge of canvases.
class UiFrameSource {
public:
    virtual ~UiFrameSource() = default;
    virtual void BuildUiFrame(UiFrame& out) = 0;
};

}  // namespace engine
