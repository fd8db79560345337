#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/UiFrame.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

class Canvas;
class RenderWorld;

// Keeps the enabled canvases of an engine, lays them out before rendering and turns them into
// the render world's UI overlay (it is the world's UiFrameSource while both exist: it hooks
// itself on when it is created or, if the world comes later, at its next OnRender, and unhooks
// when it dies).
class CanvasSystem : public EngineSystem, public UiFrameSource {
public:
    CanvasSystem();
    ~CanvasSystem() override;
    CanvasSystem(const CanvasSystem&) = delete;
    CanvasSystem& operator=(const CanvasSystem&) = delete;

    // Lays out before the renderer (order 0 and up) draws.
    int order() const override { return -100; }
    void OnRender() override;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    // Lays out every enabled root canvas.
    void UpdateLayout();
    // Enabled root canvases on active objects, in draw order: ascending sortingOrder, ties by
    // order of enabling.
    void CollectCanvases(std::vector<Canvas*>& out);

    // The overlay of every root canvas in draw order, as laid out by the last UpdateLayout.
    // Images become triangles (uv in their texture's space), one Geometry command per run of
    // one texture; texts become glyph pens in screen pixels with pixelSize = font size × the
    // rect's scale on screen (the canvas scale factor, times any scale in between), one Text
    // command per run of one font, size and colour. Graphics with zero alpha draw nothing.
    void BuildUiFrame(UiFrame& out) override;

    uint64_t NextSequence() { return ++sequence_; }

private:
    void HookRenderWorld();
    void AddGeometry(const GraphicDraw& draw, UiFrame& out);
    void AddText(const Text& text, const GraphicDraw& draw, float canvasScale, UiFrame& out);
    // One run of the glyphs in pens_, moved by `offset` screen pixels.
    void AddGlyphRun(const Font* font, float pixelSize, const glm::vec4& color, glm::vec2 offset, UiFrame& out);

    std::vector<Handle<Canvas>> canvases_;
    uint64_t sequence_ = 0;
    Engine* engine_ = nullptr;
    bool hooked_ = false;
    // Scratch of BuildUiFrame, kept for its capacity.
    std::vector<Canvas*> drawCanvases_;
    std::vector<GraphicDraw> draws_;
    std::vector<Text::GlyphPlacement> placements_;
    std::vector<UiGlyph> pens_;
};

}  // namespace engine
