#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"

namespace engine {

// A TrueType font for UI text: metrics, measuring, line breaking and glyph bitmaps (stb_truetype).
// Sizes are the font size in canvas units (the em height). Text is UTF-8. Not thread-safe (glyph
// metrics are cached on first use); the UI runs on the main thread.
class Font : public Asset {
public:
    // One laid-out line: bytes [begin, end) of the text, without its line break and trailing
    // spaces, and its width.
    struct Line {
        size_t begin = 0;
        size_t end = 0;
        float width = 0.0f;
    };
    // An 8-bit coverage bitmap, rows top to bottom. (xOffset, yOffset) is the top-left pixel
    // relative to the pen on the baseline, y growing downwards.
    struct GlyphBitmap {
        int width = 0;
        int height = 0;
        int xOffset = 0;
        int yOffset = 0;
        std::vector<unsigned char> pixels;
    };

    ~Font() override;

    // Null (and an error logged) when the file is missing or not a font.
    static std::shared_ptr<Font> LoadFromFile(const std::filesystem::path& path);
    static std::shared_ptr<Font> LoadFromMemory(std::vector<unsigned char> data, std::string name);
    // DejaVu Sans: assets/fonts/DejaVuSans.ttf under the asset root, else the system copy found at
    // build time. Loaded once per process; null (error logged once) if neither can be read.
    static std::shared_ptr<Font> Default();
    // The bold face of the default family: DejaVuSans-Bold.ttf in the folder Default() came from.
    // Loaded once per process; Default() (with one warning) when it is missing or unreadable.
    static std::shared_ptr<Font> DefaultBold();
    // DejaVuSans-Bold.ttf beside `regularFile`, or `regular` with one warning when there is none.
    static std::shared_ptr<Font> LoadBoldBeside(const std::filesystem::path& regularFile,
                                                std::shared_ptr<Font> regular);

    // Above the baseline (positive) and below it (negative).
    float Ascent(float size) const;
    float Descent(float size) const;
    // Baseline to baseline: ascent - descent + line gap.
    float LineHeight(float size) const;
    float Advance(uint32_t codepoint, float size) const;
    float Kerning(uint32_t left, uint32_t right, float size) const;
    bool HasGlyph(uint32_t codepoint) const;

    // Width of the widest line ('\n' separates lines), trailing spaces excluded.
    float MeasureText(std::string_view text, float size) const;
    // Breaks at '\n' and, when maxWidth > 0, wraps greedily at spaces so that lines fit in
    // maxWidth; a word longer than a line is cut between characters. A line always keeps at least
    // one character. Appends to `out`.
    void BreakLines(std::string_view text, float size, float maxWidth, std::vector<Line>& out) const;

    bool RasterizeGlyph(uint32_t codepoint, float size, GlyphBitmap& out) const;

    // Font files read in this process so far. Nothing reads one until a label is measured or
    // drawn (the default faces load on first use), so a headless run without either reads none.
    static int filesLoaded();

private:
    Font();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
