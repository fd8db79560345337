// `skystrike preview`: a top-down picture of a built level for designers, and its exit codes.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/Dispatch.h"
#include "app/Options.h"
#include "app/Preview.h"
#include "engine/render/StbImage.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

// The process id keeps test processes that run side by side from sharing a file; the name keeps
// files apart within one process.
fs::path TempFile(const std::string& name) {
    return fs::temp_directory_path() / ("skystrike_preview_" + std::to_string(::getpid()) + "_" + name);
}

// The exit code starts at -1, so an outcome that was not filled in cannot pass for success.
struct Outcome {
    int exitCode = -1;
    std::string err;
};

// Parses the arguments and calls the preview command directly, without Dispatch. Both output
// streams are captured, but only stderr is kept, for checks and failure messages. Each capture
// must be ended by its GetCaptured call before another can start.
Outcome Preview(const std::vector<std::string>& args) {
    app::ParseResult parsed = app::ParseOptions(args);
    EXPECT_EQ(parsed.error, "");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Outcome o;
    o.exitCode = app::RunPreviewCommand(parsed.options);
    testing::internal::GetCapturedStdout();
    o.err = testing::internal::GetCapturedStderr();
    return o;
}

// Renders a level to a file, decodes it and deletes the file. Exit code 3 gives a default image,
// with no pixels and no error, which callers read as a missing GL context and skip. A decoding
// failure is told apart by its error text.
engine::DecodedImage Render(int level, const fs::path& png) {
    // A picture left by an earlier run must not be mistaken for this one's output.
    fs::remove(png);
    const Outcome o = Preview({"preview", "--level", std::to_string(level), "--out", png.string()});
    if (o.exitCode == 3) return {};
    EXPECT_EQ(o.exitCode, 0) << o.err;
    std::ifstream in(png, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::DecodedImage image = engine::DecodeImageRgba(bytes);
    fs::remove(png);
    return image;
}

TEST(Preview, ALevelPictureHasTheLongSideAndShowsMoreThanTheGround) {
    const engine::DecodedImage first = Render(1, TempFile("level1.png"));
    if (first.rgba.empty() && first.error.empty()) GTEST_SKIP() << "no GL context";
    ASSERT_EQ(first.error, "");
    // The longer side is fixed at 1024 pixels and the other follows the level's shape, so the test
    // does not assume which side is longer.
    EXPECT_EQ(std::max(first.width, first.height), 1024);
    EXPECT_GT(std::min(first.width, first.height), 100);
    // Four bytes a pixel with no padding between rows; the loop below relies on this.
    ASSERT_EQ(first.rgba.size(), static_cast<size_t>(first.width) * static_cast<size_t>(first.height) * 4);
    std::set<uint32_t> colours;
    // Written as i + 3 < size so that an empty buffer cannot wrap the unsigned subtraction.
    for (size_t i = 0; i + 3 < first.rgba.size(); i += 4) {
        // Packs red, green and blue into one number and ignores alpha: 1, 2, 3 becomes 0x010203.
        colours.insert((uint32_t{first.rgba[i]} << 16) | (uint32_t{first.rgba[i + 1]} << 8) | first.rgba[i + 2]);
    }
    // Ground, shadows, roofs of several colours, units and decor: far more than a flat fill.
    EXPECT_GT(colours.size(), 50u);

    const engine::DecodedImage second = Render(2, TempFile("level2.png"));
    ASSERT_EQ(second.error, "");
    const bool sameSize = first.width == second.width && first.height == second.height;
    // Levels may differ in size or in pixels; either is enough.
    EXPECT_TRUE(!sameSize || first.rgba != second.rgba) << "levels 1 and 2 give the same picture";
}

TEST(Preview, TheSameSeedGivesTheSamePicture) {
    const engine::DecodedImage a = Render(1, TempFile("a.png"));
    if (a.rgba.empty() && a.error.empty()) GTEST_SKIP() << "no GL context";
    const engine::DecodedImage b = Render(1, TempFile("b.png"));
    ASSERT_EQ(a.error, "");
    // Comparing inside EXPECT_TRUE keeps the pixel data out of a failure message.
    EXPECT_TRUE(a.rgba == b.rgba);
}

TEST(Preview, ALevelOutsideTheCatalogueIsRefusedWithExitCode2) {
    const fs::path png = TempFile("none.png");
    fs::remove(png);
    // 999 is a well-formed level number, so the parser accepts it and the command itself has to
    // refuse it, before any file is written.
    const Outcome o = Preview({"preview", "--level", "999", "--out", png.string()});
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_NE(o.err.find("there is no level 999"), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(png));
}

// Bad usage is refused by the parser; main turns the error into exit code 2.
struct UsageCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::vector<std::string> args;
    std::string error;
};

class PreviewUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(PreviewUsage, IsRefusedWithItsReason) {
    const app::ParseResult parsed = app::ParseOptions(GetParam().args);
    EXPECT_EQ(parsed.error, GetParam().error);
}

// The tests are listed as Preview/PreviewUsage.IsRefusedWithItsReason/MissingOut and so on. --size
// is a valid option of the game but is unknown to preview, which has its own set.
INSTANTIATE_TEST_SUITE_P(
    Preview, PreviewUsage,
    testing::Values(UsageCase{"MissingOut", {"preview", "--level", "1"}, "preview: missing --out FILE"},
                    UsageCase{"MissingLevel", {"preview", "--out", "x.png"}, "preview: missing --level N"},
                    UsageCase{"LevelZero",
                              {"preview", "--level", "0", "--out", "x.png"},
                              "preview: --level needs a level number, 1 for the first"},
                    UsageCase{"LevelNotANumber",
                              {"preview", "--level", "two", "--out", "x.png"},
                              "preview: --level needs a level number, 1 for the first"},
                    UsageCase{"OutWithoutValue", {"preview", "--level", "1", "--out"}, "preview: --out needs a value"},
                    UsageCase{"UnknownOption",
                              {"preview", "--level", "1", "--out", "x.png", "--size", "9x9"},
                              "preview: unknown option '--size'"}),
    [](const testing::TestParamInfo<UsageCase>& param) { return param.param.name; });

// Help is accepted without --level and --out, which are otherwise required.
TEST(PreviewUsage, HelpIsAskedForAndDocumentsTheExitCodes) {
    const app::ParseResult parsed = app::ParseOptions({"preview", "--help"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.help);
    const std::string usage = app::UsageText();
    EXPECT_NE(usage.find("skystrike preview --level N --out FILE"), std::string::npos);
    // The line break is part of the expected text, so wrapping the usage differently fails this
    // check.
    EXPECT_NE(usage.find("2 bad usage or\nno such level"), std::string::npos);
}

}  // namespace

namespace {

// The executable's own exit codes, through the same dispatch as main().
TEST(PreviewExitCodes, BadUsageAndAnUnknownLevelGive2) {
    const std::string png = TempFile("exit.png").string();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    // The first two rows are stopped by the parser. Level 31 is a well-formed number and has to be
    // refused by the catalogue, yet both routes must end in the same code.
    const Case cases[] = {
        {{"preview", "--level", "1"}, 2},
        {{"preview", "--level", "-3", "--out", png}, 2},
        {{"preview", "--level", "31", "--out", png}, 2},
        {{"preview", "--help"}, 0},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = app::Dispatch(c.args);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        // args[1] is valid because each row has at least two arguments.
        EXPECT_EQ(code, c.exitCode) << c.args[1] << " " << c.args.back();
    }
    // The rows with --out share this path, so one check at the end covers them.
    EXPECT_FALSE(fs::exists(png));
}

}  // namespace
