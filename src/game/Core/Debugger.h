#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/Core/LogsCategory.h"

namespace game {

class LogsCategorySettings;

// The categorised logger. The first Debugger ever created serves the whole run (it survives
// scene loads); later ones destroy their own object. Before one exists every category is written
// plainly; afterwards its settings colour each category and can silence it.
class Debugger : public engine::Component {
public:
    std::shared_ptr<const LogsCategorySettings> logsCategorySettings;

    // The live instance, or null.
    static Debugger* I;

    static void Log(std::string_view message, LogsCategory category);
    static void LogWarning(std::string_view message, LogsCategory category);
    static void LogError(std::string_view message, LogsCategory category);

    // The text a message of `category` is written as, or none when the category is silent.
    static bool Format(std::string_view message, LogsCategory category, std::string& out);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
