#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace game {

// Keeps a copy of every line that reaches the engine's log during the run, for testers to copy
// from the debug console. Lines are appended from whatever thread logged them.
class LogsManager {
public:
    // Stack traces are cut to this many characters in the kept copy.
    static constexpr size_t kMaxStackTraceLength = 1000;

    static LogsManager& Instance();

    // Registers OnLogReceived with the current engine's log; once per engine.
    static void Install();

    static void OnLogReceived(const std::string& message, const std::string& stackTrace, engine::LogType type);
    // The kept line for one message, as OnLogReceived appends it (local time of day).
    static std::string FormatLine(std::string_view message, std::string_view stackTrace, engine::LogType type);

    // Every kept line in order, each followed by a line break.
    static std::string JoinedLogs();
    // Puts JoinedLogs() on the system clipboard.
    static void CopyLogs();

    static size_t Count();
    static std::vector<std::string> Snapshot();

private:
    static std::mutex mutex_;
    static std::vector<std::string> logs_;
};

}  // namespace game
