/*
 * Writes log lines by category, using the settings of the one live Debugger. Log, LogWarning and
 * LogError differ only in the engine level they write to; Format decides for all three whether a
 * line appears and how it looks.
 */
#include "game/Core/Debugger.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Configs/LogsCategorySettings.h"
#include "game/Utils/EnumExtentions.h"

namespace game {

Debugger* Debugger::I = nullptr;

bool Debugger::Format(std::string_view message, LogsCategory category, std::string& out) {
    if (!I) {
        out = fmt::format("[{}] {}", ToString(category), message);
        return true;
    }
    // Once an instance exists, a category without a setting is silent, and so is every category
    // when the settings are null.
    const LogsCategorySetting* setting = I->logsCategorySettings ? I->logsCategorySettings->Find(category) : nullptr;
    if (!setting || !setting->Enabled) return false;
    out = fmt::format("<color={0}>[{1}] {2}</color>", EnumExtentions::ToHex(setting->Color), ToString(category),
                      message);
    return true;
}

void Debugger::Log(std::string_view message, LogsCategory category) {
    std::string line;
    if (Format(message, category, line)) engine::Log::Info(line);
}

void Debugger::LogWarning(std::string_view message, LogsCategory category) {
    std::string line;
    if (Format(message, category, line)) engine::Log::Warning(line);
}

void Debugger::LogError(std::string_view message, LogsCategory category) {
    std::string line;
    if (Format(message, category, line)) engine::Log::Error(line);
}

void Debugger::Awake() {
    if (I && I != this) {
        // The duplicate returns without taking I, so its own OnDestroy leaves the live instance in
        // place.
        engine::Destroy(gameObject());
        return;
    }
    I = this;
    engine::DontDestroyOnLoad(gameObject());
}

void Debugger::OnDestroy() {
    if (I == this) I = nullptr;
}

}  // namespace game
