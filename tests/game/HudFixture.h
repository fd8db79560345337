#pragma once

// The HUD's timer, booster, reload and pause pieces in the real application context, built from
// layout templates through the fields their components declare, over the level flow's two-level
// catalogue, a booster catalogue and one plane level that reloads in 2 seconds.

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LevelFlowFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonPrefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Configs/BalanceConfig.h"
#include "game/Configs/BoosterConfig.h"
#include "game/Core/ScenesLoader.h"
#include "game/Managers/BoosterManager.h"
#include "game/Managers/StatsHelper.h"
#include "game/Views/UI/HudComponents.h"

namespace hudtest {

class HudTest : public levelflow::LevelFlowTest {
protected:
    static constexpr float kReloadSeconds = 2.0f;

    HudTest() {
        game::RegisterHudComponents();
        using game::BoosterType;
        assets->boosterConfig = std::make_shared<game::BoosterConfig>();
        assets->boosterConfig->boosters = {
            {BoosterType::SpeedBooster, 10.0f, 300, 2, 2},
            {BoosterType::LevelUpBooster, 12.0f, 400, 1, 3},
            {BoosterType::FreezingBooster, 8.0f, 350, 9999, 0},
            {BoosterType::CompassBooster, 15.0f, 250, 0, 1},
        };
        assets->balanceConfig = std::make_shared<game::BalanceConfig>();
        game::PlayerLevelCharacteristics plane;
        plane.ReloadTime = kReloadSeconds;
        assets->balanceConfig->PlayerLevelCharacteristics = {plane};
        Get<game::StatsHelper>().Init();
        // Counts are set by each test; a kind left out owns its start amount.
        progress->BoosterCounts = std::make_shared<game::BoosterCountMap>();
        hud = &engine::GameObject::Create<engine::RectTransform>("GamePanel");
        hud->AddComponent<engine::Canvas>();
    }

    // Builds a template under the HUD's canvas: its views register, and their mediators set them
    // up, inside this call.
    engine::GameObject& Build(const std::string& json) {
        auto prefab = engine::JsonPrefab::Parse(json, "hud.json");
        if (!prefab) throw std::runtime_error("the HUD template was refused: " + json);
        prefabs.push_back(prefab);
        return prefab->Build(&hud->transform());
    }
    template <class T>
    static T& At(engine::GameObject& root, const char* path) {
        engine::Transform* t = root.transform().Find(path);
        if (!t || !t->gameObject().GetComponent<T>()) throw std::runtime_error(std::string("nothing at ") + path);
        return *t->gameObject().GetComponent<T>();
    }
    static engine::GameObject& Object(engine::GameObject& root, const char* path) {
        engine::Transform* t = root.transform().Find(path);
        if (!t) throw std::runtime_error(std::string("nothing at ") + path);
        return t->gameObject();
    }

    // The data of every request for that panel still in flight.
    std::vector<std::any> Requests(game::SceneType type) {
        std::vector<std::any> out;
        for (const auto& info : Get<game::ScenesLoader>().loadingSceneInfos) {
            if (info->Type == type) out.push_back(info->Data);
        }
        return out;
    }
    void CompleteMainTutorial() { progress->CompletedTutorials.push_back(game::TutorialType::Main); }
    void SetCount(game::BoosterType type, int count) { (*progress->BoosterCounts)[type] = count; }
    game::BoosterManager& boosters() { return Get<game::BoosterManager>(); }

    engine::GameObject* hud = nullptr;

private:
    std::vector<std::shared_ptr<engine::JsonPrefab>> prefabs;
};

}  // namespace hudtest
