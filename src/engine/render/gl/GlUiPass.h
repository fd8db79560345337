#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
struct UiFrame;
}

namespace engine::gl {

struct FrameStats;

// Draws the canvases' overlay (images and text) over the cameras' images, and the frame
// statistics panel. Text comes from a glyph atlas (stb_truetype, rasterised at the pixel size a
// run asks for). Needs a current context for its whole life.
class GlUiPass {
public:
    GlUiPass();
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    // Builds programs and buffers. False, with an error logged, when the context cannot.
    bool Init();
    // Draws `ui` over the framebuffer of `width` × `height` pixels in command order, alpha
    // blended, without depth. Adds its draw calls, quads and triangles to `stats`.
    void Draw(const UiFrame& ui, int width, int height, FrameStats& stats);
    // A small panel in the top-left corner, one line per entry (frame time, draw calls, ...).
    void DrawOverlay(const std::vector<std::string>& lines, int width, int height);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::gl
