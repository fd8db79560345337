/*
 * Keeps the recent log lines in memory so they can be counted, copied out or put on the clipboard.
 * Install ties a callback to the current engine; each message then arrives in OnLogReceived, is
 * formatted, and joins a queue limited by line count and bytes. The queue and its byte total are
 * static and share one mutex.
 */
#include "game/Core/LogsManager.h"

#include <ctime>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/platform/Clipboard.h"

namespace game {

// Guards logs_ and keptBytes_. It is not recursive, so code holding it must not call Count,
// Snapshot or JoinedLogs.
std::mutex LogsManager::mutex_;
std::deque<std::string> LogsManager::logs_;
size_t LogsManager::keptBytes_ = 0;

namespace {

// Holds the log callback for the life of one engine, so each engine gets exactly one.
class LogsHook final : public engine::EngineSystem {
public:
    LogsHook() : id_(engine::Log::AddCallback(&LogsManager::OnLogReceived)) {}
    ~LogsHook() override { engine::Log::RemoveCallback(id_); }

private:
    int id_ = 0;
};

}  // namespace

LogsManager& LogsManager::Instance() {
    static LogsManager instance;
    return instance;
}

void LogsManager::Install() {
    // Does nothing without a current engine, so it has to be called once one exists.
    if (engine::Engine* current = engine::Engine::CurrentOrNull()) current->system<LogsHook>();
}

std::string LogsManager::FormatLine(std::string_view message, std::string_view stackTrace, engine::LogType type) {
    // Only the stack trace is cut; the message is kept whole.
    const std::string_view trace = stackTrace.substr(0, std::min(stackTrace.size(), kMaxStackTraceLength));
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return fmt::format("[{:02}:{:02}:{:02}][{}]: {} \n {}", local.tm_hour, local.tm_min, local.tm_sec,
                       engine::ToString(type), message, trace);
}

void LogsManager::OnLogReceived(const std::string& message, const std::string& stackTrace, engine::LogType type) {
    // Formatted before the lock is taken, to hold it only for the queue update.
    std::string line = FormatLine(message, stackTrace, type);
    std::lock_guard lock(mutex_);
    keptBytes_ += line.size();
    logs_.push_back(std::move(line));
    // The oldest lines go first; the newest always stays, however long.
    while (logs_.size() > 1 && (logs_.size() > kMaxKeptLines || keptBytes_ > kMaxKeptBytes)) {
        // Subtracted before the pop, while the line's size can still be read; keptBytes_ must
        // equal the sum of the queued sizes.
        keptBytes_ -= logs_.front().size();
        logs_.pop_front();
    }
}

std::string LogsManager::JoinedLogs() {
    std::lock_guard lock(mutex_);
    std::string text;
    for (const auto& line : logs_) {
        text += line;
        text += '\n';
    }
    return text;
}

// JoinedLogs returns its own text and has released the lock before the clipboard is touched.
void LogsManager::CopyLogs() { engine::Clipboard::SetText(JoinedLogs()); }

size_t LogsManager::Count() {
    std::lock_guard lock(mutex_);
    return logs_.size();
}

std::vector<std::string> LogsManager::Snapshot() {
    std::lock_guard lock(mutex_);
    return {logs_.begin(), logs_.end()};
}

}  // namespace game
