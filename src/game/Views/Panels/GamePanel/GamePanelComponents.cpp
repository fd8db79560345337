/*
 * Tells the component registry which fields of the HUD's types a template may set, and within
 * which bounds. The HUD panel adds its own fields to the builder that already received the shared
 * panel fields; the other three types are declared in one chain each.
 */
#include "game/Views/Panels/GamePanel/GamePanelComponents.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Prefab.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Views/Panels/Base/PanelFields.h"
#include "game/Views/Panels/GamePanel/FlyingGoalView.h"
#include "game/Views/Panels/GamePanel/GamePanelView.h"
#include "game/Views/Panels/GamePanel/Goal.h"
#include "game/Views/Panels/GamePanel/GoalsPanelView.h"

namespace game {

void RegisterGamePanelComponents() {
    // Kept in a variable because DeclareBasePanelFields takes the builder by reference and the
    // HUD's own fields follow on it.
    auto hud = engine::ComponentRegistry::Register<GamePanelView>("GamePanelView");
    DeclareBasePanelFields<GamePanelView>(hud);
    // Above(0) shuts out 0 as well, unlike AtLeast(0): sendDelay is the step between launches, and
    // GamePanelView::Update has a separate branch for a step that is not positive.
    hud.Field("flyingGoal", &GamePanelView::flyingGoal)
        .Field("canvas", &GamePanelView::canvas)
        .Field("parentForFlyingGoals", &GamePanelView::parentForFlyingGoals)
        .Field("sendDelay", &GamePanelView::sendDelay)
        .Above(0);
    engine::ComponentRegistry::Register<GoalsPanelView>("GoalsPanelView").Field("goalPrefab", &GoalsPanelView::goalPrefab);
    // The icons' config is the loaded one, handed over by the goals panel.
    engine::ComponentRegistry::Register<Goal>("Goal")
        .Field("icon", &Goal::icon)
        .Field("textProgress", &Goal::textProgress)
        .Field("animator", &Goal::animator);
    // horizontalRandomness is used as the range from its negative to itself, so a negative value
    // would turn the range round. arcHeight has no bound: a negative one bends the flight
    // downwards.
    engine::ComponentRegistry::Register<FlyingGoalView>("FlyingGoalView")
        .Field("goalImage", &FlyingGoalView::goalImage)
        .Field("flightDuration", &FlyingGoalView::flightDuration)
        .AtLeast(0)
        .Field("arcHeight", &FlyingGoalView::arcHeight)
        .Field("horizontalRandomness", &FlyingGoalView::horizontalRandomness)
        .AtLeast(0)
        .Field("redSprite", &FlyingGoalView::redSprite)
        .Field("greenSprite", &FlyingGoalView::greenSprite)
        .Field("blueSprite", &FlyingGoalView::blueSprite)
        .Field("yellowSprite", &FlyingGoalView::yellowSprite)
        .Field("enemiesSprite", &FlyingGoalView::enemiesSprite);
}

}  // namespace game
