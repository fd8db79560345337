/*
 * Resolves a marker's anchor on each call, falling back to its own transform when the pivot handle
 * is empty.
 */
#include "game/Tutorial/TutoriableObject.h"

#include "engine/core/Transform.h"

namespace game {

engine::Transform& TutoriableObject::TargetTransformPivot() const {
    if (engine::Transform* pivot = targetTransformPivot.Get()) return *pivot;
    return transform();
}

}  // namespace game
