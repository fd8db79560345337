/*
 * Builds a small HUD in code and gives tests the means to drive it. The constructor prepares the
 * sprites and a default level, a test may then replace the goals, and BuildHud creates the camera,
 * the marker template and the HUD and runs one frame so that it starts. After that, tests dispatch
 * marker requests or move the progress counters, tick frames and look at the goal elements and the
 * children of the marker layer. Goals must be chosen before BuildHud, because the elements point
 * into the level's own goal records.
 */
#pragma once

// The level's HUD in the real application context: a GamePanelView over a canvas of the
// reference size, started, with its goals panel (with the shipped goal element) and a layer for the markers,
// a main camera over the world's origin, and a level whose goals each test chooses.

#include <memory>
#include <vector>

#include "LevelFlowFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Configs/GoalsSpritesConfig.h"
#include "game/Configs/LevelGoal.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Core/SceneType.h"
#include "game/Scenes/RegisterScenes.h"
#include "game/Views/Panels/GamePanel/FlyingGoalView.h"
#include "game/Views/Panels/GamePanel/GamePanelView.h"
#include "game/Views/Panels/GamePanel/Goal.h"
#include "game/Views/Panels/GamePanel/GoalsPanelMediator.h"
#include "game/Views/Panels/GamePanel/GoalsPanelView.h"

namespace gamepanel {

using levelflow::kStep;

inline game::LevelGoal ColorGoal(const char* color, int count) {
    game::LevelGoal goal;
    goal.Type = game::GoalType::DestroyBuildingPartsColor;
    goal.Color = color;
    goal.Count = count;
    return goal;
}
inline game::LevelGoal BuildingsGoal(int count) {
    game::LevelGoal goal;
    goal.Type = game::GoalType::DestroyBuildings;
    goal.Count = count;
    return goal;
}
// The level picks which entry of the killed-enemies counters the goal reads.
inline game::LevelGoal KillGoal(int level, int count) {
    game::LevelGoal goal;
    goal.Type = game::GoalType::KillUnit;
    goal.Level = level;
    goal.Count = count;
    return goal;
}

// What the HUD is built with; every reference can be left out.
struct HudSetup {
    // When false, hud->goalsParent stays null, so Goals() and Element() must not be used.
    bool goalsPanel = true;
    bool markerTemplate = true;
    // When false, the template still creates an object, but one without a FlyingGoalView.
    bool markerView = true;
    // The Canvas component is added either way; only the view's reference to it is left empty.
    bool canvas = true;
    bool camera = true;
    float sendDelay = kStep;
    // Long by default, so launched markers stay to be counted.
    float flightDuration = 100.0f;
    // Zero by default, so flights are repeatable unless a test asks for sideways spread.
    float horizontalRandomness = 0.0f;
};

class GamePanelTest : public levelflow::LevelFlowTest {
protected:
    GamePanelTest() {
        game::RegisterScenes();  // the game's components, which the shipped templates name
        engine::Screen::SetSize(1080, 1920);
        auto sprites = std::make_shared<game::GoalsSpritesConfig>();
        // Deliberately incomplete: Blue and Yellow have no picture and only unit level 0 has one,
        // which the icon tests rely on.
        sprites->goalsColorsSprites = {{"Red", "textures/Goals/PartRed"}, {"Green", "textures/Goals/PartGreen"}};
        sprites->killUnitsSprites = {"textures/Goals/Unit0"};
        sprites->destroyBuildingsSprite = "textures/Goals/Buildings";
        assets->goalsSpritesConfig = sprites;
        SetGoals({ColorGoal("Red", 10)});
    }

    // The goals of the level being played (level 0).
    void SetGoals(std::vector<game::LevelGoal> goals) {
        // Replaces the whole catalogue, so references from LevelGoals() and the records held by
        // existing goal elements do not survive this call.
        levels->worlds = {game::LevelsConfig::World(
            "World1", {game::LevelsConfig::Level("A", 90.0f, "levels/Test_A", 25, std::move(goals))})};
        progress->Level = 0;
    }
    const std::vector<game::LevelGoal>& LevelGoals() { return *levels->FindGoalsByIndex(0); }

    void BuildHud(const HudSetup& setup = {}) {
        if (setup.camera) {
            auto& cameraObject = engine::GameObject::Create("Main Camera");
            // The tag, not the object's name, is what marks it as the main camera.
            cameraObject.tag = "MainCamera";
            cameraObject.transform().SetPosition({0.0f, 0.0f, -20.0f});
            camera = &cameraObject.AddComponent<engine::Camera>();
        }
        std::shared_ptr<engine::Prefab> marker;
        if (setup.markerTemplate) marker = MarkerTemplate(setup);
        auto goalElement = engine::Resources::Load<engine::Prefab>("Prefabs/UI/Goal");
        EXPECT_TRUE(goalElement) << "the shipped goal element";
        // Captures the locals by reference, which works only because the template is instantiated
        // before BuildHud returns; it must not be stored.
        engine::CodePrefab hudTemplate([&](engine::Transform* parent) -> engine::GameObject& {
            auto& root = engine::GameObject::Create<engine::RectTransform>("GamePanel", parent);
            auto& canvasComponent = root.AddComponent<engine::Canvas>();
            auto& view = root.AddComponent<game::GamePanelView>();
            view.sceneType = game::SceneType::GamePanel;
            view.canvasGroup = engine::Handle<engine::CanvasGroup>(&root.AddComponent<engine::CanvasGroup>());
            if (setup.canvas) view.canvas = engine::Handle<engine::Canvas>(&canvasComponent);
            view.flyingGoal = marker;
            view.sendDelay = setup.sendDelay;
            auto& layer = engine::GameObject::Create<engine::RectTransform>("Markers", &root.transform());
            Stretch(layer);
            view.parentForFlyingGoals = engine::Handle<engine::GameObject>(&layer);
            if (setup.goalsPanel) {
                auto& goalsObject = engine::GameObject::Create<engine::RectTransform>("Goals", &root.transform());
                // Moved away from the centre so that a marker's destination differs from the
                // middle of the screen.
                goalsObject.transformAs<engine::RectTransform>()->SetAnchoredPosition({200.0f, 700.0f});
                goalsObject.AddComponent<game::GoalsPanelView>().goalPrefab = goalElement;
            }
            return root;
        });
        engine::GameObject& root = engine::Instantiate(hudTemplate);
        hud = root.GetComponent<game::GamePanelView>();
        markers = &root.transform().Find("Markers")->gameObject();
        Tick(1, kStep);  // the HUD starts: from here on it hears SendFlyingGoal
    }

    game::GoalsPanelMediator& Goals() { return *hud->goalsParent; }
    // An index past the last goal throws from at() instead of reading beyond the vector.
    game::Goal& Element(int index) { return *Goals().Goals().at(static_cast<size_t>(index)).Get(); }
    // Counts only markers still on the layer: one that has landed is gone from it, so this is not
    // a total of launches.
    int MarkerCount() const { return markers->transform().childCount(); }
    // The index must be below MarkerCount(); the result is null for a marker built without its
    // view.
    game::FlyingGoalView* Marker(int index) const {
        return markers->transform().GetChild(index)->gameObject().GetComponent<game::FlyingGoalView>();
    }
    // Only makes the request. The HUD queues it or drops it at once, and a launch needs later
    // frames.
    void SendMarker(const char* id, glm::vec3 origin = glm::vec3(0.0f)) {
        Get<game::SendFlyingGoal>().Dispatch(id, origin);
    }
    // Moves the counters as ProgressManager would and tells the panel.
    void RedPartsDestroyed(int total) {
        // Sets the total and does not add to it: calls with 12 and then 13 leave 13 parts.
        progress->DestroyedPartsColors["Red"] = total;
        Get<game::GoalsRefreshedSignal>().Dispatch();
    }
    // The element's animator got "increase" (still waiting, or already playing it).
    static bool IncreaseFired(game::Goal& goal) {
        engine::Animator* animator = goal.animator.Get();
        // A trigger is used up when the animator changes state, so the state is checked too;
        // otherwise the answer would depend on whether a frame had passed.
        return animator->IsTriggerSet("increase") || animator->IsInState("Increase");
    }

    game::GamePanelView* hud = nullptr;
    engine::GameObject* markers = nullptr;
    engine::Camera* camera = nullptr;

private:
    static void Stretch(engine::GameObject& object) {
        auto* rect = object.transformAs<engine::RectTransform>();
        // Anchors on opposite corners with a zero size delta make the rect exactly as large as its
        // parent.
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
    }
    static std::shared_ptr<engine::Prefab> MarkerTemplate(const HudSetup& setup) {
        // The setup is copied, since the HUD keeps this template and runs it at each launch, long
        // after the caller's setup may be gone.
        return std::make_shared<engine::CodePrefab>([setup](engine::Transform* parent) -> engine::GameObject& {
            auto& root = engine::GameObject::Create<engine::RectTransform>("Marker", parent);
            if (!setup.markerView) return root;
            auto& image = root.AddComponent<engine::Image>();
            auto& view = root.AddComponent<game::FlyingGoalView>();
            view.goalImage = engine::Handle<engine::Image>(&image);
            view.flightDuration = setup.flightDuration;
            view.horizontalRandomness = setup.horizontalRandomness;
            return root;
        });
    }
};

}  // namespace gamepanel
