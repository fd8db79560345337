#include "game/Views/UI/ReferenceWarnings.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void ReferenceWarnings::Warn(const engine::Component& view, std::string_view field) {
    // Views ask every frame; one line says it.
    if (std::find(warned_.begin(), warned_.end(), field) != warned_.end()) return;
    warned_.push_back(field);
    engine::Log::Warning(fmt::format("{} on \"{}\": {} is not set", viewName_, view.gameObject().name, field));
}

}  // namespace game
