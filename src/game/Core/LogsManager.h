#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace game {

// Keeps a copy of the lines that reach the engine's log during the run, for testers to copy from
// the debug console. Lines are appended from whatever thread logged them. Only the newest lines
// are kept (at most kMaxKeptLines, kMaxKeptBytes of text): a session of hours logs far more, and
// every line kept for good was memory the game never got back.
class LogsManager {
public:
    // Stack traces are cut to this many characters in the kept copy.
    static constexpr size_t kMaxStackTraceLength = 1000;
    static constexpr size_t kMaxKeptLines = 4000;
    static constexpr size_t kMaxKeptBytes = size_t{1} << 20;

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
    static std::deque<std::string> logs_;
    static size_t keptBytes_;
};

}  // namespace game
