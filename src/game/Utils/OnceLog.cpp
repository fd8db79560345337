/*
 * Remembers the keys already warned about and drops later warnings under them, even when the
 * message text differs.
 */
#include "game/Utils/OnceLog.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

bool OnceLog::Said(std::string_view key) const {
    return std::find(said_.begin(), said_.end(), key) != said_.end();
}

void OnceLog::Warning(std::string_view key, const std::string& message) {
    if (Said(key)) return;
    said_.emplace_back(key);
    engine::Log::Warning(message);
}

}  // namespace game
