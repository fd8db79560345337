/*
 * Loads TrueType faces through stb_truetype and answers metric, line breaking and rasterizing
 * queries from them. Metrics stay in font units inside Impl and are multiplied by emScale and the
 * asked size on the way out, so one Font serves every size. Glyph and kerning lookups fill caches
 * from const methods, so threads sharing a Font must take turns. The default faces are looked up
 * once and kept for the rest of the process.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Utf8.h"

// The one place stb_truetype is compiled; static so no other library can clash with it.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

namespace {
int fontFilesLoaded = 0;
constexpr int kAscii = 128;
// Marks a pair not looked up yet; zero will not do, as it is the usual answer for a pair without
// kerning.
constexpr int16_t kUnknownKern = std::numeric_limits<int16_t>::min();

bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t';
}
}  // namespace

struct Font::Impl {
    // stb_truetype keeps a pointer into these bytes instead of copying them, so they must stay
    // unchanged as long as info is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float emScale = 0.0f;  // font units to pixels at size 1
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    struct Glyph {
        int index = 0;
        int advance = 0;
    };
    std::array<Glyph, kAscii> ascii{};
    mutable std::unordered_map<uint32_t, Glyph> others;
    mutable std::vector<int16_t> asciiKern;  // kAscii * kAscii, filled on demand

    Glyph glyph(uint32_t cp) const {
        if (cp < kAscii) return ascii[cp];
        if (auto it = others.find(cp); it != others.end()) return it->second;
        Glyph g;
        // A codepoint the face lacks gives index 0 and is cached like the others.
        g.index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        int lsb = 0;
        stbtt_GetGlyphHMetrics(&info, g.index, &g.advance, &lsb);
        others.emplace(cp, g);
        return g;
    }

    int kern(uint32_t a, uint32_t b) const {
        if (a < kAscii && b < kAscii) {
            // One row per left character: 'A' (65) before 'V' (86) is entry 65 * 128 + 86 = 8406.
            int16_t& k = asciiKern[a * kAscii + b];
            if (k == kUnknownKern) {
                k = static_cast<int16_t>(stbtt_GetGlyphKernAdvance(&info, ascii[a].index, ascii[b].index));
            }
            return k;
        }
        return stbtt_GetGlyphKernAdvance(&info, glyph(a).index, glyph(b).index);
    }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::LoadFromMemory(std::vector<unsigned char> data, std::string fontName) {
    std::shared_ptr<Font> font(new Font());
    Impl& impl = *font->impl_;
    // Moved into place before stbtt_InitFont, which stores the address of the buffer.
    impl.data = std::move(data);
    // An empty buffer has no first byte to read, so it is turned down before stb_truetype sees it.
    const int offset = impl.data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl.data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl.info, impl.data.data(), offset)) {
        Log::Error("Font '" + fontName + "' is not a TrueType font");
        return nullptr;
    }
    impl.emScale = stbtt_ScaleForMappingEmToPixels(&impl.info, 1.0f);
    stbtt_GetFontVMetrics(&impl.info, &impl.ascent, &impl.descent, &impl.lineGap);
    // Filled up front so that ASCII lookups are plain array reads.
    for (uint32_t cp = 0; cp < kAscii; ++cp) {
        auto& g = impl.ascii[cp];
        g.index = stbtt_FindGlyphIndex(&impl.info, static_cast<int>(cp));
        int lsb = 0;
        stbtt_GetGlyphHMetrics(&impl.info, g.index, &g.advance, &lsb);
    }
    impl.asciiKern.assign(static_cast<size_t>(kAscii * kAscii), kUnknownKern);
    font->name = std::move(fontName);
    return font;
}

std::shared_ptr<Font> Font::LoadFromFile(const std::filesystem::path& path) {
    // Opened at the end so that tellg gives the file size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        Log::Error("Font file '" + path.string() + "' cannot be read");
        return nullptr;
    }
    // In one piece at its size: growing a buffer byte by byte doubled the peak for a 700 KB face.
    const std::streamoff size = in.tellg();
    std::vector<unsigned char> data(size > 0 ? static_cast<size_t>(size) : 0);
    in.seekg(0);
    if (size < 0 || !in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) {
        Log::Error("Font file '" + path.string() + "' cannot be read");
        return nullptr;
    }
    // Counts files read in full, whether or not they then parse as a font.
    ++fontFilesLoaded;
    return LoadFromMemory(std::move(data), path.string());
}

int Font::filesLoaded() { return fontFilesLoaded; }

namespace {
struct DefaultFace {
    std::filesystem::path file;
    std::shared_ptr<Font> font;
};

const DefaultFace& DefaultRegular() {
    // Runs on the first call only, and a failure is kept too: a font installed later is not picked
    // up by a running process.
    static const DefaultFace face = [] {
        std::vector<std::filesystem::path> candidates;
        if (Engine::CurrentOrNull()) candidates.push_back(Resources::root() / "fonts" / "DejaVuSans.ttf");
#ifdef SKYSTRIKE_SYSTEM_FONT
        candidates.emplace_back(SKYSTRIKE_SYSTEM_FONT);
#endif
        std::error_code ec;
        for (const auto& path : candidates) {
            if (!std::filesystem::exists(path, ec)) continue;
            // A file that exists but does not load passes the turn to the next candidate.
            if (auto f = Font::LoadFromFile(path)) return DefaultFace{path, std::move(f)};
        }
        Log::Error(
            "The UI font DejaVuSans.ttf was not found: install fonts-dejavu-core or put it in "
            "assets/fonts/");
        return DefaultFace{};
    }();
    return face;
}
}  // namespace

std::shared_ptr<Font> Font::Default() {
    return DefaultRegular().font;
}

std::shared_ptr<Font> Font::DefaultBold() {
    static const std::shared_ptr<Font> font = [] {
        const DefaultFace& regular = DefaultRegular();
        // Without a regular face its error line has said it all.
        return regular.font ? LoadBoldBeside(regular.file, regular.font) : regular.font;
    }();
    return font;
}

std::shared_ptr<Font> Font::LoadBoldBeside(const std::filesystem::path& regularFile, std::shared_ptr<Font> regular) {
    const std::filesystem::path bold = regularFile.parent_path() / "DejaVuSans-Bold.ttf";
    std::error_code ec;
    if (std::filesystem::exists(bold, ec)) {
        // A bold file that exists but fails to load ends in the same warning and fallback as a
        // missing one.
        if (auto f = LoadFromFile(bold)) return f;
    }
    Log::Warning("The bold UI font '" + bold.string() + "' is missing or unreadable: bold text uses the regular face");
    return regular;
}

float Font::Ascent(float size) const {
    return static_cast<float>(impl_->ascent) * impl_->emScale * size;
}
float Font::Descent(float size) const {
    return static_cast<float>(impl_->descent) * impl_->emScale * size;
}
float Font::LineHeight(float size) const {
    // Descent is normally negative, so subtracting it adds the part below the baseline: 800, -200
    // and gap 100 at 1000 units per em and size 20 give 22.
    return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) * impl_->emScale * size;
}

float Font::Advance(uint32_t codepoint, float size) const {
    return static_cast<float>(impl_->glyph(codepoint).advance) * impl_->emScale * size;
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
    return static_cast<float>(impl_->kern(left, right)) * impl_->emScale * size;
}

bool Font::HasGlyph(uint32_t codepoint) const {
    // Index 0 is TrueType's missing glyph.
    return impl_->glyph(codepoint).index != 0;
}

float Font::MeasureText(std::string_view text, float size) const {
    // In font units, scaled once at the end.
    int widest = 0;
    int width = 0;
    int content = 0;  // width up to the last non-space
    uint32_t prev = 0;
    for (size_t pos = 0; pos < text.size();) {
        const uint32_t cp = utf8::Decode(text, pos);
        if (cp == '\n') {
            widest = std::max(widest, content);
            width = content = 0;
            // No kerning across a line break.
            prev = 0;
            continue;
        }
        if (prev) width += impl_->kern(prev, cp);
        width += impl_->glyph(cp).advance;
        // Trailing spaces are left out, but spaces before or between words count once a visible
        // character follows.
        if (!IsSpace(cp)) content = width;
        prev = cp;
    }
    // The last line has no newline to close it.
    widest = std::max(widest, content);
    return static_cast<float>(widest) * impl_->emScale * size;
}

void Font::BreakLines(std::string_view text, float size, float maxWidth, std::vector<Line>& out) const {
    // With a width of zero or less, only newlines break lines.
    const bool wrap = maxWidth > 0.0f;
    const float scale = impl_->emScale * size;
    size_t lineStart = 0;
    float width = 0.0f;
    float contentWidth = 0.0f;
    size_t contentEnd = 0;
    // Last place to wrap at: the end of the word before a run of spaces, and where the next word
    // starts.
    bool haveBreak = false;
    size_t breakEnd = 0;
    size_t breakResume = 0;
    float breakWidth = 0.0f;
    bool inSpaces = false;
    uint32_t prev = 0;

    auto startLine = [&](size_t at) {
        lineStart = at;
        contentEnd = at;
        width = contentWidth = 0.0f;
        haveBreak = inSpaces = false;
        prev = 0;
    };
    startLine(0);
    for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        const uint32_t cp = utf8::Decode(text, pos);
        if (cp == '\n') {
            out.push_back({lineStart, contentEnd, contentWidth});
            startLine(pos);
            continue;
        }
        const float advance = (static_cast<float>(impl_->glyph(cp).advance) +
                               (prev ? static_cast<float>(impl_->kern(prev, cp)) : 0.0f)) *
                              scale;
        if (IsSpace(cp)) {
            // Only the first space after a word records a break. Spaces at the start of a line do
            // not, as that would give an empty line.
            if (!inSpaces && contentEnd > lineStart) {
                haveBreak = true;
                breakEnd = contentEnd;
                breakWidth = contentWidth;
            }
            inSpaces = true;
            width += advance;
            // Moves on with each space, so the whole run is dropped when the line wraps there.
            breakResume = pos;
            prev = cp;
            continue;
        }
        // The contentEnd test lets the first visible character through even if it is too wide, so
        // each line takes at least one and the loop moves on.
        if (wrap && contentEnd > lineStart && width + advance > maxWidth) {
            if (haveBreak) {
                // With every advance 10 and maxWidth 50, "aaa bbb" fits up to the first b at
                // exactly 50; the second b would reach 60, so the line is bytes 0 to 3, width 30,
                // and the next starts at 4.
                out.push_back({lineStart, breakEnd, breakWidth});
                const size_t resume = breakResume;
                startLine(resume);
                pos = resume;  // measure the carried word again on the new line
            } else {
                // A word longer than the line has no break to go back to, so it is split before
                // the character that does not fit.
                out.push_back({lineStart, contentEnd, contentWidth});
                startLine(start);
                pos = start;
            }
            continue;
        }
        inSpaces = false;
        width += advance;
        contentWidth = width;
        contentEnd = pos;
        prev = cp;
    }
    // The last line is added even when empty: empty text gives one line, and text ending in a
    // newline gives an empty line after it.
    out.push_back({lineStart, contentEnd, contentWidth});
}

bool Font::RasterizeGlyph(uint32_t codepoint, float size, GlyphBitmap& out) const {
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* bitmap = stbtt_GetGlyphBitmap(&impl_->info, impl_->emScale * size, impl_->emScale * size,
                                                 impl_->glyph(codepoint).index, &w, &h, &xoff, &yoff);
    out.width = w;
    out.height = h;
    out.xOffset = xoff;
    out.yOffset = yoff;
    // Copied out because the bitmap belongs to stb_truetype and is freed right after.
    out.pixels.assign(bitmap, bitmap + static_cast<size_t>(w) * static_cast<size_t>(h));
    if (bitmap) stbtt_FreeBitmap(bitmap, nullptr);
    // A glyph without an outline, such as a space, has no bitmap and zero size, which counts as
    // success.
    return bitmap != nullptr || (w == 0 && h == 0);
}

}  // namespace engine
