#include "game/Views/UI/ReferenceWarnings.h"

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

void ReferenceWarnings::Warn(const engine::Component& view, std::string_view field) {
    // Views ask every frame; one line says it.
    if (log_.Said(field)) return;
    log_.Warning(field, fmt::format("{} on \"{}\": {} is not set", viewName_, view.gameObject().name, field));
}

}  // namespace game
