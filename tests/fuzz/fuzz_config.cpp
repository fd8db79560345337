// The configuration assets, one target for all eight: the first byte picks the record, the rest
// is the file's text. Each goes the way the start-up loader reads it: limits, an object at the
// top, the record's own Read (which looks up the sprites and sounds it names in an engine over
// the shipped assets), and a record from a reader with problems thrown away.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "game/Configs/BalanceConfig.h"
#include "game/Configs/BoosterConfig.h"
#include "game/Configs/ConfigReader.h"
#include "game/Configs/GoalsSpritesConfig.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Configs/LogsCategorySettings.h"
#include "game/Configs/PanelsConfig.h"
#include "game/Configs/PrefabsConfig.h"
#include "game/Configs/SoundsConfig.h"

namespace {

template <class T>
void ReadConfig(const std::string& text, const std::string& file) {
    std::string error;
    auto json = game::ParseConfigText(text, file, error);
    if (!json) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return;
    }
    game::ConfigReader reader(*json, file);
    if (!reader.ExpectObject()) return;
    auto record = std::make_shared<T>();
    T::Read(reader, *record);
    if (!reader.ok() && reader.error().rfind(file, 0) != 0) __builtin_trap();  // errors name the file
}

using Reader = void (*)(const std::string&, const std::string&);
struct Kind {
    const char* file;
    Reader read;
};
// The order is the corpus's first byte (tools/gen_fuzz_corpus.py writes it the same way).
constexpr std::array<Kind, 8> kKinds{{
    {"assets/config/LevelsConfig.json", &ReadConfig<game::LevelsConfig>},
    {"assets/config/BalanceConfig.json", &ReadConfig<game::BalanceConfig>},
    {"assets/config/BoosterConfig.json", &ReadConfig<game::BoosterConfig>},
    {"assets/config/PanelsConfig.json", &ReadConfig<game::PanelsConfig>},
    {"assets/config/SoundsConfig.json", &ReadConfig<game::SoundsConfig>},
    {"assets/config/PrefabsConfig.json", &ReadConfig<game::PrefabsConfig>},
    {"assets/config/GoalsSpritesConfig.json", &ReadConfig<game::GoalsSpritesConfig>},
    {"assets/config/LogsCategorySettings.json", &ReadConfig<game::LogsCategorySettings>},
}};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Session::Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Kind& kind = kKinds[data[0] % kKinds.size()];
    // The readers look up the sprites and sounds they name, as at start-up.
    fuzz::Input input;
    kind.read(std::string(fuzz::Text(data + 1, size - 1)), kind.file);
    return 0;
}
