/*
 * Queues goal markers and launches them one at a time towards their goal elements in the HUD. The
 * signal's handler puts valid goals into goalsToFly, Update calls SendGoal whenever a launch is
 * due, and Launch converts both ends of the flight to canvas space and hands the marker to
 * FlyingGoalView. Inject must run before Start, since Start subscribes only to a signal it already
 * has. SetAlfa is separate from this path and fades the whole HUD.
 */
#include "game/Views/Panels/GamePanel/GamePanelView.h"

#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/Core/Signals.h"
#include "game/Views/Panels/GamePanel/FlyingGoalView.h"
#include "game/Views/Panels/GamePanel/Goal.h"
#include "game/Views/Panels/GamePanel/GoalsPanelMediator.h"
#include "game/Views/UI/PauseButtonView.h"
#include "ioc/Injector.h"

namespace game {

void GamePanelView::Inject(ioc::Injector& injector) {
    BasePanelView::Inject(injector);
    sendFlyingGoal = injector.GetPtr<SendFlyingGoal>();
}

void GamePanelView::Start() {
    BasePanelView::Start();
    SubscribeToCallbacks(true);
    sending = true;
    // Fixes the first launch time; later ones are counted from it in Update.
    nextSendTime = engine::Time::timeAsDouble() + static_cast<double>(kFirstSendDelay);
}

// The repeating launch runs on game time, so it stands still while the time scale is 0.
void GamePanelView::Update() {
    if (!sending) return;
    const double now = engine::Time::timeAsDouble();
    // A long frame catches up on the launches it missed. With sendDelay 0.2, a launch due at 1.0
    // and now at 1.5, it sends for 1.0, 1.2 and 1.4, and the next is due at 1.6.
    while (now >= nextSendTime) {
        SendGoal();
        // Stepping from the due time, not from now, keeps the rhythm free of frame jitter. A delay
        // that is not positive would never get past now, so the next time becomes the smallest
        // value above it: one launch a frame, and the loop ends.
        nextSendTime = sendDelay > 0.0f ? nextSendTime + static_cast<double>(sendDelay)
                                        : std::nextafter(now, std::numeric_limits<double>::infinity());
    }
}

void GamePanelView::OnBackKey() {
    // Back acts as the pause button; without one among the children it does nothing.
    if (auto* pause = gameObject().GetComponentInChildren<PauseButtonView>(true)) pause->PressIfUsable();
}

void GamePanelView::OnDestroy() {
    SubscribeToCallbacks(false);
    sending = false;
    BasePanelView::OnDestroy();
}

void GamePanelView::SubscribeToCallbacks(bool subscribe) {
    // The signal is the context's: once the context is gone there is nothing to leave.
    if (!sendFlyingGoal || !context() || subscribe == subscribed) return;
    if (subscribe) {
        sendFlyingGoal->AddListener(this, &GamePanelView::ProcessSpawnFlyingGoal);
    } else {
        sendFlyingGoal->RemoveListener(this, &GamePanelView::ProcessSpawnFlyingGoal);
    }
    // Remembered so that a repeated call neither adds the listener twice nor removes one that was
    // not added.
    subscribed = subscribe;
}

void GamePanelView::SetAlfa(float alfa) {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        onceLog.Warning("canvasGroup", "GamePanelView: no canvas group; the HUD does not fade");
        return;
    }
    // Ends an earlier fade of this group, so a revive soon after a loss does not leave two tweens
    // writing its alpha.
    engine::Tweens::Kill(group);
    engine::Handle<engine::CanvasGroup> target(group);
    // The lambdas hold a handle, not the pointer, so a group destroyed during the fade is skipped.
    // Real time keeps the fade moving while the time scale is 0.
    engine::Tweens::To([target] { return target ? target->alpha() : 0.0f; },
                       [target](float a) {
                           if (engine::CanvasGroup* g = target.Get()) g->SetAlpha(a);
                       },
                       alfa, kFadeDuration)
        .SetOwner(*group)
        .SetRealTime()
        .OnKill([target, alfa] {
            if (engine::CanvasGroup* g = target.Get()) g->SetAlpha(alfa);
        });
}

void GamePanelView::ProcessSpawnFlyingGoal(const std::string& goal, const glm::vec3& position) {
    if (!goalsParent) {
        onceLog.Warning("goalsParent", "GamePanelView: no goals panel in the HUD; goal markers are dropped");
        return;
    }
    // Goals the panel does not accept never enter the queue; SendGoal checks again at launch,
    // because a goal can be completed while its marker waits.
    if (!goalsParent->IsGoalValid(goal)) return;
    goalsToFly.push_back(FlyingGoalData{goal, position});
}

void GamePanelView::SendGoal() {
    while (!goalsToFly.empty()) {
        // A copy, because the entry is erased before Launch uses it.
        const FlyingGoalData item = goalsToFly.front();
        Goal* element = goalsParent ? goalsParent->GetGoalForId(item.Id) : nullptr;
        goalsToFly.erase(goalsToFly.begin());
        // A dropped item costs no launch: the next one is handled in this same call.
        if (!element || element->IsComplete()) continue;
        // The item has already left the queue, so a launch that fails inside Launch drops it and
        // still uses up this turn.
        Launch(item, *element);
        return;
    }
}

void GamePanelView::Launch(const FlyingGoalData& item, Goal& element) {
    if (!flyingGoal) {
        onceLog.Warning("flyingGoal", "GamePanelView: no marker template; goal markers are dropped");
        return;
    }
    engine::Canvas* hudCanvas = canvas.Get();
    auto* canvasRect = hudCanvas ? hudCanvas->gameObject().transformAs<engine::RectTransform>() : nullptr;
    if (!canvasRect) {
        onceLog.Warning("canvas", "GamePanelView: no HUD canvas; goal markers are dropped");
        return;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        onceLog.Warning("camera", "GamePanelView: no main camera; goal markers are dropped");
        return;
    }
    // The origin is a point in the level, so it is projected through the main camera; the element
    // belongs to the HUD and is converted without a camera.
    const glm::vec2 startScreen = engine::RectTransformUtility::WorldToScreenPoint(camera, item.origin);
    const glm::vec2 endScreen =
        engine::RectTransformUtility::WorldToScreenPoint(nullptr, element.transform().position());
    glm::vec2 start(0.0f);
    glm::vec2 destination(0.0f);
    // Both ends are brought into the same canvas rectangle, so FlyingGoalView can interpolate
    // between them directly.
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRect, startScreen, nullptr, start);
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRect, endScreen, nullptr, destination);

    engine::GameObject& marker = engine::Instantiate(*flyingGoal, &transform());
    marker.transform().SetPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Without a separate parent the marker stays under this panel, where it was created.
    if (engine::GameObject* parent = parentForFlyingGoals.Get()) marker.transform().SetParent(&parent->transform());
    auto* markerRect = marker.transformAs<engine::RectTransform>();
    auto* view = marker.GetComponent<FlyingGoalView>();
    if (!markerRect || !view) {
        onceLog.Warning("markerTemplate",
                        "GamePanelView: the marker template is no UI object with a FlyingGoalView; goal markers are dropped");
        // The copy already exists at this point, so it is removed rather than left lying in the
        // HUD.
        engine::Destroy(marker);
        return;
    }
    // Must come before Init, which starts the flight from the present anchored position.
    markerRect->SetAnchoredPosition(start);
    view->Init(item.Id, destination, &element);
}

}  // namespace game
