// The save document: a stored "SaveData" text loaded the way the game loads it at start-up, in
// the real application context over the shipped configuration and an in-memory store. What was
// loaded is saved, and that save must load and save again to the very same text, without being
// put aside as corrupt.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Core/CommonOptions.h"
#include "game/Core/Config.h"
#include "game/Core/ConfigsLoader.h"
#include "game/Core/LoadedConfigs.h"
#include "game/Core/MainContext.h"
#include "game/Core/OptionsRoot.h"
#include "game/Managers/SavesManager.h"
#include "game/Utils/CoroutineExecutor.h"
#include "ioc/InjectionBinder.h"

namespace {

// The application context without its start: the load is the one step this target runs.
class UnstartedMainContext final : public game::MainContext {
public:
    explicit UnstartedMainContext(game::OptionsRoot* options) : game::MainContext(nullptr, false, options) {}

protected:
    void Launch() override {}
};

std::shared_ptr<const game::LoadedConfigs> shipped;

// Loads what the store holds and returns the document the next save writes.
std::string LoadAndSave(engine::Engine& e, const std::string& stored) {
    auto& root = engine::GameObject::Create("OptionsRoot");
    auto& options = root.AddComponent<game::OptionsRoot>();
    engine::GameObject::Create("Config", &root.transform()).AddComponent<game::Config>().SetConfigs(shipped);
    engine::GameObject::Create("CommonOptions", &root.transform()).AddComponent<game::CommonOptions>();
    options.CollectOptions();
    engine::GameObject::Create("CoroutineExecutor").AddComponent<game::CoroutineExecutor>();
    e.store().DeleteAll();
    e.store().SetString(game::SavesManager::kSaveKey, stored);
    std::string saved;
    {
        UnstartedMainContext context(&options);
        context.Start();
        auto& saves = context.injectionBinder().Get<game::SavesManager>();
        saves.Load();
        saves.Save();
        saved = e.store().GetString(game::SavesManager::kSaveKey);
    }
    game::Config::Instance = nullptr;
    return saved;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Session::Get();
    shipped = game::ConfigsLoader::LoadAll();
    if (!shipped) __builtin_trap();  // the shipped configuration must read
    fuzz::Session::Get().Keep();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each load starts from nothing, as a start-up does: the first context's objects are gone
    // before the second one reads what the first saved.
    std::string first;
    {
        fuzz::Input input;
        first = LoadAndSave(input.engine(), std::string(fuzz::Text(data, size)));
    }
    fuzz::Input input;
    const std::string second = LoadAndSave(input.engine(), first);
    if (second != first) __builtin_trap();  // a save must load back as itself
    if (input.engine().store().HasKey(game::SavesManager::kCorruptKey)) __builtin_trap();  // nor be put aside
    return 0;
}
