#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "game/Utils/OnceLog.h"
#include "game/Views/Panels/Base/BasePanelView.h"
#include "game/Views/Panels/GamePanel/FlyingGoalData.h"

namespace engine {
class Canvas;
class GameObject;
class Prefab;
}  // namespace engine

namespace game {

class Goal;
class GoalsPanelMediator;
class SendFlyingGoal;

// The level's HUD. Queues a goal marker for every SendFlyingGoal whose goal is still open and,
// on game time (1 s after it starts, then every sendDelay), launches the oldest one towards its
// goal element; items whose element is gone or complete are dropped without costing a launch.
class GamePanelView final : public BasePanelView {
public:
    static constexpr float kFirstSendDelay = 1.0f;
    static constexpr float kFadeDuration = 0.35f;

    // The marker template; its root carries a FlyingGoalView.
    std::shared_ptr<engine::Prefab> flyingGoal;
    // The HUD canvas: its rectangle is the space marker positions are computed in.
    engine::Handle<engine::Canvas> canvas;
    // Where live markers are placed (under this view's object when unset).
    engine::Handle<engine::GameObject> parentForFlyingGoals;
    // Set by the goals panel inside this HUD when it registers; cleared when it goes.
    GoalsPanelMediator* goalsParent = nullptr;
    // Seconds of game time between two launches.
    float sendDelay = 0.05f;
    // Oldest first.
    std::vector<FlyingGoalData> goalsToFly;

    void Inject(ioc::Injector& injector) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Back is a tap on the HUD's pause button, under that button's own rules (hidden on the
    // first level, disabled after the last goal, deaf during tutorials).
    void OnBackKey() override;

    // Fades the panel's canvas group to `alfa` over 0.35 s of real time.
    void SetAlfa(float alfa);
    void ProcessSpawnFlyingGoal(const std::string& goal, const glm::vec3& position);
    // Launches at most one marker: the oldest item whose element is still open.
    void SendGoal();
    void SubscribeToCallbacks(bool subscribe);

private:
    // Without a reference it needs (logged once) the item launches nothing.
    void Launch(const FlyingGoalData& item, Goal& element);

    SendFlyingGoal* sendFlyingGoal = nullptr;
    bool subscribed = false;
    bool sending = false;
    // Game time of the next SendGoal call.
    double nextSendTime = 0.0;
    OnceLog onceLog;
};

}  // namespace game
