#pragma once

// The plane as the game builds it (BuildPlayer), in the real application context, over three
// hand-made plane levels whose model templates are made in code and registered by path.

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "ProgressFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "game/Scenes/PlayerRig.h"
#include "game/Scenes/RegisterScenes.h"
#include "game/Views/World/PlaneModel.h"
#include "game/Views/World/PlayerView.h"

namespace flighttest {

inline constexpr int kScreenWidth = 1000;
inline constexpr float kFlySpeed = 10.0f;
inline constexpr float kRotateSpeed = 90.0f;

// What the plane's animator controller offers: the bank booleans and the trick triggers.
inline std::shared_ptr<engine::AnimatorController> PlaneController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("turn_left", engine::AnimatorParameterType::Bool);
    controller->AddParameter("turn_right", engine::AnimatorParameterType::Bool);
    controller->AddParameter("spin", engine::AnimatorParameterType::Trigger);
    controller->AddParameter("loop", engine::AnimatorParameterType::Trigger);
    controller->AddState("Fly");
    controller->Validate();
    return controller;
}

// A plane model: "Plane_<level>" with its effect objects and animator, which a PlaneModel points at.
inline engine::GameObject& BuildModel(int level, engine::Transform* parent) {
    auto& root = engine::GameObject::Create("Plane_" + std::to_string(level), parent);
    auto& engineFx = engine::GameObject::Create("Engine", &root.transform());
    auto& boostFx = engine::GameObject::Create("Boost", &root.transform());
    boostFx.SetActive(false);
    auto& speedFx = engine::GameObject::Create("SpeedFx", &root.transform());
    speedFx.SetActive(false);
    auto& explosion = engine::GameObject::Create("Explosion", &root.transform());
    explosion.SetActive(false);
    auto& model = root.AddComponent<game::PlaneModel>();
    model.EngineParticle = &engineFx;
    model.BoostParticle = &boostFx;
    model.SpeedFx = &speedFx;
    model.ExplosionParticle = &explosion.transform();
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(PlaneController());
    model.Animator = &animator;
    return root;
}

inline std::string ModelPath(int level) {
    return "Prefabs/FlightTest/Plane_" + std::to_string(level);
}

class FlightTest : public progresstest::ProgressFixture {
protected:
    FlightTest() {
        // The rig loads shipped templates, and they name the game's components.
        game::RegisterScenes();
        engine::Screen::SetSize(kScreenWidth, 1920);
        for (int i = 0; i < 3; ++i) {
            game::PlayerLevelCharacteristics r;
            r.FlySpeed = kFlySpeed;
            r.RotateSpeed = kRotateSpeed;
            r.AmountOfBomb = 1;
            r.ReloadTime = 1.0f;
            r.BombsDropInterval = 0.1f;
            r.FlyHeight = 2.0f + static_cast<float>(i);
            r.CameraAngle = 40.0f + 5.0f * static_cast<float>(i);
            r.PlayerModel = ModelPath(i);
            assets->balanceConfig->PlayerLevelCharacteristics.push_back(r);
            engine::Resources::Register(ModelPath(i), std::make_shared<engine::CodePrefab>(
                                                          [i](engine::Transform* p) -> engine::GameObject& {
                                                              return BuildModel(i, p);
                                                          }));
        }
        Get<game::StatsHelper>().Init();
    }

    // Builds the plane; call once the records are as the test wants them.
    game::PlayerView& Plane() {
        if (!plane_) {
            player_ = &game::BuildPlayer(*assets->balanceConfig, 0);
            plane_ = player_->GetComponent<game::PlayerView>();
        }
        return *plane_;
    }
    engine::GameObject& Player() {
        Plane();
        return *player_;
    }
    // The model under PlaneToRotate that is not on its way out; null when none.
    engine::GameObject* CurrentModel() {
        engine::Transform* holder = Plane().planeToRotate.Get();
        engine::GameObject* found = nullptr;
        for (engine::Transform* child : holder->children()) {
            if (!child->gameObject().IsDestroying()) found = &child->gameObject();
        }
        return found;
    }
    static engine::PointerEventData Drag(float fromX, float toX) {
        engine::PointerEventData e;
        e.pressPosition = {fromX, 900.0f};
        e.position = {toX, 900.0f};
        return e;
    }
    // Real seconds in frames of 0.05 s.
    void RealSeconds(float seconds) { Tick(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }

private:
    engine::GameObject* player_ = nullptr;
    game::PlayerView* plane_ = nullptr;
};

}  // namespace flighttest
