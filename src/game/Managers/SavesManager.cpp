/*
 * Loads and saves the player's progress as one JSON document in the key-value store. Loading
 * parses the stored text, hands its "progress" member to ProgressManager and then signals that the
 * fields are ready; saving asks ProgressManager for the same object and writes it back. Text that
 * cannot be used in full is copied to a second key, because the next save overwrites the original.
 * Inject must come before Load and Save, which use the injected pointers directly.
 */
#include "game/Managers/SavesManager.h"

#include <optional>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Core/Debugger.h"
#include "game/Core/Signals.h"
#include "game/Managers/ProgressManager.h"
#include "ioc/Injector.h"

namespace game {

using engine::Json;

namespace {

void LogSaves(std::string_view message) { Debugger::Log(message, LogsCategory::SavesManager); }

// Each of the load's three log lines is written whole up to this size, then cut with a note.
constexpr size_t kLogBytes = 4096;

// Never throws: text that is not valid UTF-8 is written with replacement characters.
std::string Text(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Keeps the stored text for support; the next Save replaces "SaveData" itself.
void KeepAside(engine::KeyValueStore& store, const std::string& text) {
    // A later bad text replaces the one kept earlier, so this key holds only the latest. Flushing
    // here stores the copy before a later save can overwrite the original.
    store.SetString(SavesManager::kCorruptKey, text);
    store.Save();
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
        Json document;
        std::string why;
        // The branch below tests only why, so a refusal has to leave text there. Text such as
        // [1,2] parses without error, and this condition then supplies the message itself.
        if (engine::ParseJson(text, kSaveKey, engine::JsonLimits::Save(), document, why) && !document.is_object()) {
            why = std::string(kSaveKey) + ": /: expected an object";
        }
        if (why.empty()) {
            LogSaves("Progress has been loaded: " + engine::DumpCut(document, -1, kLogBytes));
            LogSaves(engine::CutText(text, kLogBytes));
            LogSaves(engine::DumpCut(document, 2, kLogBytes));
            auto it = document.find("progress");
            // A null member counts as absent.
            if (!progressManager->InitFromJson(it == document.end() || it->is_null() ? nullptr : &*it)) {
                // What was skipped would be gone with the next save.
                KeepAside(store, text);
                engine::Log::Error(fmt::format("SavesManager: members of the stored \"{}\" were skipped; its text is "
                                               "kept under \"{}\", the rest of the progress is loaded",
                                               kSaveKey, kCorruptKey));
            }
            // Set even when members were skipped, so a partly readable save is not given the
            // new-player boosters below.
            loaded = true;
        } else {
            KeepAside(store, text);
            engine::Log::Error(fmt::format("SavesManager: the stored \"{}\" is not a JSON object ({}); kept under "
                                           "\"{}\", starting from a new save",
                                           kSaveKey, why, kCorruptKey));
        }
    }
    if (!loaded) {
        // Only the boosters are set here; the other progress fields keep the values they already
        // hold.
        progressManager->BoosterCounts = progressManager->MakeStartAmounts();
        LogSaves("SaveData is empty, starting from the first session");
    }
    // Dispatched last, after both the loaded and the first-session path, so listeners find the
    // progress filled.
    savesLoadedSignal->Dispatch();
}

void SavesManager::Save() {
    Json document = Json::object();
    // Built from an empty object each time, so other top-level members of the stored text do not
    // survive a save.
    document["progress"] = progressManager->ToJson();
    const std::string text = Text(document);
    engine::KeyValueStore& store = engine::Engine::Current().store();
    store.SetString(kSaveKey, text);
    store.Save();
    LogSaves("Progress has been saved: " + text);
}

}  // namespace game
