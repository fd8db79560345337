#pragma once

// Bombs in the real application context: the plane's records, StatsHelper published, and spies
// on what a blast reports (shakes, haptics, experience, goal markers, building hits).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "ProgressFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "game/Core/Signals.h"
#include "game/Scenes/RegisterScenes.h"
#include "game/Views/World/BombView.h"

namespace bombtest {

// Seconds of game time per frame: one physics step each.
inline constexpr float kStep = 0.02f;

struct Record {
    int bombs = 0;
    float interval = 0.0f;
    float reload = 0.0f;
    int bombLevel = 0;
    float range = 0.0f;
};

class BombFixture : public progresstest::ProgressFixture {
protected:
    BombFixture() {
        // The rig loads shipped templates, and they name the game's components.
        game::RegisterScenes();
        SetRecords({{3, 0.2f, 2.0f, 4, 1.0f}, {5, 0.2f, 2.0f, 7, 1.5f}, {5, 0.2f, 2.0f, 7, 2.0f}});
        assets->balanceConfig->EnemySettings = {{game::EnemyType::Basic, 7}, {game::EnemyType::Fast, 9}};
        Get<game::StatsHelper>().Init();
        engine::Platform::haptics().logCalls = false;
        Get<game::ShakeCameraSignal>().AddListener([this](game::ShakeType type) { shakes.push_back(type); });
        Get<game::OnPlayerXPUpdatedSignal>().AddListener([this](int amount) { xp.push_back(amount); });
        Get<game::SendFlyingGoal>().AddListener(
            [this](const std::string& id, const glm::vec3& at) { markers.emplace_back(id, at); });
        Get<game::BuildingTakenDamageSignal>().AddListener([this] { ++buildingHits; });
    }

    void SetRecords(const std::vector<Record>& records) {
        auto& list = assets->balanceConfig->PlayerLevelCharacteristics;
        list.clear();
        for (const Record& r : records) {
            game::PlayerLevelCharacteristics c;
            c.NeededXpToUpLevel = 1000;
            c.AmountOfBomb = r.bombs;
            c.BombsDropInterval = r.interval;
            c.ReloadTime = r.reload;
            c.BombLevel = r.bombLevel;
            c.RangeUpgrade = r.range;
            list.push_back(c);
        }
    }

    // A bomb as the template makes it: a dynamic body of mass 1, a trigger sphere on "Bomb" and
    // the view. Every bomb made is noted in `bombs` and `bombTimes`.
    std::shared_ptr<engine::Prefab> BombPrefab(float radius = 5.0f) {
        return std::make_shared<engine::CodePrefab>(
            [this, radius](engine::Transform* parent) -> engine::GameObject& {
                auto& go = engine::GameObject::Create("Bomb", parent);
                go.SetLayer(engine::LayerMask::NameToLayer("Bomb"));
                go.AddComponent<engine::Rigidbody>().SetMass(1.0f);
                auto& sphere = go.AddComponent<engine::SphereCollider>();
                sphere.SetIsTrigger(true);
                sphere.SetRadius(0.2f);
                auto& view = go.AddComponent<game::BombView>();
                view.explosionRadius = radius;
                view.explosionPrefab = explosionPrefab;
                bombs.emplace_back(&view);
                bombTimes.push_back(engine::Time::time());
                return go;
            });
    }

    int LightImpacts() const {
        int n = 0;
        for (engine::HapticPattern p : engine::Platform::haptics().played())
            n += p == engine::HapticPattern::LightImpact;
        return n;
    }

    // Every explosion effect made; the bomb places it after the build.
    std::shared_ptr<engine::Prefab> explosionPrefab =
        std::make_shared<engine::CodePrefab>([this](engine::Transform* parent) -> engine::GameObject& {
            auto& go = engine::GameObject::Create("Explosion", parent);
            effects.emplace_back(&go);
            return go;
        });
    std::vector<engine::Handle<engine::GameObject>> effects;

    std::vector<engine::Handle<game::BombView>> bombs;
    std::vector<float> bombTimes;
    std::vector<game::ShakeType> shakes;
    std::vector<int> xp;
    std::vector<std::pair<std::string, glm::vec3>> markers;
    int buildingHits = 0;
};

}  // namespace bombtest
