#pragma once

#include <memory>

#include "ioc/View.h"

namespace engine {
class Prefab;
}

namespace game {

// The HUD's row of goal elements; its layout places the elements its mediator makes.
class GoalsPanelView final : public ioc::View {
public:
    // One goal element; its root carries a Goal.
    std::shared_ptr<engine::Prefab> goalPrefab;

    const std::shared_ptr<engine::Prefab>& GetGoalPrefab() const { return goalPrefab; }
};

}  // namespace game
