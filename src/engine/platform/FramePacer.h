#pragma once

#include <chrono>

namespace engine {

// Paces the windowed frame loop when the display does not: with vsync the swap waits for the
// display; without it each frame sleeps out the rest of its share of
// Application::targetFrameRate() (60 frames a second when the game leaves it at -1). Some
// drivers (SDL's offscreen one, virtual machines) accept vsync and never wait, so even with
// vsync a frame lasts at least kVsyncFloorSeconds.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr double kVsyncFloorSeconds = 1.0 / 240.0;

    // Seconds a frame should last; 0 when the swap's vsync paces the loop.
    static double FrameSeconds(int targetFrameRate, bool vsync);

    // Real seconds since the previous call (1/60 on the first), clamped to `maxSeconds`, so that a
    // stall (a breakpoint, a dragged window) does not arrive as one huge step.
    double NextDelta(double maxSeconds);
    // Forgets the time spent away (after a minimised spell), so the next delta is small.
    void Reset();
    // Sleeps until `frameSeconds` after the previous frame's deadline. A loop that fell more than
    // a frame behind starts a fresh schedule instead of rushing to catch up. With 0 (vsync), only
    // makes sure kVsyncFloorSeconds passed since the previous Wait returned.
    void Wait(double frameSeconds);

private:
    Clock::time_point last_{};
    Clock::time_point deadline_{};
    Clock::time_point lastWait_{};
    bool started_ = false;
    bool scheduled_ = false;
};

}  // namespace engine
