/*
 * Formats log messages and delivers them to the console, an optional file and the registered
 * callbacks. The static Log functions forward to one LogHub: the current engine's, or the process
 * default when there is no engine. LogHub::Write copies the settings and targets it needs under
 * the mutex, then delivers with the mutex released, so a callback may itself call the hub. Colour
 * markup is translated or removed for the sinks, while callbacks get the message unchanged.
 */
#include "engine/core/Log.h"

#include <unistd.h>
#if !defined(__EMSCRIPTEN__)
#include <execinfo.h>
#else
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"

namespace engine {

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Log: return "Log";
        case LogType::Warning: return "Warning";
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

namespace {

bool IsHexColour(std::string_view s) {
    return s.size() == 6 && std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// Walks markup once; `open` receives the six hex digits, `close` a closing tag.
template <class Open, class Close>
std::string RewriteMarkup(std::string_view text, Open open, Close close) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // An opening tag is 15 characters: 8 for the prefix, six digits at offsets 8 to 13 and '>'
        // at offset 14. The length test must come before text[i + 14], or a tag cut off by the end
        // of the text would be read past it.
        if (text.compare(i, 8, "<color=#") == 0 && i + 15 <= text.size() && text[i + 14] == '>' &&
            IsHexColour(text.substr(i + 8, 6))) {
            open(out, text.substr(i + 8, 6));
            i += 15;
        } else if (text.compare(i, 8, "</color>") == 0) {
            close(out);
            i += 8;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

std::string CaptureStackTrace() {
#if defined(__EMSCRIPTEN__)
    // The page has no glibc backtrace; the browser's own stack of the call is the closest.
    char buffer[4096];
    emscripten_get_callstack(EM_LOG_C_STACK | EM_LOG_NO_PATHS, buffer, sizeof buffer);
    return buffer;
#else
    void* frames[32];
    int n = backtrace(frames, 32);
    char** symbols = backtrace_symbols(frames, n);
    std::string out;
    if (!symbols) return out;
    // Skip the logging frames themselves.
    for (int i = 3; i < n; ++i) {
        out += symbols[i];
        out += '\n';
    }
    // backtrace_symbols puts the pointers and the strings in one allocation, so a single free
    // releases both.
    std::free(symbols);
    return out;
#endif
}

// Keeps a message on one line of a sink: a newline becomes a backslash and an n, and a carriage
// return is dropped.
std::string OneLine(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out.push_back(c);
        }
    }
    return out;
}

// Kept per thread, so a callback running on one thread does not silence callbacks for messages
// from another.
thread_local bool insideCallback = false;

}  // namespace

std::string StripColorMarkup(std::string_view text) {
    return RewriteMarkup(text, [](std::string&, std::string_view) {}, [](std::string&) {});
}

std::string ColorMarkupToAnsi(std::string_view text) {
    return RewriteMarkup(
        text,
        [](std::string& out, std::string_view hex) {
            // IsHexColour has already checked the digits, so stoul cannot throw here; FF8000
            // becomes 255;128;0.
            unsigned v = static_cast<unsigned>(std::stoul(std::string(hex), nullptr, 16));
            char buf[32];
            std::snprintf(buf, sizeof buf, "\x1b[38;2;%u;%u;%um", (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
            out += buf;
        },
        [](std::string& out) { out += "\x1b[0m"; });
}

struct LogHub::Impl {
    std::mutex mutex;
    // Held by shared_ptr so that the copy taken by Write stays callable even if RemoveCallback
    // drops the entry meanwhile.
    std::vector<std::pair<int, std::shared_ptr<LogCallback>>> callbacks;
    int nextId = 1;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    bool stdoutEnabled = true;
    LogType stdoutLevel = LogType::Log;
    bool colourTerminal = false;
};

LogHub::LogHub() : impl_(std::make_unique<Impl>()) {
    auto sink = std::make_shared<spdlog::sinks::stdout_sink_mt>();
    impl_->console = std::make_shared<spdlog::logger>("skystrike", sink);
    impl_->console->set_pattern("%v");
    impl_->console->flush_on(spdlog::level::trace);
    impl_->colourTerminal = isatty(fileno(stdout)) != 0;
}

LogHub::~LogHub() = default;

LogHub& LogHub::ProcessDefault() {
    static LogHub hub;
    return hub;
}

void LogHub::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    std::string trace(stackTrace);
    // Only these three types capture a stack, and only when the caller gave none. It happens
    // before locking, so the mutex is not held during symbol lookup.
    if (trace.empty() && (type == LogType::Error || type == LogType::Exception || type == LogType::Assert)) {
        trace = CaptureStackTrace();
    }
    std::vector<std::shared_ptr<LogCallback>> callbacks;
    std::shared_ptr<spdlog::logger> console, file;
    bool toStdout, colour;
    {
        std::lock_guard lock(impl_->mutex);
        for (auto& [id, cb] : impl_->callbacks) callbacks.push_back(cb);
        console = impl_->console;
        file = impl_->file;
        // Relies on the declaration order of LogType: with stdoutLevel at Error, the types Error,
        // Assert and Exception pass while Log and Warning do not.
        toStdout = impl_->stdoutEnabled && static_cast<int>(type) >= static_cast<int>(impl_->stdoutLevel);
        colour = impl_->colourTerminal;
    }
    std::string prefix = type == LogType::Log ? "" : "[" + std::string(ToString(type)) + "] ";
    if (toStdout) {
        std::string text = prefix + (colour ? ColorMarkupToAnsi(message) : StripColorMarkup(message));
        // Passed as a plain string and not as a format string, so braces in a message are printed
        // as they are.
        console->info(OneLine(std::move(text)));
    }
    if (file) {
        file->info(OneLine(prefix + StripColorMarkup(message)));
    }
    // A callback that logs must not recurse into itself.
    if (insideCallback) return;
    // The check stands after the sinks, so a message logged from within a callback is still
    // printed and filed; it only skips the callbacks.
    insideCallback = true;
    std::string msg(message);
    for (auto& cb : callbacks) (*cb)(msg, trace, type);
    insideCallback = false;
}

int LogHub::AddCallback(LogCallback callback) {
    std::lock_guard lock(impl_->mutex);
    int id = impl_->nextId++;
    impl_->callbacks.emplace_back(id, std::make_shared<LogCallback>(std::move(callback)));
    return id;
}

void LogHub::RemoveCallback(int id) {
    std::lock_guard lock(impl_->mutex);
    std::erase_if(impl_->callbacks, [id](const auto& p) { return p.first == id; });
}

// An empty path turns file logging off, and an existing file is appended to. If opening fails,
// logger stays null: the error still goes to the previous file, if there is one, and file logging
// then ends.
void LogHub::SetFile(const std::filesystem::path& path) {
    std::shared_ptr<spdlog::logger> logger;
    if (!path.empty()) {
        try {
            auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), false);
            logger = std::make_shared<spdlog::logger>("skystrike-file", sink);
            logger->set_pattern("[%Y-%m-%d %H:%M:%S.%e] %v");
            logger->flush_on(spdlog::level::trace);
        } catch (const spdlog::spdlog_ex& e) {
            // Must run before the lock below, because Write takes the same non-recursive mutex.
            Write(LogType::Error, std::string("Cannot open log file ") + path.string() + ": " + e.what(), {});
        }
    }
    std::lock_guard lock(impl_->mutex);
    impl_->file = logger;
}

void LogHub::SetStdoutEnabled(bool enabled) {
    std::lock_guard lock(impl_->mutex);
    impl_->stdoutEnabled = enabled;
}

void LogHub::CopySettingsFrom(const LogHub& other) {
    bool enabled;
    LogType level;
    {
        // The two mutexes are held one after the other, never together, so hubs copying from each
        // other cannot deadlock and a hub may copy from itself.
        std::lock_guard lock(other.impl_->mutex);
        enabled = other.impl_->stdoutEnabled;
        level = other.impl_->stdoutLevel;
    }
    std::lock_guard lock(impl_->mutex);
    impl_->stdoutEnabled = enabled;
    impl_->stdoutLevel = level;
}

bool LogHub::stdoutEnabled() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->stdoutEnabled;
}

void LogHub::SetStdoutLevel(LogType minimum) {
    std::lock_guard lock(impl_->mutex);
    impl_->stdoutLevel = minimum;
}

namespace {
// Looked up anew on each call, so an id from AddCallback belongs to the hub that was current at
// that time.
LogHub& Hub() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->log() : LogHub::ProcessDefault();
}
}  // namespace

void Log::Info(std::string_view message) { Hub().Write(LogType::Log, message, {}); }
void Log::Warning(std::string_view message) { Hub().Write(LogType::Warning, message, {}); }
void Log::Error(std::string_view message) { Hub().Write(LogType::Error, message, {}); }
void Log::Exception(std::string_view message) { Hub().Write(LogType::Exception, message, {}); }
void Log::Assert(bool condition, std::string_view message) {
    if (!condition) Hub().Write(LogType::Assert, message, {});
}
void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    Hub().Write(type, message, stackTrace);
}
int Log::AddCallback(LogCallback callback) { return Hub().AddCallback(std::move(callback)); }
void Log::RemoveCallback(int id) { Hub().RemoveCallback(id); }
void Log::SetFile(const std::filesystem::path& path) { Hub().SetFile(path); }
void Log::SetStdoutEnabled(bool enabled) { Hub().SetStdoutEnabled(enabled); }
void Log::SetStdoutLevel(LogType minimum) { Hub().SetStdoutLevel(minimum); }

}  // namespace engine
