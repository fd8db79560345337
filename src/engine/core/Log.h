#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Log, Warning, Error, Assert, Exception };
const char* ToString(LogType type);

// (message, stack trace, severity). May be called from any thread: a callback that keeps state
// must lock it.
using LogCallback = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

class LogHub;

// "The engine's log". Every message reaches each registered callback and the sinks: stdout
// (colour markup <color=#RRGGBB>…</color> becomes terminal colour on a terminal and is removed
// otherwise, one message per line) and an optional file (always plain). Thread-safe.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message);
    // Logs with severity Assert when the condition is false.
    static void Assert(bool condition, std::string_view message);
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    // Returns an id for RemoveCallback.
    static int AddCallback(LogCallback callback);
    static void RemoveCallback(int id);

    static void SetFile(const std::filesystem::path& path);
    static void SetStdoutEnabled(bool enabled);
    // Minimum severity that reaches stdout (callbacks always get everything).
    static void SetStdoutLevel(LogType minimum);
};

// Colour markup helpers, shared by the sinks and by tests.
std::string StripColorMarkup(std::string_view text);
// Replaces <color=#RRGGBB> with a 24-bit ANSI foreground and </color> with a reset.
std::string ColorMarkupToAnsi(std::string_view text);

// Backing state of Log; one per engine plus a process default used when no engine exists.
class LogHub {
public:
    LogHub();
    ~LogHub();
    LogHub(const LogHub&) = delete;
    LogHub& operator=(const LogHub&) = delete;

    void Write(LogType type, std::string_view message, std::string_view stackTrace);
    int AddCallback(LogCallback callback);
    void RemoveCallback(int id);
    void SetFile(const std::filesystem::path& path);
    void SetStdoutEnabled(bool enabled);
    void SetStdoutLevel(LogType minimum);

    // Takes the stdout settings of another hub (a new engine inherits the process's).
    void CopySettingsFrom(const LogHub& other);
    bool stdoutEnabled() const;

    static LogHub& ProcessDefault();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
