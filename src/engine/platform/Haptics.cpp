/*
 * Adds each requested pattern to the played list and, when logCalls is set, writes a log line;
 * while enabled is false it does neither.
 */
#include "engine/platform/Haptics.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

const char* ToString(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::LightImpact: return "LightImpact";
        case HapticPattern::Success: return "Success";
    }
    return "";
}

void Haptics::Play(HapticPattern pattern) {
    if (!enabled) return;
    played_.push_back(pattern);
    if (logCalls) Log::Info(std::string("[Haptics] ") + ToString(pattern));
}

}  // namespace engine
