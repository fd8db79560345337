#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace testsupport {

// A finger's press and release on the middle of a UI object under a screen-space canvas, through
// the engine's input; `tick` runs one frame after each, so the UI sees both.
template <class TickOneFrame>
void TapCentre(const engine::Component& target, TickOneFrame tick) {
    std::array<glm::vec3, 4> corners{};
    target.gameObject().transformAs<engine::RectTransform>()->GetWorldCorners(corners);
    const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    engine::InputSystem::current().SubmitPointer(centre, true);
    tick();
    engine::InputSystem::current().SubmitPointer(centre, false);
    tick();
}

}  // namespace testsupport
