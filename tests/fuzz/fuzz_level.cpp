// Level descriptions: the reader the level builder uses, then the validator's checks of the
// description against the shipped catalogue, templates and palette (what `skystrike validate`
// and the builder's own checks run before a level is played). The first byte picks the
// catalogue entry, so the checks run against each world.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "FuzzSupport.h"
#include "game/Levels/LevelValidator.h"
#include "game/Views/World/LevelDescription.h"

namespace {

std::unique_ptr<game::LevelValidator> validator;
std::vector<game::LevelValidator::ShippedLevel> levels;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    std::string error;
    validator = game::LevelValidator::Load(fuzz::AssetsRoot(), error);
    if (!validator) __builtin_trap();  // the shipped content must load
    levels = validator->ShippedLevels();
    if (levels.empty()) __builtin_trap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t pick = data[0] % levels.size();
    const std::string text(fuzz::Text(data + 1, size - 1));
    const std::string assetPath = "levels/" + levels[pick].file.stem().string();

    auto read = game::LevelDescription::Read(text, assetPath);
    if (auto* error = std::get_if<std::string>(&read)) {
        if (error->rfind(assetPath, 0) != 0) __builtin_trap();  // errors name the source
    } else {
        (void)std::get<game::LevelDescription>(read).ReservedColorLimits();
    }
    const auto problems = validator->ValidateText(text, levels[pick].shownAs, assetPath);
    // A description the reader refuses is never clean.
    if (std::holds_alternative<std::string>(read) && problems.empty()) __builtin_trap();
    return 0;
}
