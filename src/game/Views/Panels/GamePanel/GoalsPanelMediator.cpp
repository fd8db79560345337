/*
 * Builds the goal elements and keeps their counters in step with the player's progress.
 * Registration fills the panel once, subscribes to the refresh signal and hands the enclosing HUD
 * a pointer to this mediator; removal undoes the last two. Each refresh walks the current level's
 * goals, reuses or creates the element for each, and pushes a capped counter into it. The HUD's
 * queries by id search the same list of elements.
 */
#include "game/Views/Panels/GamePanel/GoalsPanelMediator.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "game/Configs/LevelGoal.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Core/Config.h"
#include "game/Core/Signals.h"
#include "game/Managers/ProgressManager.h"
#include "game/Views/Panels/GamePanel/GamePanelView.h"
#include "game/Views/Panels/GamePanel/Goal.h"
#include "game/Views/Panels/GamePanel/GoalsPanelView.h"
#include "ioc/Injector.h"

namespace game {

namespace {

// Looks the key up without inserting it, so a kind that has not been counted yet reads as 0 and
// the progress map stays untouched.
int CountOf(const std::map<int, int>& counts, int key) {
    const auto it = counts.find(key);
    return it == counts.end() ? 0 : it->second;
}

int CountOf(const std::map<std::string, int>& counts, const std::string& key) {
    const auto it = counts.find(key);
    return it == counts.end() ? 0 : it->second;
}

}  // namespace

void GoalsPanelMediator::Inject(ioc::Injector& injector) {
    config = injector.GetPtr<Config>();
    progressManager = injector.GetPtr<ProgressManager>();
    goalsRefreshedSignal = injector.GetPtr<GoalsRefreshedSignal>();
}

GoalsPanelView& GoalsPanelMediator::panel() const {
    return viewAs<GoalsPanelView>();
}

void GoalsPanelMediator::OnRegister() {
    Init();
}

void GoalsPanelMediator::OnRemove() {
    Resolve();
}

void GoalsPanelMediator::Init() {
    // The first fill happens here, so the panel does not wait for a signal to show its goals. It
    // also comes before the HUD lookup, so goals appear even when the panel stands outside a HUD.
    UpdateGoals();
    if (goalsRefreshedSignal) goalsRefreshedSignal->AddListener(this, &GoalsPanelMediator::UpdateGoals);
    GamePanelView* owner = panel().gameObject().GetComponentInParent<GamePanelView>(true);
    if (!owner) {
        onceLog.Warning("hud", fmt::format("GoalsPanelMediator: '{}' is not inside the HUD; no marker flies to it",
                                           panel().gameObject().name));
        return;
    }
    hud = engine::Handle<GamePanelView>(owner);
    owner->goalsParent = this;
}

void GoalsPanelMediator::Resolve() {
    if (goalsRefreshedSignal) goalsRefreshedSignal->RemoveListener(this, &GoalsPanelMediator::UpdateGoals);
    // The HUD may outlive this mediator for a frame; it must not ask a mediator that is gone.
    if (GamePanelView* owner = hud.Get(); owner && owner->goalsParent == this) owner->goalsParent = nullptr;
    hud = {};
}

void GoalsPanelMediator::UpdateGoals() {
    const LevelsConfig* levels = config ? config->LevelsConfig() : nullptr;
    // Stays null when the config, the level catalogue or the progress is absent; that case and an
    // empty list end in the same error, leaving existing elements as they were.
    const std::vector<LevelGoal>* levelGoals =
        levels && progressManager ? levels->FindGoalsByIndex(progressManager->Level) : nullptr;
    if (!levelGoals || levelGoals->empty()) {
        engine::Log::Error(kNoGoalsError);
        return;
    }
    for (const LevelGoal& goal : *levelGoals) {
        // Elements are matched by the address of the goal record, not by its contents, so two
        // goals with equal fields still get one element each. A handle whose element is gone
        // matches nothing, and a new element is made.
        const auto found = std::find_if(goals.begin(), goals.end(), [&goal](const engine::Handle<Goal>& g) {
            return g && g->LevelGoal == &goal;
        });
        Goal* element = found != goals.end() ? found->Get() : CreateGoalElement(goal);
        if (!element) continue;
        int counter = 0;
        // The cap makes the counter land exactly on the target, which Goal::SetProgress needs to
        // complete: with a Count of 10 and 12 buildings destroyed, the element gets 10/10. Kills
        // are looked up by the goal's Level and parts by its Color.
        switch (goal.Type) {
            case GoalType::DestroyBuildings:
                counter = std::min(goal.Count, progressManager->DestroyedBuildings);
                break;
            case GoalType::KillUnit:
                counter = std::min(goal.Count, CountOf(progressManager->KilledEnemies, goal.Level));
                break;
            case GoalType::DestroyBuildingPartsColor:
                counter = std::min(goal.Count, CountOf(progressManager->DestroyedPartsColors, goal.Color));
                break;
        }
        element->SetProgress(counter, goal.Count);
    }
}

Goal* GoalsPanelMediator::CreateGoalElement(const LevelGoal& data) {
    const auto& prefab = panel().GetGoalPrefab();
    if (!prefab) {
        onceLog.Warning("goalPrefab", "GoalsPanelView: no goal element template; the goals are not shown");
        return nullptr;
    }
    engine::GameObject& instance = engine::Instantiate(*prefab, &panel().transform());
    Goal* goal = instance.GetComponent<Goal>();
    if (!goal) {
        onceLog.Warning("goalComponent", "GoalsPanelView: the goal element template has no Goal; the goals are not shown");
        // The instance is already under the panel, so it is removed rather than left there as an
        // element nobody updates.
        engine::Destroy(instance);
        return nullptr;
    }
    // Must precede SetGoal, which reads the config at once to choose the icon. A config set in the
    // template wins.
    if (!goal->config && config) goal->config = config->GoalsSpritesConfig();
    goal->SetGoal(data);
    goals.emplace_back(goal);
    return goal;
}

bool GoalsPanelMediator::IsGoalValid(const std::string& id) const {
    const Goal* goal = GetGoalForId(id);
    return goal && !goal->IsComplete();
}

Goal* GoalsPanelMediator::GetGoalForId(const std::string& id) const {
    // "Enemy" is a reserved id: it selects by IsLeveable() and is never compared with a colour.
    const bool enemy = id == "Enemy";
    for (const auto& handle : goals) {
        Goal* goal = handle.Get();
        if (!goal || !goal->LevelGoal) continue;
        if (enemy ? goal->LevelGoal->IsLeveable() : goal->LevelGoal->Color == id) return goal;
    }
    return nullptr;
}

}  // namespace game
