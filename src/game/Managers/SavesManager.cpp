#include "game/Managers/SavesManager.h"

#include <optional>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Core/Debugger.h"
#include "game/Core/Signals.h"
#include "game/Managers/ProgressManager.h"
#include "ioc/Injector.h"

namespace game {

using Json = nlohmann::ordered_json;

namespace {

void LogSaves(std::string_view message) { Debugger::Log(message, LogsCategory::SavesManager); }

// None for anything that is not a JSON object (bad syntax, a bare value, an array).
std::optional<Json> ParseDocument(const std::string& text) {
    Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

// Never throws: text that is not valid UTF-8 is written with replacement characters.
std::string Text(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

void SavesManager::Inject(ioc::Injector& injector) {
    progressManager = &injector.Get<ProgressManager>();
    savesLoadedSignal = &injector.Get<SavesLoadedSignal>();
}

void SavesManager::Load() {
    engine::KeyValueStore& store = engine::Engine::Current().store();
    const bool hasKey = store.HasKey(kSaveKey);
    LogSaves(std::string("HasKey  ") + (hasKey ? "True" : "False"));

    bool loaded = false;
    if (hasKey) {
        LogSaves("Progress has been start loading");
        const std::string text = store.GetString(kSaveKey);
        LogSaves("Progress is Continue loading");
        if (auto document = ParseDocument(text)) {
            LogSaves("Progress has been loaded: " + Text(*document, -1));
            LogSaves(text);
            LogSaves(Text(*document, 2));
            auto it = document->find("progress");
            // A null member counts as absent.
            progressManager->InitFromJson(it == document->end() || it->is_null() ? nullptr : &*it);
            loaded = true;
        } else {
            // Keep the text for support and go on like a first launch; the next Save replaces it.
            store.SetString(kCorruptKey, text);
            store.Save();
            engine::Log::Error(fmt::format(
                "SavesManager: the stored \"{}\" is not a JSON object ({} characters); kept under \"{}\", starting "
                "from a new save",
                kSaveKey, text.size(), kCorruptKey));
        }
    }
    if (!loaded) {
        progressManager->BoosterCounts = progressManager->MakeStartAmounts();
        LogSaves("SaveData is empty, starting from the first session");
    }
    savesLoadedSignal->Dispatch();
}

void SavesManager::Save() {
    Json document = Json::object();
    document["progress"] = progressManager->ToJson();
    const std::string text = Text(document, -1);
    engine::KeyValueStore& store = engine::Engine::Current().store();
    store.SetString(kSaveKey, text);
    store.Save();
    LogSaves("Progress has been saved: " + text);
}

}  // namespace game
