#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Font;
}

namespace engine::gl {

// Glyph bitmaps of every font and size the UI draws, packed in shelves into one R8 texture
// (coverage in the red channel). Glyphs are rasterised on first use at their size rounded to half
// a pixel. When the texture is full the caller clears it and asks again (see Find). Needs a
// current context for its whole life.
class GlGlyphAtlas {
public:
    // Where a glyph sits in the atlas. The bitmap's top-left pixel is at (xOffset, yOffset) from
    // the pen, y down; uvTopLeft/uvBottomRight are its corners in the texture. Width 0: nothing to
    // draw (a blank glyph, or one that cannot be rasterised).
    struct Glyph {
        int width = 0;
        int height = 0;
        int xOffset = 0;
        int yOffset = 0;
        glm::vec2 uvTopLeft{0.0f};
        glm::vec2 uvBottomRight{0.0f};
    };

    explicit GlGlyphAtlas(int size = 1024) : size_(size) {}
    ~GlGlyphAtlas();
    GlGlyphAtlas(const GlGlyphAtlas&) = delete;
    GlGlyphAtlas& operator=(const GlGlyphAtlas&) = delete;

    // Creates the texture. False when the context cannot.
    bool Init();
    // The glyph of `codepoint` in `font` at `pixelSize`, rasterised and uploaded when new. Null
    // when it does not fit in what is left of the atlas: Clear() and ask again. The pointer stays
    // valid until Clear.
    const Glyph* Find(const Font& font, uint32_t codepoint, float pixelSize);
    // Forgets every glyph and blanks the texture.
    void Clear();

    unsigned texture() const { return texture_; }
    int size() const { return size_; }
    size_t glyphCount() const { return glyphs_.size(); }
    // The size glyphs are rasterised at for a requested one: half pixels, at least one pixel.
    static float SnapPixelSize(float pixelSize);

private:
    struct Key {
        const Font* font = nullptr;
        uint32_t codepoint = 0;
        int halfPixels = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };
    // Top-left of a free w × h area (padding included), or false when the atlas is full.
    bool Allocate(int w, int h, int& x, int& y);

    int size_ = 1024;
    unsigned texture_ = 0;
    std::unordered_map<Key, Glyph, KeyHash> glyphs_;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    bool loggedTooBig_ = false;
};

}  // namespace engine::gl
