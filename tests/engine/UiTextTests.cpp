/*
 * Checks how text is measured, broken into lines, turned into glyph bitmaps and placed inside a
 * label's rect. The font tests call Font directly, with expected widths taken from the font itself
 * and not written as fixed numbers, so they compare relations between results. The label tests
 * then put a Text on a canvas and read back the lines, preferred sizes and glyph pens it derives
 * from its rect and settings. Log captures are set up before the failing loads, because the number
 * of messages is part of what is checked.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace {

using engine::Font;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using testsupport::UiTest;

const Font& DefaultFont() {
    auto font = Font::Default();
    EXPECT_TRUE(font) << "DejaVu Sans should be found at the build's system path";
    return *font;
}

// The bold face the default family came with (the build's system fonts ship it).
std::filesystem::path DefaultBoldFile() {
    // Relies on the font's name being the path of its file; with no bold face the result is an
    // empty path.
    auto bold = Font::DefaultBold();
    return bold ? std::filesystem::path(bold->name) : std::filesystem::path();
}

// Line ranges are byte offsets with an exclusive end, so a slice leaves out the space or newline
// at which the line was broken.
std::vector<std::string> LineTexts(const std::string& text, const std::vector<Font::Line>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(text.substr(l.begin, l.end - l.begin));
    return out;
}

TEST(UiFont, MeasuresWiderTextWiderAndScalesWithSize) {
    const Font& font = DefaultFont();
    const float hi = font.MeasureText("Hi", 20);
    const float hello = font.MeasureText("Hello there", 20);
    EXPECT_GT(hi, 5.0f);
    EXPECT_GT(hello, hi * 2);
    // Width must scale linearly with size; rounding advances to whole units at each size would
    // miss this tolerance.
    EXPECT_NEAR(font.MeasureText("Hello there", 40), hello * 2, 1e-3f);
    EXPECT_FLOAT_EQ(font.MeasureText("", 20), 0.0f);
    // 'W' is wider than 'i' in a proportional font.
    EXPECT_GT(font.Advance('W', 20), font.Advance('i', 20));
    // The widest line counts, trailing spaces do not.
    EXPECT_FLOAT_EQ(font.MeasureText("Hi\nHello there", 20), hello);
    EXPECT_FLOAT_EQ(font.MeasureText("Hi   ", 20), hi);
    // Sane metrics for a 20-unit font.
    EXPECT_GT(font.Ascent(20), 10.0f);
    // Descent is signed: it lies below the baseline and so is negative, while ascent is positive.
    EXPECT_LT(font.Descent(20), 0.0f);
    EXPECT_GT(font.LineHeight(20), 20.0f);
    EXPECT_LT(font.LineHeight(20), 30.0f);
    EXPECT_TRUE(font.HasGlyph('A'));
    // The accented letter takes two bytes in UTF-8 and must add width to the text.
    EXPECT_GT(font.MeasureText("héllo", 20), font.MeasureText("hllo", 20));
}

TEST(UiFont, WrapsAtSpacesAndCutsLongWords) {
    const Font& font = DefaultFont();
    const std::string text = "one two three";
    std::vector<Font::Line> lines;
    // A maximum width of 0 means no limit, so the text stays on one line.
    font.BreakLines(text, 20, 0, lines);
    EXPECT_EQ(LineTexts(text, lines), (std::vector<std::string>{"one two three"}));

    lines.clear();
    const float oneTwo = font.MeasureText("one two", 20);
    // The extra unit keeps float rounding from pushing "one two" over the limit, yet is far too
    // little to let "three" join it.
    font.BreakLines(text, 20, oneTwo + 1, lines);
    EXPECT_EQ(LineTexts(text, lines), (std::vector<std::string>{"one two", "three"}));
    EXPECT_NEAR(lines[0].width, oneTwo, 1e-3f);

    lines.clear();
    // Wide enough for the longest word but not for two words together, so it breaks at both
    // spaces.
    font.BreakLines(text, 20, font.MeasureText("three", 20) + 0.5f, lines);
    EXPECT_EQ(LineTexts(text, lines), (std::vector<std::string>{"one", "two", "three"}));

    const std::string word = "abcdefghij";
    lines.clear();
    // There is no space to break at, so the word is cut where the next letter would overflow: ten
    // letters give 4 + 4 + 2.
    font.BreakLines(word, 20, font.MeasureText("abcd", 20) + 0.5f, lines);
    EXPECT_EQ(LineTexts(word, lines), (std::vector<std::string>{"abcd", "efgh", "ij"}));
    for (const auto& l : lines) EXPECT_LE(l.width, font.MeasureText("abcd", 20) + 0.5f);

    // Explicit breaks, and a width too narrow for even one letter still makes progress.
    const std::string broken = "a\n\nb";
    lines.clear();
    // Two newlines in a row keep the empty line between them, which is why three lines come back.
    font.BreakLines(broken, 20, 0, lines);
    EXPECT_EQ(LineTexts(broken, lines), (std::vector<std::string>{"a", "", "b"}));
    lines.clear();
    // A width of 1 is less than a letter needs at size 20. One letter is placed per line
    // regardless, since otherwise the breaking could never advance.
    font.BreakLines("xyz", 20, 1, lines);
    EXPECT_EQ(lines.size(), 3u);
}

TEST(UiFont, MissingOrBrokenFontFilesAreReportedNotFatal) {
    testsupport::LogCapture capture;
    EXPECT_EQ(Font::LoadFromFile("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(Font::LoadFromMemory({1, 2, 3, 4}, "junk"), nullptr);
    // One error per failed load: a file that does not exist and four bytes that are no font.
    EXPECT_EQ(capture.errors().size(), 2u);
}

TEST(UiFont, BoldLabelsUseTheBoldFaceOfTheDefaultFamily) {
    Text regular;
    Text bold;
    bold.fontStyle = engine::FontStyle::Bold;
    // An assertion that stops the test, because the font is dereferenced below.
    ASSERT_TRUE(bold.activeFont());
    EXPECT_NE(bold.activeFont(), regular.activeFont());
    EXPECT_EQ(bold.activeFont(), Font::DefaultBold().get());
    EXPECT_EQ(std::filesystem::path(bold.activeFont()->name).filename(), "DejaVuSans-Bold.ttf");
    EXPECT_GT(bold.activeFont()->MeasureText("Bold words", 40), regular.activeFont()->MeasureText("Bold words", 40));

    // A label with its own font keeps it, whatever the style.
    bold.font = Font::Default();
    // The style is still Bold here, yet the label gives the regular face, because an explicitly
    // set font comes before the style.
    EXPECT_EQ(bold.activeFont(), regular.activeFont());
}

TEST(UiFont, AMissingBoldFaceFallsBackToTheRegularOneWithOneWarning) {
    testsupport::LogCapture capture;
    // Its own folder: CTest runs the tests of this file in parallel processes.
    const std::filesystem::path dir = std::filesystem::path(SKYSTRIKE_BINARY_DIR) / "test_fonts" / "BoldFallback";
    // Leftovers of an interrupted run could include the bold file, and then the first load would
    // find it.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // This file is never created: only its folder matters for finding the bold face beside it.
    const std::filesystem::path regularFile = dir / "DejaVuSans.ttf";
    auto regular = Font::Default();
    // With no bold file in the folder, the font passed as the second argument is handed back.
    EXPECT_EQ(Font::LoadBoldBeside(regularFile, regular), regular);
    ASSERT_EQ(capture.warnings().size(), 1u);
    EXPECT_NE(capture.warnings()[0].find((dir / "DejaVuSans-Bold.ttf").string()), std::string::npos);
    EXPECT_TRUE(capture.errors().empty());

    // The same call must now succeed, which shows that the earlier miss was not remembered. The
    // warning count stays at 1.
    std::filesystem::copy_file(DefaultBoldFile(), dir / "DejaVuSans-Bold.ttf");
    auto bold = Font::LoadBoldBeside(regularFile, regular);
    ASSERT_TRUE(bold);
    EXPECT_NE(bold, regular);
    EXPECT_EQ(capture.warnings().size(), 1u);
    std::filesystem::remove_all(dir);
}

TEST(UiFont, RasterizesGlyphBitmaps) {
    const Font& font = DefaultFont();
    Font::GlyphBitmap a;
    ASSERT_TRUE(font.RasterizeGlyph('A', 32, a));
    EXPECT_GT(a.width, 10);
    EXPECT_GT(a.height, 15);
    EXPECT_LT(a.yOffset, 0);  // above the baseline
    // Counting pixels above half coverage shows that the bitmap holds real strokes and not just
    // plausible dimensions.
    int inked = 0;
    for (unsigned char p : a.pixels) inked += p > 128;
    EXPECT_GT(inked, 20);
    Font::GlyphBitmap space;
    // A blank glyph is a success with no pixels, so callers must not take an empty bitmap for a
    // failure.
    EXPECT_TRUE(font.RasterizeGlyph(' ', 32, space));
    EXPECT_TRUE(space.pixels.empty());
}

class UiTextTest : public UiTest {
protected:
    // The rect is centred on the canvas with its pivot in the middle, so glyph positions run from
    // minus half to plus half the size: {400, 200} spans x from -200 to 200 and y from -100 to
    // 100.
    Text& MakeText(const std::string& s, glm::vec2 size, int fontSize = 20) {
        engine::Canvas& canvas = MakeCanvas();
        RectTransform& rt = MakeRect(canvas.transform(), {0, 0}, size, "Label");
        Text& text = rt.gameObject().AddComponent<Text>();
        text.text = s;
        text.fontSize = fontSize;
        return text;
    }
};

TEST_F(UiTextTest, WrappingProducesMoreLinesAndATallerPreferredHeight) {
    Text& text = MakeText("The quick brown fox jumps over the lazy dog", {1000, 100});
    std::vector<Font::Line> lines;
    text.GetLines(lines);
    EXPECT_EQ(lines.size(), 1u);
    const float oneLine = text.preferredHeight();
    EXPECT_NEAR(oneLine, text.lineHeight(), 1e-3f);

    // Narrower than the sentence, so the same text now has to wrap.
    text.rectTransform()->SetSizeDelta({150, 100});
    text.GetLines(lines);
    EXPECT_GE(lines.size(), 3u);
    EXPECT_NEAR(text.preferredHeight(), static_cast<float>(lines.size()) * text.lineHeight(), 1e-3f);
    for (const auto& l : lines) EXPECT_LE(l.width, 150.0f);
    // The preferred width ignores the rect: it is the unwrapped width.
    EXPECT_NEAR(text.preferredWidth(), DefaultFont().MeasureText(text.text, 20), 1e-3f);

    text.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    // GetLines replaces what the vector held: the wrapped lines from before are still in it, and
    // the count must return to 1.
    text.GetLines(lines);
    EXPECT_EQ(lines.size(), 1u);
    // The spacing multiplies the height of a single line too, so one line at 2.0 is twice as tall
    // as before.
    text.lineSpacing = 2.0f;
    EXPECT_NEAR(text.preferredHeight(), 2.0f * oneLine, 1e-3f);
}

TEST_F(UiTextTest, GlyphsFollowTheAlignment) {
    Text& text = MakeText("Level 2", {400, 200});
    const float width = DefaultFont().MeasureText("Level 2", 20);
    struct Case {
        TextAnchor alignment;
        float expectedX;
    };
    // The rect is 400 wide, so its edges are at -200 and 200. Left alignment starts at the left
    // edge, centring starts half the text width before 0, and right alignment starts one text
    // width before the right edge.
    const Case cases[] = {{TextAnchor::UpperLeft, -200},
                          {TextAnchor::MiddleCenter, -width / 2},
                          {TextAnchor::LowerRight, 200 - width}};
    // Starts above any possible pen so that the first comparison holds.
    float previousY = 1e9f;
    for (const Case& c : cases) {
        text.alignment = c.alignment;
        std::vector<Text::GlyphPlacement> glyphs;
        text.BuildGlyphs(glyphs);
        ASSERT_EQ(glyphs.size(), 6u) << engine::ToString(c.alignment);  // the space is left out
        EXPECT_EQ(glyphs[0].codepoint, static_cast<uint32_t>('L'));
        EXPECT_NEAR(glyphs[0].pen.x, c.expectedX, 1e-3f) << engine::ToString(c.alignment);
        EXPECT_LT(glyphs[0].pen.y, previousY) << "upper, middle, lower go down";
        previousY = glyphs[0].pen.y;
        for (size_t i = 1; i < glyphs.size(); ++i) EXPECT_GT(glyphs[i].pen.x, glyphs[i - 1].pen.x);
    }
    // Upper: the first baseline is one ascent below the top.
    text.alignment = TextAnchor::UpperLeft;
    std::vector<Text::GlyphPlacement> glyphs;
    text.BuildGlyphs(glyphs);
    // The rect is 200 high around 0, so its top is at 100.
    EXPECT_NEAR(glyphs[0].pen.y, 100 - DefaultFont().Ascent(20), 1e-3f);
}

TEST_F(UiTextTest, TruncateDropsLinesThatDoNotFit) {
    Text& text = MakeText("a\nb\nc", {100, 1});
    // The height can be set only now, since the line height comes from the text itself. Room for
    // 2.5 lines holds two whole ones; the third would need 3.
    text.rectTransform()->SetSizeDelta({100, text.lineHeight() * 2.5f});
    std::vector<Text::GlyphPlacement> glyphs;
    text.BuildGlyphs(glyphs);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[1].codepoint, static_cast<uint32_t>('b'));
    text.verticalOverflow = engine::VerticalWrapMode::Overflow;
    // The vector is refilled and not appended to, or the count would be 5 and not 3.
    text.BuildGlyphs(glyphs);
    EXPECT_EQ(glyphs.size(), 3u);
}

}  // namespace
