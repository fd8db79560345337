#pragma once

#include <vector>

namespace engine {

enum class HapticPattern { LightImpact, Success };
const char* ToString(HapticPattern pattern);

// Haptic feedback presets. A desktop has no motor: each pattern is logged
// ("[Haptics] LightImpact") and recorded, so tests can read what was played.
class Haptics {
public:
    void LightImpact() { Play(HapticPattern::LightImpact); }
    void Success() { Play(HapticPattern::Success); }
    void Play(HapticPattern pattern);

    // Off in tests that only want the record.
    bool logCalls = true;
    // The player's vibration switch: while off, nothing is played or recorded.
    bool enabled = true;

    // Every pattern played since creation or the last Clear, in order.
    const std::vector<HapticPattern>& played() const { return played_; }
    void Clear() { played_.clear(); }

private:
    std::vector<HapticPattern> played_;
};

}  // namespace engine
