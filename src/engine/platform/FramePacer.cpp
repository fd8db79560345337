#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <thread>

namespace engine {

double FramePacer::FrameSeconds(int targetFrameRate, bool vsync) {
    if (targetFrameRate <= 0) return vsync ? 0.0 : 1.0 / 60.0;
    // With vsync the display paces; a sleep on top of it that overslept a refresh would halve
    // the rate, so an explicit rate only paces loops without vsync.
    if (vsync) return 0.0;
    return 1.0 / static_cast<double>(std::min(targetFrameRate, 1000));
}

double FramePacer::NextDelta(double maxSeconds) {
    const Clock::time_point now = Clock::now();
    // A first frame (or the first after a rest) takes a typical frame's time.
    double delta = started_ ? std::chrono::duration<double>(now - last_).count() : 1.0 / 60.0;
    started_ = true;
    last_ = now;
    return std::clamp(delta, 0.0, maxSeconds);
}

void FramePacer::Reset() {
    started_ = false;
    scheduled_ = false;
}

void FramePacer::Wait(double frameSeconds) {
    if (frameSeconds <= 0.0) {
        scheduled_ = false;
        const auto floor = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kVsyncFloorSeconds));
        if (lastWait_ != Clock::time_point{}) std::this_thread::sleep_until(lastWait_ + floor);
        lastWait_ = Clock::now();
        return;
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameSeconds));
    const Clock::time_point now = Clock::now();
    deadline_ = scheduled_ ? deadline_ + period : now + period;
    scheduled_ = true;
    if (deadline_ < now - period) {
        deadline_ = now + period;
    }
    std::this_thread::sleep_until(deadline_);
    lastWait_ = Clock::now();
}

}  // namespace engine
