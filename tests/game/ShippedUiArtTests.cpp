/*
 * Checks the UI pictures in the source assets against one table of path, size and whether the
 * picture is a nine-sliced frame. One parameterised test loads the picture and compares its size;
 * another reads the border from a frame's sidecar and makes sure an icon has none. The last test
 * scans the folder for files the table does not account for, so table and folder are compared in
 * both directions.
 */
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"
#include "support/EngineTest.h"

namespace {

using engine::Json;

// The UI art that the HUD and the panels name, with the size it is drawn at.
struct UiPicture {
    // Written without an extension: the load uses it as it is, and the file checks add .png or
    // .sprite.json.
    const char* path;  // under textures/UI/
    int size;          // width and height in pixels
    bool nineSliced;   // a frame, with a <name>.sprite.json beside it
};

void PrintTo(const UiPicture& c, std::ostream* os) {
    *os << c.path;
}

// The source for all three tests, so a new picture needs one row here.
const std::vector<UiPicture>& Pictures() {
    static const std::vector<UiPicture> table = {
        {"Icons/Coin", 128, false},          {"Icons/Heart", 128, false},
        {"Icons/Star", 128, false},          {"Icons/Lock", 128, false},
        {"Icons/Video", 128, false},         {"Icons/Pause", 128, false},
        {"Icons/Clock", 128, false},         {"Icons/Bomb", 128, false},
        {"Icons/Check", 128, false},         {"Icons/LevelUpBurst", 256, false},
        {"Icons/Gear", 128, false},          {"Icons/Hand", 128, false},
        {"Icons/BubbleTail", 64, false},
        {"Frames/WindowGreen", 192, true},   {"Frames/WindowRed", 192, true},
        {"Frames/WindowGrey", 192, true},    {"Frames/ButtonGreen", 128, true},
        {"Frames/ButtonRed", 128, true},     {"Frames/ButtonGrey", 128, true},
        {"Frames/Bar", 64, true},            {"Frames/Bubble", 128, true},
    };
    return table;
}

// The folder on disk, for checks that go through the file system; loading uses the path relative
// to the resource root instead.
std::string UiFolder() {
    return std::string(SKYSTRIKE_SOURCE_ASSETS) + "/textures/UI";
}

class ShippedUiArtTest : public testsupport::EngineTest {
protected:
    ShippedUiArtTest() { engine().resources().SetRoot(SKYSTRIKE_SOURCE_ASSETS); }
};

class ShippedUiArt : public ShippedUiArtTest, public ::testing::WithParamInterface<UiPicture> {};

TEST_P(ShippedUiArt, LoadsAsATextureOfItsSize) {
    const UiPicture& c = GetParam();
    const std::string path = std::string("textures/UI/") + c.path;
    // The cast gives null both for a picture that is missing and for an asset of another type, so
    // one assertion covers the two.
    auto texture = std::dynamic_pointer_cast<engine::Texture2D>(engine::Resources::Load(path));
    ASSERT_TRUE(texture) << path << ": " << engine::Resources::Locate(path).error;
    EXPECT_EQ(texture->width(), c.size);
    EXPECT_EQ(texture->height(), c.size);
    for (const std::string& error : log().errors()) ADD_FAILURE() << error;
}

// A frame's border is its corner: the four slices along the edges must leave a middle to stretch.
TEST_P(ShippedUiArt, AFrameHasABorderThatLeavesAMiddle) {
    const UiPicture& c = GetParam();
    const std::string file = UiFolder() + "/" + c.path + ".sprite.json";
    // A picture drawn whole has no border to read, so its case ends after making sure that no
    // sidecar exists.
    if (!c.nineSliced) {
        EXPECT_FALSE(std::filesystem::exists(file)) << "an icon is drawn whole, not sliced";
        return;
    }
    Json doc;
    std::string error;
    ASSERT_TRUE(engine::ReadJsonFile(file, c.path, engine::JsonLimits::Asset(), doc, error)) << error;
    ASSERT_TRUE(doc.is_object() && doc.contains("border") && doc["border"].is_array()) << doc.dump();
    const Json& border = doc["border"];
    ASSERT_EQ(border.size(), 4u) << "[left, bottom, right, top]";
    std::vector<int> sides;
    for (const Json& side : border) {
        // Checked before the conversion, because get<int> would quietly cut a fraction off.
        ASSERT_TRUE(side.is_number_integer()) << border.dump();
        sides.push_back(side.get<int>());
        EXPECT_GT(sides.back(), 0);
    }
    // Indices 0 and 2 are left and right, 1 and 3 bottom and top. For a 192-pixel frame, borders
    // of 95 and 95 leave two pixels and pass, while 96 and 96 leave none and fail.
    EXPECT_LT(sides[0] + sides[2], c.size) << "left and right leave no middle";
    EXPECT_LT(sides[1] + sides[3], c.size) << "bottom and top leave no middle";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedUiArt, ::testing::ValuesIn(Pictures()),
                         [](const ::testing::TestParamInfo<UiPicture>& c) {
                             std::string name = c.param.path;
                             // A test name cannot hold a slash, so Icons/Coin becomes Icons_Coin.
                             // Each path in the table needs a slash: without one, find returns
                             // npos and replace throws.
                             name.replace(name.find('/'), 1, "_");
                             return name;
                         });

// A picture dropped in the folder without a line in the table goes unchecked, and so does a
// sidecar left behind by a frame that was renamed.
TEST_F(ShippedUiArtTest, EveryFileOfTheFolderIsInTheTable) {
    std::set<std::string> known;
    for (const UiPicture& c : Pictures()) {
        known.insert(std::string(c.path) + ".png");
        // Sidecars are known for frames alone, so one beside an icon is reported here too.
        if (c.nineSliced) known.insert(std::string(c.path) + ".sprite.json");
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(UiFolder())) {
        if (!entry.is_regular_file()) continue;
        // The generic form uses forward slashes on any platform, which the table's paths need in
        // order to match.
        const std::string relative = std::filesystem::relative(entry.path(), UiFolder()).generic_string();
        EXPECT_TRUE(known.count(relative)) << relative << " is not checked";
    }
}

}  // namespace
