/*
 * Checks how asset paths are turned into files below the asset root. The fixture builds a small
 * root in the temporary folder, with templates, a material, a level, a text file and a texture.
 * One table lists spellings that must lead to a given file, another lists paths that must be
 * refused with a reason. Locate reports the file or the error, while Load gives the asset or null,
 * and the tests hold the two against each other and against the log.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

// An asset root with one file of each kind the spellings below lead to.
class ResourcePathTest : public testsupport::EngineTest {
protected:
    // All of this runs in the constructor, so the root is complete before a test body starts; the
    // destructor is its counterpart.
    ResourcePathTest() {
        // A parameterised test is named "Test/Case": keep it one folder so nothing is left behind.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        // The test's name keeps the folders apart when several tests run at once.
        root_ = fs::temp_directory_path() / ("skystrike_paths_" + name);
        fs::remove_all(root_);
        Write("prefabs/Levels/Level3.json", "{}");
        Write("prefabs/Enemies/Basic.json", R"({"layer": "Enemy"})");
        Write("materials/Ground/Meadow.json", R"({"shader": "Lit", "color": [0, 1, 0, 1]})");
        Write("levels/Level_01.json", R"({"objects": []})");
        Write("notes/readme.txt", "plain text");
        fs::create_directories(root_ / "textures/Goals");
        // A real image is copied instead of writing text, because loading the texture and its
        // sprite needs a file that decodes.
        fs::copy_file(fs::path(SKYSTRIKE_SOURCE_ASSETS) / "textures/Goals/PartRed.png", root_ / "textures/Goals/PartRed.png");
        engine().resources().SetRoot(root_);
    }
    ~ResourcePathTest() override { fs::remove_all(root_); }
    // Creates the parent folders first, as opening a file in a missing folder would fail without a
    // sound.
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << text;
    }
    fs::path root_;
};

// One way to write a path and the file it must reach. Several rows may share a file; that is the
// point of the table.
struct Spelling {
    const char* name;  // the test's name
    const char* path;
    const char* file;  // relative to the root
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter. Without
// it the struct would appear as raw bytes.
void PrintTo(const Spelling& c, std::ostream* os) {
    *os << c.name;
}

class ResourcePathSpelling : public ResourcePathTest, public ::testing::WithParamInterface<Spelling> {};

TEST_P(ResourcePathSpelling, LeadsToTheFile) {
    const Spelling& c = GetParam();
    const engine::ResourceLocation where = engine::Resources::Locate(c.path);
    // Stops here on a failed lookup, with the resolver's own explanation, as the checks below need
    // a file.
    ASSERT_TRUE(where.found()) << where.error;
    // The generic form uses forward slashes on every platform, so it can be compared with the
    // table as written.
    EXPECT_EQ(where.file.lexically_relative(root_).generic_string(), c.file);
    EXPECT_TRUE(engine::Resources::Load(c.path));
    // An unusual but accepted spelling must not leave a warning behind.
    EXPECT_TRUE(log().errors().empty() && log().warnings().empty());
}

// In these rows letter case differs in the leading folder and the extension, while the names
// between match the disk exactly. A bare "Enemies/Basic" is found under prefabs, and
// "sprites/Goals/PartRed" leads to the texture's file.
INSTANTIATE_TEST_SUITE_P(
    Rule, ResourcePathSpelling,
    ::testing::Values(
        Spelling{"TemplateFolderAsTheSpecWritesIt", "Prefabs/Levels/Level3", "prefabs/Levels/Level3.json"},
        Spelling{"TemplateFolderInLowerCase", "prefabs/Levels/Level3", "prefabs/Levels/Level3.json"},
        Spelling{"TemplateWithItsExtension", "PREFABS/Levels/Level3.json", "prefabs/Levels/Level3.json"},
        Spelling{"TemplateByBarePath", "Enemies/Basic", "prefabs/Enemies/Basic.json"},
        Spelling{"MaterialFolderCapitalised", "Materials/Ground/Meadow", "materials/Ground/Meadow.json"},
        Spelling{"MaterialWithUpperCaseExtension", "materials/Ground/Meadow.JSON",
                 "materials/Ground/Meadow.json"},
        Spelling{"LevelDescription", "levels/Level_01", "levels/Level_01.json"},
        Spelling{"PlainTextAtItsExactPath", "notes/readme.txt", "notes/readme.txt"},
        Spelling{"PlainTextWithoutExtension", "notes/readme", "notes/readme.txt"},
        Spelling{"Texture", "Textures/Goals/PartRed", "textures/Goals/PartRed.png"},
        Spelling{"SpriteOverItsTexture", "sprites/Goals/PartRed", "textures/Goals/PartRed.png"}),
    [](const ::testing::TestParamInfo<Spelling>& c) { return std::string(c.param.name); });

TEST_F(ResourcePathTest, SpellingsOfOnePathShareOneAsset) {
    // Loaded first, so this spelling becomes the asset's name; changing the order of the loads
    // changes the last check.
    auto bare = engine::Resources::Load<engine::Prefab>("Enemies/Basic");
    ASSERT_TRUE(bare);
    // Equal pointers: one shared template, not a second one parsed from the same file.
    EXPECT_EQ(engine::Resources::Load<engine::Prefab>("Prefabs/Enemies/Basic"), bare);
    EXPECT_EQ(engine::Resources::Load<engine::Prefab>("prefabs/Enemies/Basic.json"), bare);
    EXPECT_EQ(bare->name, "Enemies/Basic") << "named after the first spelling";
}

TEST_F(ResourcePathTest, UnknownPathIsNullWithoutLogAndLocateSaysWhereItLooked) {
    EXPECT_EQ(engine::Resources::Load("Materials/Ground/Nope"), nullptr);
    EXPECT_TRUE(log().lines().empty()) << "a missing asset is the caller's to report";
    const engine::ResourceLocation where = engine::Resources::Locate("Materials/Ground/Nope");
    EXPECT_FALSE(where.found());
    // A search from the back limited to position 0 returns 0 only when the text begins with this
    // prefix.
    EXPECT_EQ(where.error.rfind("no asset at \"Materials/Ground/Nope\" under " + root_.generic_string(), 0),
              0u)
        << where.error;
    // The message shows the path after normalising: "Materials" has become "materials" and ".json"
    // was added.
    EXPECT_NE(where.error.find("looked for materials/Ground/Nope.json"), std::string::npos) << where.error;
}

// A path that must not be followed, with the part of the error that explains why.
struct Refused {
    const char* name;  // the test's name
    const char* path;
    const char* reason;
};
void PrintTo(const Refused& c, std::ostream* os) {
    *os << c.name;
}

class ResourcePathRefused : public ResourcePathTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(ResourcePathRefused, GivesNothingAndSaysWhy) {
    const Refused& c = GetParam();
    // A file that the escaping spellings would reach, were they followed.
    std::ofstream(root_.parent_path() / "x.json") << "{}";
    // Both ways of loading must turn the path down: as an asset and as plain text.
    EXPECT_EQ(engine::Resources::Load(c.path), nullptr);
    EXPECT_FALSE(engine::Resources::LoadText(c.path).has_value());
    const engine::ResourceLocation where = engine::Resources::Locate(c.path);
    EXPECT_FALSE(where.found());
    EXPECT_NE(where.error.find(c.reason), std::string::npos) << where.error;
    // Three calls have named this path by now, yet the log holds a single warning, with the same
    // text that Locate returns.
    ASSERT_EQ(log().warnings().size(), 1u);
    EXPECT_EQ(log().warnings()[0], "Resources: " + where.error);
    // This file lies beside the root, so the fixture's destructor wouldn't remove it.
    fs::remove(root_.parent_path() / "x.json");
}

// The second row goes one folder down and two up, which ends outside the root although it starts
// inside. The rows with an empty or "." segment would name an existing template if they were
// tidied up, and are refused all the same.
INSTANTIATE_TEST_SUITE_P(
    Rule, ResourcePathRefused,
    ::testing::Values(Refused{"ParentFolder", "../x", "refused: it leaves the asset root"},
                      Refused{"ParentFolderInside", "prefabs/../../x", "refused: it leaves the asset root"},
                      Refused{"Absolute", "/etc/passwd", "refused: it must be relative to the asset root"},
                      Refused{"EmptySegment", "prefabs//Enemies/Basic", "refused: empty or \".\" segment"},
                      Refused{"DotSegment", "./prefabs/Enemies/Basic", "refused: empty or \".\" segment"},
                      Refused{"Backslash", "..\\x", "refused: it holds a NUL or a backslash"}),
    [](const ::testing::TestParamInfo<Refused>& c) { return std::string(c.param.name); });

}  // namespace
