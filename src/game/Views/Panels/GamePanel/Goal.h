#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "game/Utils/OnceLog.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace game {

class GoalsSpritesConfig;
struct LevelGoal;

// One goal element of the HUD: the goal's icon and its "progress/target" counter. It completes
// once, when its counter reaches the target, and hides itself 2.1 s of game time later.
class Goal final : public engine::Component {
public:
    static constexpr float kHideDelay = 2.1f;

    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> textProgress;
    // Where the icons come from; the goals panel hands it the loaded one when the template has none.
    const GoalsSpritesConfig* config = nullptr;
    // Triggers "increase" (a marker landed) and "complete".
    engine::Handle<engine::Animator> animator;
    // The goal this element shows, by identity: the level catalogue's own record.
    const game::LevelGoal* LevelGoal = nullptr;

    const int increaseHash;
    const int completeHash;

    Goal();

    bool IsComplete() const { return isComplete; }

    void SetGoal(const game::LevelGoal& data);
    void SetProgress(int progress, int target);
    // A marker reached this element.
    void OnGoalSpriteFlyComplete();

    void OnDestroy() override;

private:
    void FireTrigger(int hash);

    bool isComplete = false;
    // The pending hide after completing.
    engine::Sequence completeTween;
    OnceLog onceLog;
};

}  // namespace game
