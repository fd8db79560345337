#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/Tutorial/TutoriableObjectType.h"

namespace engine {
class Transform;
}

namespace game {

// A marker a tutorial popup or pointer is placed at: its pivot's position is the anchor.
class TutoriableObject final : public engine::Component {
public:
    TutoriableObjectType type = TutoriableObjectType::None;
    // The anchor; the marker's own object when not set.
    engine::Handle<engine::Transform> targetTransformPivot;

    TutoriableObjectType Type() const { return type; }
    engine::Transform& TargetTransformPivot() const;
};

}  // namespace game
