/*
 * Rasterises glyphs on demand, packs them into one texture and remembers where they went. Find
 * snaps the size and looks the glyph up; on a miss it rasterises it, takes space with Allocate,
 * uploads it and stores the entry. Space is not given back glyph by glyph: Clear resets map,
 * shelves and texels together. Init has to come before Find, since it makes the texture and calls
 * Clear to give it storage.
 */
#include "engine/render/gl/GlGlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/render/gl/Gl.h"
#include "engine/ui/Font.h"

namespace engine::gl {

namespace {

// Blank texels around every glyph, so filtering never picks up a neighbour.
constexpr int kPadding = 1;

// Glyph rows are tightly packed bytes; whatever alignment the other passes use comes back after.
class TightUnpack {
public:
    TightUnpack() {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &saved_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    ~TightUnpack() { glPixelStorei(GL_UNPACK_ALIGNMENT, saved_); }
    TightUnpack(const TightUnpack&) = delete;
    TightUnpack& operator=(const TightUnpack&) = delete;

private:
    GLint saved_ = 4;
};

}  // namespace

size_t GlGlyphAtlas::KeyHash::operator()(const Key& k) const {
    // Mixes the same three fields that Key compares. A field added to Key should be mixed in here
    // too, or glyphs differing only in it would all collide.
    size_t h = std::hash<const void*>()(k.font);
    h ^= (static_cast<size_t>(k.codepoint) * 0x9E3779B97F4A7C15ull) + (h << 6) + (h >> 2);
    h ^= (static_cast<size_t>(k.halfPixels) * 0xC2B2AE3D27D4EB4Full) + (h << 6) + (h >> 2);
    return h;
}

GlGlyphAtlas::~GlGlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

float GlGlyphAtlas::SnapPixelSize(float pixelSize) {
    // 13.3 doubles to 26.6, rounds to 27 and returns 13.5; 0.2 would round to 0 and is lifted to
    // 1.
    return std::max(1.0f, std::round(pixelSize * 2.0f) * 0.5f);
}

bool GlGlyphAtlas::Init() {
    if (texture_) return true;
    glGenTextures(1, &texture_);
    if (!texture_) return false;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    Clear();
    return glGetError() == GL_NO_ERROR;
}

void GlGlyphAtlas::Clear() {
    // Destroys the entries that earlier Find results point to, so callers must not keep those
    // pointers.
    glyphs_.clear();
    shelves_.clear();
    nextShelfY_ = 0;
    if (!texture_) return;
    // The zeros matter: padding texels are not covered by glyph uploads, so they are blank only
    // because of this fill.
    const std::vector<unsigned char> blank(static_cast<size_t>(size_) * static_cast<size_t>(size_), 0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    {
        TightUnpack unpack;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size_, size_, 0, GL_RED, GL_UNSIGNED_BYTE, blank.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

bool GlGlyphAtlas::Allocate(int w, int h, int& x, int& y) {
    // The lowest shelf that takes the glyph without wasting much of its height.
    Shelf* best = nullptr;
    // A glyph 20 high accepts shelves 20 to 32 high (20 + 10 + 2); the shortest of them wins.
    for (Shelf& s : shelves_) {
        if (s.height < h || s.height > h + h / 2 + 2 || s.x + w > size_) continue;
        if (!best || s.height < best->height) best = &s;
    }
    if (!best) {
        if (nextShelfY_ + h > size_ || w > size_) return false;
        shelves_.push_back({nextShelfY_, h, 0});
        nextShelfY_ += h;
        best = &shelves_.back();
    }
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
}

const GlGlyphAtlas::Glyph* GlGlyphAtlas::Find(const Font& font, uint32_t codepoint, float pixelSize) {
    const float snapped = SnapPixelSize(pixelSize);
    // Snapped sizes are multiples of 0.5, so doubling gives an exact integer key: 13.5 becomes 27.
    const Key key{&font, codepoint, static_cast<int>(snapped * 2.0f)};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

    Font::GlyphBitmap bitmap;
    Glyph glyph;
    if (!font.RasterizeGlyph(codepoint, snapped, bitmap) || bitmap.width <= 0 || bitmap.height <= 0) {
        // Stored with width 0, so a blank or failing glyph is not rasterised again until Clear.
        return &glyphs_.emplace(key, glyph).first->second;
    }
    const int w = bitmap.width + kPadding;
    const int h = bitmap.height + kPadding;
    // Checked before Allocate: null tells the caller to clear and retry, which could not help a
    // glyph larger than the whole atlas.
    if (w > size_ || h > size_) {
        if (!loggedTooBig_) {
            Log::Warning("Text at " + std::to_string(static_cast<int>(snapped)) +
                         " pixels is too big for the glyph atlas and is not drawn: use a smaller font size");
            loggedTooBig_ = true;
        }
        return &glyphs_.emplace(key, glyph).first->second;
    }
    int x = 0, y = 0;
    if (!Allocate(w, h, x, y)) return nullptr;

    glBindTexture(GL_TEXTURE_2D, texture_);
    {
        TightUnpack unpack;
        // Bitmap rows go top to bottom; the quad maps its top edge to row y, so no flip is needed.
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, bitmap.width, bitmap.height, GL_RED, GL_UNSIGNED_BYTE,
                        bitmap.pixels.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);

    const float inv = 1.0f / static_cast<float>(size_);
    glyph.width = bitmap.width;
    glyph.height = bitmap.height;
    glyph.xOffset = bitmap.xOffset;
    glyph.yOffset = bitmap.yOffset;
    glyph.uvTopLeft = glm::vec2(static_cast<float>(x), static_cast<float>(y)) * inv;
    glyph.uvBottomRight =
        glm::vec2(static_cast<float>(x + bitmap.width), static_cast<float>(y + bitmap.height)) * inv;
    // unordered_map keeps element addresses through a rehash, so this pointer survives later
    // insertions.
    return &glyphs_.emplace(key, glyph).first->second;
}

}  // namespace engine::gl
