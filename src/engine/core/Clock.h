#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Nanoseconds everywhere: libstdc++'s system clock ticks so, libc++'s (the browser build) only in
// microseconds, which would not hold the game's 100 ns stamps.
using UtcTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::nanoseconds>;

// Source of wall-clock UTC. The engine holds one; tests swap in a ManualClock and move it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual UtcTime Now() const = 0;

    // The current engine's clock.
    static UtcTime UtcNow();
};

class SystemClock final : public Clock {
public:
    UtcTime Now() const override { return std::chrono::system_clock::now(); }
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(UtcTime start = {}) : now_(start) {}
    UtcTime Now() const override { return now_; }
    void Set(UtcTime t) { now_ = t; }
    void Advance(std::chrono::system_clock::duration d) { now_ += d; }

private:
    UtcTime now_;
};

// Starts at a given instant and advances with the engine's real time (for --utc-now).
class OffsetClock final : public Clock {
public:
    explicit OffsetClock(UtcTime start) : start_(start) {}
    UtcTime Now() const override;

private:
    UtcTime start_;
};

// "2026-12-29T23:04:45Z" (seconds; fractions are kept to milliseconds when present).
std::string FormatIso8601(UtcTime t);
// Accepts "YYYY-MM-DDTHH:MM:SS[.fff][Z|±HH:MM]"; none for anything else.
std::optional<UtcTime> ParseIso8601(std::string_view text);

}  // namespace engine
