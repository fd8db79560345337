#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game {

// Checks level description files against the shipped content: the level catalogue (the world a
// level belongs to and its goals), the object templates, the palette and the goal icons. Every
// problem is one line "FILE: /json/path: what is wrong"; goal problems name the catalogue file and
// the goal's path.
//
// "Can meet" means under every random draw the game makes while building: any template of a
// sub-type, any order of colouring.
class LevelValidator {
public:
    // Most parts a level may hold under any draw: the frame budget of a full level on the phones
    // the game aims at.
    static constexpr int kMaxParts = 3000;

    // Reads config/LevelsConfig.json, config/PrefabsConfig.json, config/BalanceConfig.json,
    // config/GoalsSpritesConfig.json, the HUD's goal marker (through prefabs/UI/Panels/GamePanel.json,
    // when there is one) and every template they name under `assetsRoot`. Null, with `error`, when a config cannot be
    // read; a template that cannot be read is a problem of the levels that use it, not an error.
    static std::unique_ptr<LevelValidator> Load(const std::filesystem::path& assetsRoot, std::string& error);
    ~LevelValidator();
    LevelValidator(const LevelValidator&) = delete;
    LevelValidator& operator=(const LevelValidator&) = delete;

    // The shipped levels: (file, the name lines give it, "assets/levels/Level_01.json"), in
    // catalogue order.
    struct ShippedLevel {
        std::filesystem::path file;
        std::string shownAs;
    };
    std::vector<ShippedLevel> ShippedLevels() const;

    // Problems of one level description file, named `shownAs` in the lines. The catalogue entry
    // is found by the file's asset path (".../levels/Level_01.json" is "levels/Level_01"). False
    // when the file cannot be read (then `problems` holds the reason).
    bool ValidateFile(const std::filesystem::path& file, const std::string& shownAs,
                      std::vector<std::string>& problems) const;
    // Same for a text in hand; `assetPath` ("levels/Level_01") picks the catalogue entry.
    std::vector<std::string> ValidateText(const std::string& text, const std::string& shownAs,
                                          const std::string& assetPath) const;

    // Problems of the catalogue's own references: a level whose description file is missing.
    std::vector<std::string> ValidateCatalogue() const;
    // Problems of the configuration itself, each once: a palette colour without a goal icon, or
    // for which the flying goal marker shows no picture or another picture than the goal's icon.
    std::vector<std::string> ValidateConfiguration() const;

private:
    struct Content;
    explicit LevelValidator(std::unique_ptr<Content> content);
    std::unique_ptr<Content> content_;
};

}  // namespace game
