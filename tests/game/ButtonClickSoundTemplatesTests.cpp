// Every button the player can press clicks: each Button of every shipped template has a
// ButtonClickSound on the same object.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// One Walk is passed by reference through the whole recursion and over all files, so its totals
// add up. `buttons` counts those with the sound too, which lets the failure text say how many of
// how many.
struct Walk {
    int buttons = 0;
    std::vector<std::string> silent;  // "file: object path" of buttons without the sound
};

// An entry with no "type" reads as "" and matches nothing. Entries that are not objects are
// skipped first, since value() throws on them.
bool HasComponent(const nlohmann::json& components, const char* type) {
    for (const auto& c : components) {
        if (c.is_object() && c.value("type", "") == type) return true;
    }
    return false;
}

void WalkNode(const nlohmann::json& node, const std::string& where, Walk& walk) {
    if (!node.is_object()) return;
    // The path grows by one name per level, giving "Test.json:/Panel/Row/Close". An object with no
    // name shows as "?".
    const std::string path = where + "/" + node.value("name", "?");
    if (auto it = node.find("components"); it != node.end() && it->is_array() && HasComponent(*it, "Button")) {
        ++walk.buttons;
        if (!HasComponent(*it, "ButtonClickSound")) walk.silent.push_back(path);
    }
    // Children are visited even when the node has no components of its own, as with "Row" in the
    // second test.
    if (auto it = node.find("children"); it != node.end() && it->is_array()) {
        for (const auto& child : *it) WalkNode(child, path, walk);
    }
}

TEST(ButtonClickSoundTemplates, EveryButtonOfEveryTemplateHasAClickSoundBesideIt) {
    const fs::path root = fs::path(SKYSTRIKE_SOURCE_ASSETS) / "prefabs";
    Walk walk;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const auto doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
        ASSERT_FALSE(doc.is_discarded()) << entry.path() << " is not JSON";
        ++files;
        WalkNode(doc, fs::relative(entry.path(), root).string() + ":", walk);
    }
    // With no files read there would be no silent buttons either, and the test would pass having
    // checked nothing.
    ASSERT_GT(files, 0);
    // Every panel has buttons; finding none would mean the walk reads the wrong thing.
    EXPECT_GE(walk.buttons, 30);
    std::string list;
    for (const auto& s : walk.silent) list += "\n  " + s;
    EXPECT_TRUE(walk.silent.empty()) << walk.silent.size() << " of " << walk.buttons
                                     << " buttons have no ButtonClickSound:" << list;
}

// Tests the walk itself: of two buttons, the nested one lacks the sound and must be reported by
// its full path.
TEST(ButtonClickSoundTemplates, TheWalkFindsAButtonWithoutTheSound) {
    const auto panel = nlohmann::json::parse(R"({"name": "Panel", "components": [], "children": [
        {"name": "Ok", "components": [{"type": "Button"}, {"type": "ButtonClickSound"}]},
        {"name": "Row", "children": [{"name": "Close", "components": [{"type": "Image"}, {"type": "Button"}]}]}
    ]})");
    Walk walk;
    WalkNode(panel, "Test.json:", walk);
    EXPECT_EQ(walk.buttons, 2);
    EXPECT_EQ(walk.silent, std::vector<std::string>{"Test.json:/Panel/Row/Close"});
}

}  // namespace
