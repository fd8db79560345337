#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EnumNames.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
// Bold picks the bold face of the default family; a label with its own `font` keeps that font.
enum class FontStyle { Normal, Bold };
std::string_view ToString(FontStyle style);
bool Parse(std::string_view text, FontStyle& out);

inline constexpr auto kHorizontalWrapModeNames =
    MakeEnumNames(std::pair{HorizontalWrapMode::Wrap, "Wrap"}, std::pair{HorizontalWrapMode::Overflow, "Overflow"});
inline std::string_view ToString(HorizontalWrapMode v) { return kHorizontalWrapModeNames.Name(v); }
inline bool Parse(std::string_view text, HorizontalWrapMode& out) { return kHorizontalWrapModeNames.ParseInto(text, out); }

inline constexpr auto kVerticalWrapModeNames =
    MakeEnumNames(std::pair{VerticalWrapMode::Truncate, "Truncate"}, std::pair{VerticalWrapMode::Overflow, "Overflow"});
inline std::string_view ToString(VerticalWrapMode v) { return kVerticalWrapModeNames.Name(v); }
inline bool Parse(std::string_view text, VerticalWrapMode& out) { return kVerticalWrapModeNames.ParseInto(text, out); }

// A UI label. Sizes are canvas units; measuring works headless, from the font's metrics.
// Lines wrap at the rect's width (Wrap) or only at '\n' (Overflow); with Truncate, lines that do
// not fit entirely in the rect's height are not drawn.
class Text : public Graphic, public ILayoutElement {
public:
    Text();
    ~Text() override;

    std::string text;
    // Null: the default font (DejaVu Sans).
    std::shared_ptr<Font> font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Multiplies the font's line height.
    float lineSpacing = 1.0f;
    FontStyle fontStyle = FontStyle::Normal;

    // Effects drawn beneath the glyphs, as extra runs in the same font and size: first the shadow
    // at `shadowOffset` (canvas units, y up; zero = none), then the outline as eight copies at
    // `outlineWidth` (canvas units; 0 = none) towards the eight compass points, diagonals as far
    // as the sides so the rim is even, then the text. Their colours get the label's drawn alpha.
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 shadowOffset{0.0f};

    // `font`, or the default font in `fontStyle`; null only when no font could be loaded.
    const Font* activeFont() const;
    // Baseline-to-baseline distance with lineSpacing.
    float lineHeight() const;

    // Lines as laid out in the current rect (wrapping as configured), before truncation.
    void GetLines(std::vector<Font::Line>& out) const;

    // ILayoutElement. Preferred width: the widest line without wrapping. Preferred height: the
    // lines at the current rect width (wrapping as configured) times the line height.
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    bool layoutActive() const override { return enabled() && !IsDestroying(); }

    // Where each visible glyph goes: the pen position on the baseline in the rect's local space
    // (relative to the pivot, y up), after alignment and truncation. Spaces are left out.
    struct GlyphPlacement {
        uint32_t codepoint = 0;
        glm::vec2 pen{0.0f};
        int line = 0;
    };
    void BuildGlyphs(std::vector<GlyphPlacement>& out) const;

private:
    // Measuring is cached on everything it depends on (the fields are public, so compare).
    const std::vector<Font::Line>& lines() const;
    mutable std::string cachedText_;
    mutable const Font* cachedFont_ = nullptr;
    mutable int cachedSize_ = -1;
    mutable float cachedMaxWidth_ = -1.0f;
    mutable bool linesValid_ = false;
    mutable bool widthValid_ = false;
    mutable std::vector<Font::Line> cachedLines_;
    mutable float cachedPreferredWidth_ = 0.0f;
};

}  // namespace engine
