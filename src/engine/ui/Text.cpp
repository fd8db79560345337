/*
 * Picks a font, breaks the string into lines and places a pen position for each visible glyph. The
 * size queries and BuildGlyphs all go through lines(), which compares the public fields with the
 * values it last saw and rebuilds on a difference. The preferred width shares those keys but has
 * its own valid flag, because it does not depend on the rect. These caches are mutable, so const
 * calls still write to the label.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace engine {

Text::Text() {
    // The colour belongs to Graphic, so a different default has to be assigned here.
    color = glm::vec4(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f);
}
Text::~Text() = default;

std::string_view ToString(FontStyle style) {
    switch (style) {
        case FontStyle::Normal: return "Normal";
        case FontStyle::Bold: return "Bold";
    }
    return {};
}

bool Parse(std::string_view text, FontStyle& out) {
    for (FontStyle s : {FontStyle::Normal, FontStyle::Bold}) {
        if (text == ToString(s)) {
            out = s;
            return true;
        }
    }
    // `out` is left untouched for an unknown name.
    return false;
}

const Font* Text::activeFont() const {
    if (font) return font.get();
    if (fontStyle == FontStyle::Bold) {
        // Looked up only when a bold label asks, so a missing bold face warns only then.
        static const std::shared_ptr<Font> bold = Font::DefaultBold();
        return bold.get();
    }
    // Loaded once and held for the life of the process, which keeps the returned raw pointer
    // valid; a null result is kept too and not retried.
    static const std::shared_ptr<Font> fallback = Font::Default();
    return fallback.get();
}

float Text::lineHeight() const {
    const Font* f = activeFont();
    return f ? f->LineHeight(static_cast<float>(fontSize)) * lineSpacing : 0.0f;
}

const std::vector<Font::Line>& Text::lines() const {
    const Font* f = activeFont();
    // 0 means no width limit, so lines break only at '\n'.
    float maxWidth = 0.0f;
    if (horizontalOverflow == HorizontalWrapMode::Wrap) {
        const RectTransform* rt = rectTransform();
        // A zero-width rect still wraps (every character on its own line), like a narrow label.
        maxWidth = rt ? std::max(rt->rect().width, 1e-3f) : 0.0f;
    }
    // A new font, size or text voids both caches; a new width, tested below, voids only the lines.
    if (f != cachedFont_ || fontSize != cachedSize_ || text != cachedText_) {
        cachedFont_ = f;
        cachedSize_ = fontSize;
        cachedText_ = text;
        linesValid_ = widthValid_ = false;
    }
    if (!linesValid_ || maxWidth != cachedMaxWidth_) {
        cachedLines_.clear();
        if (f) f->BreakLines(text, static_cast<float>(fontSize), maxWidth, cachedLines_);
        cachedMaxWidth_ = maxWidth;
        linesValid_ = true;
    }
    // Refers to the cache, so a later call may change the contents under the caller.
    return cachedLines_;
}

void Text::GetLines(std::vector<Font::Line>& out) const {
    out = lines();
}

float Text::preferredWidth() const {
    lines();  // refreshes the cache keys
    if (!widthValid_) {
        cachedPreferredWidth_ =
            cachedFont_ ? cachedFont_->MeasureText(text, static_cast<float>(fontSize)) : 0.0f;
        widthValid_ = true;
    }
    return cachedPreferredWidth_;
}

float Text::preferredHeight() const {
    if (!activeFont()) return 0.0f;
    // lineSpacing enters here rather than in the cache, so changing it needs no new line break.
    return static_cast<float>(lines().size()) * lineHeight();
}

void Text::BuildGlyphs(std::vector<GlyphPlacement>& out) const {
    out.clear();
    const Font* f = activeFont();
    const RectTransform* rt = rectTransform();
    if (!f || !rt || text.empty()) return;
    const std::vector<Font::Line>& lines = this->lines();
    const Rect r = rt->rect();
    const float size = static_cast<float>(fontSize);
    const float step = lineHeight();
    size_t visible = lines.size();
    if (verticalOverflow == VerticalWrapMode::Truncate && step > 0.0f) {
        // The small margin keeps a line that fits exactly: 60 / 20 may come out just under 3. A
        // height of 50 gives 2 lines.
        visible = std::min(visible, static_cast<size_t>(std::floor(r.height / step + 1e-4f)));
    }
    const float blockHeight = static_cast<float>(visible) * step;
    // Shares out the spare height: a block of 60 in a rect of 100, centred, starts 20 below the
    // top.
    const float top = r.yMax() - (r.height - blockHeight) * VerticalAlignmentFromTop(alignment);
    // The first baseline sits one ascent (scaled like the line) below the top of the block.
    const float firstBaseline = top - f->Ascent(size) - (step - f->LineHeight(size)) * 0.5f;
    const float hAlign = HorizontalAlignment(alignment);
    for (size_t i = 0; i < visible; ++i) {
        const Font::Line& line = lines[i];
        float x = r.xMin() + (r.width - line.width) * hAlign;
        const float y = firstBaseline - static_cast<float>(i) * step;
        uint32_t prev = 0;
        const std::string_view s(text);
        // Decode advances pos, a byte offset, by a whole character.
        for (size_t pos = line.begin; pos < line.end;) {
            const uint32_t cp = utf8::Decode(s, pos);
            // prev is 0 at the start of a line, so kerning never reaches across a break.
            if (prev) x += f->Kerning(prev, cp, size);
            // Blanks place no glyph but still advance the pen.
            if (cp != ' ' && cp != '\t') out.push_back({cp, {x, y}, static_cast<int>(i)});
            x += f->Advance(cp, size);
            prev = cp;
        }
    }
}

}  // namespace engine
