#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/Utils/OnceLog.h"
#include "ioc/Mediator.h"

namespace ioc {
class Injector;
}

namespace game {

class Config;
class GamePanelView;
class Goal;
class GoalsPanelView;
class GoalsRefreshedSignal;
class ProgressManager;
struct LevelGoal;

// One goal element per goal of the running level, each showing its counter capped at the goal's
// target, refreshed on every GoalsRefreshedSignal. Also tells the HUD which element a marker flies to.
class GoalsPanelMediator final : public ioc::Mediator {
public:
    static constexpr const char* kNoGoalsError = "No goals, just fly and destroy things pointlessly";

    void Inject(ioc::Injector& injector);
    void OnRegister() override;
    void OnRemove() override;

    // A marker with this id has an open element to fly to.
    bool IsGoalValid(const std::string& id) const;
    // "Enemy": the first element of a leveable goal; any other id: the first of that colour.
    // Complete or not; null when none matches.
    Goal* GetGoalForId(const std::string& id) const;
    void UpdateGoals();
    // Null (logged once) when the panel has no usable element template.
    Goal* CreateGoalElement(const LevelGoal& data);

    void Init();
    void Resolve();

    // In creation order, which is the order of the level's goals.
    const std::vector<engine::Handle<Goal>>& Goals() const { return goals; }

private:
    GoalsPanelView& panel() const;

    const Config* config = nullptr;
    ProgressManager* progressManager = nullptr;
    GoalsRefreshedSignal* goalsRefreshedSignal = nullptr;
    std::vector<engine::Handle<Goal>> goals;
    // The HUD this panel reports to; cleared on removal.
    engine::Handle<GamePanelView> hud;
    OnceLog onceLog;
};

}  // namespace game
