/*
 * Keeps handles to registered canvases, lays out the enabled root ones in OnRender, and on
 * BuildUiFrame turns their graphics into one UiFrame of vertices, glyphs and draw commands.
 * CollectCanvases gives layout, drawing and raycasts the same order. Drawing relies on an earlier
 * UpdateLayout, since BuildUiFrame does none itself. AddGeometry and AddGlyphRun append to shared
 * arrays and stretch the last command when they can, so commands stay in draw order. The scratch
 * vectors are reused between frames and hold nothing meaningful between calls.
 */
#include "engine/ui/CanvasSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderWorld.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

CanvasSystem::CanvasSystem() : engine_(Engine::CurrentOrNull()) {
    HookRenderWorld();
}

CanvasSystem::~CanvasSystem() {
    // The engine tears systems down in run order and drops each from its lookup first, so the
    // render world found here (it runs after us) is alive.
    if (!hooked_ || !engine_) return;
    // Clears the slot only if it still points here, so another source that holds it stays
    // attached.
    if (RenderWorld* world = engine_->findSystem<RenderWorld>(); world && world->uiSource() == this) {
        world->SetUiSource(nullptr);
    }
}

void CanvasSystem::HookRenderWorld() {
    if (hooked_ || !engine_) return;
    // Not created from here: UI-only engines (most tests) need no render world.
    RenderWorld* world = engine_->findSystem<RenderWorld>();
    if (!world) return;
    // A source that is already set is left alone; hooked_ is set either way, so the search ends
    // once a world is found.
    if (!world->uiSource()) world->SetUiSource(this);
    hooked_ = true;
}

void CanvasSystem::OnRender() {
    UpdateLayout();
    HookRenderWorld();
}

void CanvasSystem::Register(Canvas& canvas) {
    for (const auto& h : canvases_) {
        // Registering the same canvas twice has no effect.
        if (h.Get() == &canvas) return;
    }
    canvases_.emplace_back(&canvas);
}

void CanvasSystem::Unregister(Canvas& canvas) {
    // Sweeps out handles of dead canvases along with the one asked for.
    std::erase_if(canvases_, [&canvas](const Handle<Canvas>& h) { return !h || h.Get() == &canvas; });
}

void CanvasSystem::CollectCanvases(std::vector<Canvas*>& out) {
    out.clear();
    // Dead handles must go first: the loop below dereferences Get() without a null check.
    std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
    for (const auto& h : canvases_) {
        Canvas* c = h.Get();
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSequence() < b->enableSequence();
    });
}

void CanvasSystem::UpdateLayout() {
    RectTransform::PassScope pass;
    std::vector<Canvas*> canvases;
    CollectCanvases(canvases);
    for (Canvas* c : canvases) c->UpdateLayout();
}

void CanvasSystem::BuildUiFrame(UiFrame& out) {
    CollectCanvases(drawCanvases_);
    for (Canvas* canvas : drawCanvases_) {
        // Cleared for each canvas, while `out` keeps growing, so a command can run on from one
        // canvas into the next.
        draws_.clear();
        canvas->CollectGraphics(draws_);
        const float canvasScale = canvas->scaleFactor();
        for (const GraphicDraw& draw : draws_) {
            if (draw.color.a <= 0.0f) continue;
            if (const auto* text = dynamic_cast<const Text*>(draw.graphic)) {
                AddText(*text, draw, canvasScale, out);
            } else {
                AddGeometry(draw, out);
            }
        }
    }
}

void CanvasSystem::AddGeometry(const GraphicDraw& draw, UiFrame& out) {
    const auto first = static_cast<uint32_t>(out.vertices.size());
    draw.graphic->PopulateMesh(draw, out.vertices);
    // PopulateMesh appends, so the growth of the array is this graphic's vertex count; zero means
    // there is nothing to draw.
    const auto count = static_cast<uint32_t>(out.vertices.size()) - first;
    if (count == 0) return;

    // Stays null for graphics that are not images and for images without a sprite.
    const Texture2D* texture = nullptr;
    if (const auto* image = dynamic_cast<const Image*>(draw.graphic); image && image->sprite) {
        texture = image->sprite->texture().get();
        // Meshes come with uv over the sprite; the backend samples the whole texture.
        const glm::vec4 r = image->sprite->uvRect();
        if (r != glm::vec4(0.0f, 0.0f, 1.0f, 1.0f)) {
            for (uint32_t i = first; i < first + count; ++i) {
                glm::vec2& uv = out.vertices[i].uv;
                // Offset plus scaled uv: with uvRect (0.5, 0, 0.25, 1), a mesh uv of (1, 1)
                // becomes (0.75, 1).
                uv = glm::vec2(r.x, r.y) + uv * glm::vec2(r.z, r.w);
            }
        }
    }

    if (!out.commands.empty()) {
        UiDrawCommand& last = out.commands.back();
        // Only the last command may grow, which keeps draw order, and only if its vertices end
        // where these begin: first 0 with count 6 takes in a mesh starting at 6.
        if (last.kind == UiDrawKind::Geometry && last.texture == texture &&
            last.firstVertex + last.vertexCount == first) {
            last.vertexCount += count;
            return;
        }
    }
    UiDrawCommand& c = out.commands.emplace_back();
    c.kind = UiDrawKind::Geometry;
    c.texture = texture;
    c.firstVertex = first;
    c.vertexCount = count;
}

void CanvasSystem::AddText(const Text& text, const GraphicDraw& draw, float canvasScale, UiFrame& out) {
    const Font* font = text.activeFont();
    const RectTransform* rt = text.rectTransform();
    if (!font || !rt || text.fontSize <= 0) return;
    text.BuildGlyphs(placements_);
    if (placements_.empty()) return;

    // Local rect space to screen pixels through the drawn corners; a flat rect cannot give its
    // axes, so it falls back to the canvas scale.
    const Rect r = rt->rect();
    const glm::vec2 origin(draw.corners[0]);
    glm::vec2 right(canvasScale, 0.0f);
    glm::vec2 up(0.0f, canvasScale);
    // Screen pixels per local unit along the rect's bottom edge, rotation included: a rect 200
    // wide drawn 300 pixels across gives (1.5, 0).
    if (r.width > 1e-4f) right = (glm::vec2(draw.corners[3]) - origin) / r.width;
    if (r.height > 1e-4f) up = (glm::vec2(draw.corners[1]) - origin) / r.height;
    // Glyph size follows the vertical axis: font size 20 in a rect 50 high drawn 100 pixels high
    // gives scale 2 and 40 pixel glyphs.
    const float scale = r.height > 1e-4f ? glm::length(up) : canvasScale;
    const float pixelSize = static_cast<float>(text.fontSize) * scale;
    // Written as a negation so that NaN is rejected too.
    if (!(pixelSize > 0.0f)) return;

    pens_.clear();
    for (const Text::GlyphPlacement& p : placements_) {
        // Pens are in rect coordinates, so the rect's minimum is taken off to measure from corner
        // 0, the origin used here.
        const glm::vec2 local = p.pen - glm::vec2(r.xMin(), r.yMin());
        pens_.push_back({p.codepoint, origin + right * local.x + up * local.y});
    }
    auto toScreen = [&](glm::vec2 canvasOffset) { return right * canvasOffset.x + up * canvasOffset.y; };
    // Effects take the label's drawn alpha (groups and tint included), not its colour.
    const float alpha = draw.color.a;
    // Shadow, outline and face are added in this order so that each is drawn over the one before.
    if (text.shadowOffset != glm::vec2(0.0f) && text.shadowColor.a > 0.0f) {
        const glm::vec4 c(glm::vec3(text.shadowColor), text.shadowColor.a * alpha);
        AddGlyphRun(font, pixelSize, c, toScreen(text.shadowOffset), out);
    }
    if (text.outlineWidth > 0.0f && text.outlineColor.a > 0.0f) {
        const glm::vec4 c(glm::vec3(text.outlineColor), text.outlineColor.a * alpha);
        const float w = text.outlineWidth;
        // 0.7071 is one over the square root of two, which puts the diagonal copies at distance w
        // as well: w = 2 gives d of about 1.41.
        const float d = w * 0.70710678f;
        // East, then counter-clockwise round the compass.
        const glm::vec2 offsets[8] = {{w, 0}, {d, d}, {0, w}, {-d, d}, {-w, 0}, {-d, -d}, {0, -w}, {d, -d}};
        // The eight copies share font, size and colour and follow each other, so they end up in
        // one command.
        for (glm::vec2 o : offsets) AddGlyphRun(font, pixelSize, c, toScreen(o), out);
    }
    AddGlyphRun(font, pixelSize, draw.color, glm::vec2(0.0f), out);
}

void CanvasSystem::AddGlyphRun(const Font* font, float pixelSize, const glm::vec4& color, glm::vec2 offset,
                               UiFrame& out) {
    const auto first = static_cast<uint32_t>(out.glyphs.size());
    // pens_ itself is not moved, so the next run can start from the same positions.
    for (const UiGlyph& g : pens_) out.glyphs.push_back({g.codepoint, g.pen + offset});
    const auto count = static_cast<uint32_t>(out.glyphs.size()) - first;

    if (!out.commands.empty()) {
        UiDrawCommand& last = out.commands.back();
        // Size and colour belong to the whole command, so a run that differs in either, or in
        // font, needs a new one.
        if (last.kind == UiDrawKind::Text && last.font == font && last.pixelSize == pixelSize &&
            last.color == color && last.firstGlyph + last.glyphCount == first) {
            last.glyphCount += count;
            return;
        }
    }
    UiDrawCommand& c = out.commands.emplace_back();
    c.kind = UiDrawKind::Text;
    c.font = font;
    c.pixelSize = pixelSize;
    c.color = color;
    c.firstGlyph = first;
    c.glyphCount = count;
}

}  // namespace engine
