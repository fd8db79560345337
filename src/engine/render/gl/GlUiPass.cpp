/*
 * Turns a UI frame's commands into one list of triangles and draws it over the picture in few draw
 * calls. Init has to succeed first; until then Draw and DrawOverlay return at once. Draw lets
 * BuildVertices convert rectangles, images and glyphs in command order while Add merges neighbours
 * into batches, then uploads the vertices and issues one call per batch. When the glyph atlas
 * fills up, it is cleared and the build runs again. DrawOverlay composes a small frame of its own
 * and sends it through the same Draw, so it shares the atlas, the buffers and the pass counter.
 */
#include "engine/render/gl/GlUiPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiFrame.h"
#include "engine/render/gl/FrameStats.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlGlyphAtlas.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace engine::gl {

namespace {

// Images, plain rectangles and glyphs share one program, so only a change of image texture
// starts a new draw call. `aMode` picks what the colour multiplies: 0 the image texture, 1 the
// atlas's coverage, 2 nothing (plain white).
constexpr std::string_view kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Colours are authored in sRGB and written as they are (the world pass encodes its own output),
// blended with straight alpha.
constexpr std::string_view kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uImage;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
    vec4 image = texture(uImage, vUv);
    float coverage = texture(uGlyphs, vUv).r;
    vec4 base = vMode > 1.5 ? vec4(1.0) : (vMode > 0.5 ? vec4(1.0, 1.0, 1.0, coverage) : image);
    fragColor = base * vColor;
}
)";

struct GpuVertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    uint8_t rgba[4] = {255, 255, 255, 255};
    float mode = 0.0f;  // see the shader
};
static_assert(sizeof(GpuVertex) == 24, "vertex layout is read by the attribute pointers");

// Clamps first, because converting a float outside the range of uint8_t is undefined, then rounds
// to nearest: 0.5 gives 127.5 + 0.5, stored as 128.
void PackColor(const glm::vec4& c, uint8_t out[4]) {
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
}

// One glDrawArrays: a range of vertices with one image texture (0 until a textured image
// chooses one: text and plain rectangles do not care).
struct Batch {
    GLuint texture = 0;
    uint32_t first = 0;
    uint32_t count = 0;
};

// Textures not drawn for this many UI frames are freed.
constexpr int kTextureIdleFrames = 600;

// GL state the pass changes and puts back.
struct SavedState {
    GLboolean depthTest = GL_FALSE;
    GLboolean cullFace = GL_FALSE;
    GLboolean blend = GL_FALSE;
    GLboolean scissor = GL_FALSE;
    GLint blendSrcRgb = GL_ONE, blendDstRgb = GL_ZERO, blendSrcAlpha = GL_ONE, blendDstAlpha = GL_ZERO;
    GLint blendEqRgb = GL_FUNC_ADD, blendEqAlpha = GL_FUNC_ADD;
    GLint viewport[4] = {0, 0, 0, 0};

    // Covers what Draw changes among capabilities, blending and viewport. Program, buffer, vertex
    // array and texture bindings are not recorded: Draw sets those to 0 when it ends.
    void Save() {
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        cullFace = glIsEnabled(GL_CULL_FACE);
        blend = glIsEnabled(GL_BLEND);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEqRgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEqAlpha);
        glGetIntegerv(GL_VIEWPORT, viewport);
    }
    static void Set(GLenum cap, GLboolean on) {
        if (on) {
            glEnable(cap);
        } else {
            glDisable(cap);
        }
    }
    void Restore() const {
        Set(GL_DEPTH_TEST, depthTest);
        Set(GL_CULL_FACE, cullFace);
        Set(GL_BLEND, blend);
        Set(GL_SCISSOR_TEST, scissor);
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                            static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
        glBlendEquationSeparate(static_cast<GLenum>(blendEqRgb), static_cast<GLenum>(blendEqAlpha));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
};

}  // namespace

struct GlUiPass::Impl {
    GlProgram program;
    GLint screenUniform = -1;
    GLuint vao = 0;
    GLuint vbo = 0;
    // Size of the storage allocated for vbo, which can exceed what the current frame fills. It
    // grows and does not shrink.
    size_t vboBytes = 0;
    GLuint white = 0;
    GlGlyphAtlas atlas;
    // UI colours are written as authored (sRGB), so its textures are sampled without decoding.
    GlTextureCache textures{GlTextureCache::ColorSpace::Raw};
    // Advances once per Draw that gets past its early exits, the overlay's included, so it counts
    // passes rather than displayed frames.
    int frame = 0;
    bool ready = false;
    // Keeps the warning to one per pass object, however often the atlas is rebuilt.
    bool loggedAtlasFull = false;
    std::vector<GpuVertex> vertices;
    std::vector<Batch> batches;
    UiFrame overlay;  // DrawOverlay's frame, kept for its capacity

    ~Impl() {
        if (white) glDeleteTextures(1, &white);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (vao) glDeleteVertexArrays(1, &vao);
    }

    GLuint TextureFor(const Texture2D* t);
    void EvictIdleTextures();
    void Add(GLuint texture, uint32_t count);
    // False when the atlas filled up on the way (only when `mayFail`).
    bool BuildVertices(const UiFrame& ui, bool mayFail, int& quads);
};

// A lookup also marks the texture as used in this pass, which protects it from the eviction that
// follows.
GLuint GlUiPass::Impl::TextureFor(const Texture2D* t) { return t ? textures.Get(*t, frame) : white; }

// Checks on every 60th pass, so an unused texture goes 601 to 660 passes after its last use. Those
// of the current pass have an age of 0, so the names already stored in batches stay valid.
void GlUiPass::Impl::EvictIdleTextures() {
    if (frame % 60 == 0) textures.Evict(frame, kTextureIdleFrames);
}

// Call it after the vertices have been appended: the start of a new batch is the list's size minus
// `count`. Texture 0 fits any batch, and a batch still at 0 takes the first real texture it meets.
// Runs of 6 vertices with textures 0, 7, 0, 9 become two batches: texture 7 with vertices 0 to 17,
// and texture 9 with 18 to 23.
void GlUiPass::Impl::Add(GLuint texture, uint32_t count) {
    if (!batches.empty()) {
        Batch& last = batches.back();
        if (texture == 0 || last.texture == 0 || last.texture == texture) {
            if (last.texture == 0) last.texture = texture;
            last.count += count;
            return;
        }
    }
    batches.push_back({texture, static_cast<uint32_t>(vertices.size()) - count, count});
}

// Starts from empty lists every time, so a second call after a failed one leaves nothing of the
// first. When it returns false, the lists are only partly filled and must not be drawn.
bool GlUiPass::Impl::BuildVertices(const UiFrame& ui, bool mayFail, int& quads) {
    vertices.clear();
    batches.clear();
    quads = 0;
    for (const UiDrawCommand& c : ui.commands) {
        if (c.kind == UiDrawKind::Geometry) {
            // The range is cut to the vertices that exist; a command that starts beyond them is
            // skipped.
            const uint32_t end =
                std::min<uint32_t>(c.firstVertex + c.vertexCount, static_cast<uint32_t>(ui.vertices.size()));
            if (c.firstVertex >= end) continue;
            // Plain rectangles sample nothing, so they join a batch of any texture.
            const GLuint texture = c.texture ? TextureFor(c.texture) : 0;
            const float mode = c.texture ? 0.0f : 2.0f;
            for (uint32_t i = c.firstVertex; i < end; ++i) {
                const UiVertex& in = ui.vertices[i];
                GpuVertex& v = vertices.emplace_back();
                v.x = in.position.x;
                v.y = in.position.y;
                v.u = in.uv.x;
                v.v = in.uv.y;
                PackColor(in.color, v.rgba);
                v.mode = mode;
            }
            const uint32_t count = end - c.firstVertex;
            // Triangles are counted in pairs, rounded up: 6 vertices make 1 quad, 3 also make 1,
            // and 9 make 2.
            quads += static_cast<int>((count / 3 + 1) / 2);
            Add(texture, count);
            continue;
        }
        if (!c.font || c.pixelSize <= 0.0f) continue;
        uint8_t rgba[4];
        PackColor(c.color, rgba);
        const uint32_t end =
            std::min<uint32_t>(c.firstGlyph + c.glyphCount, static_cast<uint32_t>(ui.glyphs.size()));
        // Remembers where this command's glyphs begin. Some may be skipped, so the count is taken
        // from the growth of the list, not from glyphCount.
        const auto before = static_cast<uint32_t>(vertices.size());
        for (uint32_t i = c.firstGlyph; i < end; ++i) {
            const UiGlyph& g = ui.glyphs[i];
            const GlGlyphAtlas::Glyph* glyph = atlas.Find(*c.font, g.codepoint, c.pixelSize);
            // On the first attempt the whole build is given up, so that the caller can empty the
            // atlas and retry.
            if (!glyph) {
                if (mayFail) return false;
                continue;  // more glyphs this frame than the atlas holds: drop the rest
            }
            // Nothing to draw for a glyph without a bitmap.
            if (glyph->width == 0) continue;
            // Whole pixels, so the bitmap maps 1:1 onto the screen and stays sharp.
            const float left = std::round(g.pen.x) + static_cast<float>(glyph->xOffset);
            // y grows upwards, so the bitmap hangs down from `top`. With the pen at y 100.3, a
            // yOffset of -12 and a height of 12, top is 112 and bottom 100.
            const float top = std::round(g.pen.y) - static_cast<float>(glyph->yOffset);
            const float right = left + static_cast<float>(glyph->width);
            const float bottom = top - static_cast<float>(glyph->height);
            const glm::vec2 t0 = glyph->uvTopLeft;
            const glm::vec2 t1 = glyph->uvBottomRight;
            const GpuVertex corners[4] = {
                {left, bottom, t0.x, t1.y, {rgba[0], rgba[1], rgba[2], rgba[3]}, 1.0f},
                {left, top, t0.x, t0.y, {rgba[0], rgba[1], rgba[2], rgba[3]}, 1.0f},
                {right, top, t1.x, t0.y, {rgba[0], rgba[1], rgba[2], rgba[3]}, 1.0f},
                {right, bottom, t1.x, t1.y, {rgba[0], rgba[1], rgba[2], rgba[3]}, 1.0f},
            };
            // Two triangles sharing the diagonal from bottom left to top right. Draw turns face
            // culling off, so their winding does not matter.
            for (int k : {0, 1, 2, 0, 2, 3}) vertices.push_back(corners[k]);
            ++quads;
        }
        const uint32_t count = static_cast<uint32_t>(vertices.size()) - before;
        // Glyphs read the atlas on unit 1, not the image texture, so they can join a batch of any
        // texture.
        if (count > 0) Add(0, count);
    }
    return true;
}

GlUiPass::GlUiPass() : impl_(std::make_unique<Impl>()) {}
GlUiPass::~GlUiPass() = default;

bool GlUiPass::Init() {
    Impl& p = *impl_;
    if (p.ready) return true;
    if (!p.program.Build("ui", kVertex, kFragment)) return false;
    p.screenUniform = p.program.Uniform("uScreen");
    // The samplers keep these units for the life of the program; Draw binds the image to unit 0
    // and the atlas to unit 1 to match.
    p.program.SetSampler("uImage", 0);
    p.program.SetSampler("uGlyphs", 1);
    glUseProgram(0);

    glGenVertexArrays(1, &p.vao);
    glGenBuffers(1, &p.vbo);
    glBindVertexArray(p.vao);
    glBindBuffer(GL_ARRAY_BUFFER, p.vbo);
    const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    // Attributes 0 to 3 follow the locations in the vertex shader. Each pointer is a byte offset
    // into the buffer bound at this moment, and the vertex array remembers that buffer along with
    // it.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised, so the bytes 0 to 255 reach the shader as 0.0 to 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, rgba)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, mode)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // Stands in on unit 0 for batches without an image: the fragment shader samples both textures
    // whatever the mode, so something has to be bound there.
    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &p.white);
    glBindTexture(GL_TEXTURE_2D, p.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);

    if (!p.atlas.Init()) {
        Log::Error("UI pass: the glyph atlas texture cannot be made; text will not be drawn");
        return false;
    }
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        Log::Error("UI pass: GL error " + std::to_string(error) + " while creating its buffers and textures");
        return false;
    }
    // Set last, so that a pass whose setup stopped halfway does not draw.
    p.ready = true;
    return true;
}

void GlUiPass::Draw(const UiFrame& ui, int width, int height, FrameStats& stats) {
    Impl& p = *impl_;
    if (!p.ready || ui.commands.empty() || width <= 0 || height <= 0) return;
    ++p.frame;

    // Uploads below bind on the active unit: make it unit 0, which the pass leaves unbound anyway.
    glActiveTexture(GL_TEXTURE0);
    int quads = 0;
    if (!p.BuildVertices(ui, true, quads)) {
        // Full: start the atlas over with only what this frame shows.
        if (!p.loggedAtlasFull) {
            Log::Warning("UI glyph atlas is full; rebuilding it (text in many sizes or scripts)");
            p.loggedAtlasFull = true;
        }
        // Clearing invalidates the texture coordinates handed out so far, so all vertices are
        // built again, not just the missing ones. This time glyphs that do not fit are left out,
        // and the result is drawn as it is.
        p.atlas.Clear();
        p.BuildVertices(ui, false, quads);
    }
    p.EvictIdleTextures();
    if (p.vertices.empty()) return;

    SavedState saved;
    saved.Save();
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own source factor so that coverage adds up properly: 0.5 over 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75. With GL_SRC_ALPHA there too, it would come out as 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    p.program.Use();
    glUniform2f(p.screenUniform, static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(p.vao);
    glBindBuffer(GL_ARRAY_BUFFER, p.vbo);
    const size_t bytes = p.vertices.size() * sizeof(GpuVertex);
    // Grows by at least half, so a UI that gains a few vertices each frame does not need a new
    // size each time: with 24000 bytes allocated and 24144 needed, it goes to 36000.
    if (bytes > p.vboBytes) p.vboBytes = std::max(bytes, p.vboBytes * 3 / 2);
    // Orphan last frame's storage so the driver never waits for it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.vboBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), p.vertices.data());

    // One atlas serves the whole pass, so it is bound once. Unit 0 is made active again because
    // the loop binds its images there.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, p.atlas.texture());
    glActiveTexture(GL_TEXTURE0);
    // Batches keep the order of the commands. With the depth test off, that order alone decides
    // what covers what.
    for (const Batch& b : p.batches) {
        glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture : p.white);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(b.count / 3);
    }
    // Each quad counts as an instance in the statistics, although no instanced drawing happens
    // here.
    stats.instances += quads;

    // These bindings end at 0 whatever they were before, so code that runs after the pass has to
    // bind its own.
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    saved.Restore();
}

void GlUiPass::DrawOverlay(const std::vector<std::string>& lines, int width, int height) {
    Impl& p = *impl_;
    if (!p.ready || lines.empty() || width <= 0 || height <= 0) return;
    // Looked up once, on the first call that gets this far, and held until the process ends. If it
    // comes back null, later calls draw nothing either.
    static const std::shared_ptr<Font> font = Font::Default();
    if (!font) return;

    // 14 pixels on a 540-wide window, growing with the window's short side (28 at 1080 × 1920).
    const float scale = std::max(1.0f, static_cast<float>(std::min(width, height)) / 540.0f);
    const float size = std::round(14.0f * scale);
    const float pad = std::round(6.0f * scale);
    const float margin = std::round(8.0f * scale);
    // Line height, padding, margin and ascent are whole pixels, so every baseline is too and the
    // lines stay evenly spaced once Draw rounds the pen positions.
    const float lineHeight = std::round(font->LineHeight(size));
    float textWidth = 0.0f;
    for (const std::string& line : lines) textWidth = std::max(textWidth, font->MeasureText(line, size));

    UiFrame& f = p.overlay;
    f.Clear();
    const float left = margin;
    const float top = static_cast<float>(height) - margin;
    const float right = left + textWidth + 2.0f * pad;
    // The panel hangs from the top left corner. For a height of 540, a margin of 8, padding of 6
    // and 3 lines of 17 pixels, top is 532 and bottom is 532 - 51 - 12 = 469.
    const float bottom = top - static_cast<float>(lines.size()) * lineHeight - 2.0f * pad;
    const glm::vec4 panel(0.0f, 0.0f, 0.0f, 0.65f);
    for (glm::vec2 v : {glm::vec2(left, bottom), glm::vec2(left, top), glm::vec2(right, top),
                        glm::vec2(left, bottom), glm::vec2(right, top), glm::vec2(right, bottom)}) {
        f.vertices.push_back({v, glm::vec2(0.0f), panel});
    }
    UiDrawCommand& quad = f.commands.emplace_back();
    quad.kind = UiDrawKind::Geometry;
    quad.vertexCount = 6;

    float baseline = top - pad - std::round(font->Ascent(size));
    for (const std::string& line : lines) {
        float x = left + pad;
        uint32_t previous = 0;
        // Decode moves `pos` past the character it reads, which is what ends this loop.
        for (size_t pos = 0; pos < line.size();) {
            const uint32_t cp = utf8::Decode(line, pos);
            // Kerning needs a pair of characters; `previous` is 0 at the start of a line, where
            // there is none.
            if (previous) x += font->Kerning(previous, cp, size);
            // A space moves the pen but adds no glyph, which saves an atlas lookup.
            if (cp != ' ') f.glyphs.push_back({cp, glm::vec2(x, baseline)});
            x += font->Advance(cp, size);
            previous = cp;
        }
        baseline -= lineHeight;
    }
    // Added after the panel so that the text is painted over it. Neither has an image texture, so
    // both end up in one draw call.
    UiDrawCommand& text = f.commands.emplace_back();
    text.kind = UiDrawKind::Text;
    text.font = font.get();
    text.pixelSize = size;
    text.color = glm::vec4(1.0f);
    text.glyphCount = static_cast<uint32_t>(f.glyphs.size());

    // The overlay's own draw call and triangles go into a throwaway counter, so they do not enter
    // the caller's statistics.
    FrameStats ignored;
    Draw(f, width, height, ignored);
}

}  // namespace engine::gl
