// Object templates (assets/prefabs/**.json): read with every component the game registers, then
// built into a scene as the level builder and the pools build them, and destroyed as a scene
// unload destroys them. A template is read completely or refused: a refusal must leave nothing built.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonPrefab.h"
#include "engine/core/Prefab.h"
#include "game/Scenes/RegisterScenes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::RegisterApart(&game::RegisterScenes);
    fuzz::Session::Get().Keep();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input;
    auto prefab = engine::JsonPrefab::Parse(fuzz::Text(data, size), "assets/prefabs/Fuzz.json", "Fuzz");
    if (!prefab) return 0;
    engine::GameObject& root = engine::Instantiate(*prefab);
    // A template may name its root anything, "" included; one that never spells a name key
    // (no "name", no escapes that could make one) gets the default.
    const std::string_view text = fuzz::Text(data, size);
    if (text.find("name") == std::string_view::npos && text.find("\\u") == std::string_view::npos &&
        root.name != "Fuzz")
        __builtin_trap();
    input.engine().Tick(1.0f / 60.0f);
    return 0;
}
