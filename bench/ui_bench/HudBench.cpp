// One frame of the level HUD at its busiest: the real game booted headless into a level where
// both boosters are open, the world cleared away, 20 goal markers in flight and 5 experience
// popups rising. A frame is the engine's whole tick with the render world on the null backend:
// updates, routines, tweens, the canvas layout and the UI frame the renderer would draw.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/UiFrame.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/Constants.h"
#include "game/Scenes/RegisterScenes.h"
#include "game/Utils/Timer.h"
#include "game/Views/Panels/GamePanel/FlyingGoalView.h"
#include "game/Views/Panels/GamePanel/GamePanelView.h"
#include "game/Views/Panels/GamePanel/Goal.h"
#include "game/Views/UI/XpPopupView.h"
#include "game/Views/UI/XpProgressBarView.h"
#include "game/Views/World/LevelBuilderView.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Long enough that nothing lands or fades out while the benchmark runs.
constexpr float kForever = 1.0e6f;

struct BusyHud {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    std::string error;

    BusyHud(int markers, int popups) {
        engine::Log::SetStdoutEnabled(false);
        engine::Screen::SetSize(1080, 1920);
        engine::Random::InitState(1);
        auto store = engine::KeyValueStore::InMemory();
        // Level 3, where both boosters are open, for a player past the main tutorial.
        store->SetString("SaveData", R"({"progress":{"level":2,"game_num":2,"skipLobby":true,)"
                                     R"("completedTutorials":["Main"]}})");
        engine->SetStore(std::move(store));
        engine->system<engine::RenderWorld>();
        game::RegisterScenes();
        engine::SceneManager::LoadScene(game::Constants::FirstInitScene);
        game::GamePanelView* hud = nullptr;
        for (int i = 0; i < 900 && !hud; ++i) {
            engine->Tick(kDt);
            hud = engine::FindObjectOfType<game::GamePanelView>();
        }
        // The appear effects and the start-up finish.
        for (int i = 0; i < 90; ++i) engine->Tick(kDt);
        if (!hud) {
            error = "the HUD never loaded";
            return;
        }
        // Only the HUD is measured: the level goes, the clock never runs out.
        if (auto* builder = engine::FindObjectOfType<game::LevelBuilderView>(true); builder && builder->Level()) {
            engine::Destroy(builder->Level());
        }
        if (auto* timer = engine::FindObjectOfType<game::Timer>(true)) timer->IncreaseTime(kForever);
        engine->Tick(kDt);

        std::vector<game::Goal*> goals = engine::FindObjectsOfType<game::Goal>();
        auto marker = engine::Resources::Load<engine::Prefab>("Prefabs/UI/FlyingGoal");
        engine::Transform* layer = hud->transform().Find("Markers");
        if (goals.empty() || !marker || !layer) {
            error = "no goals, marker template or marker layer";
            return;
        }
        for (int i = 0; i < markers; ++i) {
            engine::GameObject& go = engine::Instantiate(*marker, layer);
            auto* view = go.GetComponent<game::FlyingGoalView>();
            auto* rt = go.transformAs<engine::RectTransform>();
            view->flightDuration = kForever;
            rt->SetAnchoredPosition({-400.0f + 40.0f * static_cast<float>(i), -600.0f});
            view->Init("Red", {0.0f, 700.0f}, goals[static_cast<size_t>(i) % goals.size()]);
        }
        auto* bar = engine::FindObjectOfType<game::XpProgressBarView>();
        auto popup = engine::Resources::Load<engine::Prefab>("Prefabs/UI/XpPopup");
        if (!bar || !bar->bar || !popup) {
            error = "no experience bar or popup template";
            return;
        }
        for (int i = 0; i < popups; ++i) {
            engine::GameObject& go = engine::Instantiate(*popup, bar->bar.Get());
            auto* view = go.GetComponent<game::XpPopupView>();
            view->lifetime = kForever;
            view->PlayLocal(5 + i, {-100.0f + 50.0f * static_cast<float>(i), 40.0f});
        }
        engine->Tick(kDt);
    }
};

void BM_HudFrame(benchmark::State& state) {
    BusyHud hud(20, 5);
    if (!hud.error.empty()) {
        state.SkipWithError(hud.error.c_str());
        return;
    }
    // The overlay is what this measures: build it although the null backend draws nothing.
    hud.engine->system<engine::RenderWorld>().captureFrames = true;
    for (auto _ : state) hud.engine->Tick(kDt);
    const engine::UiFrame& ui = hud.engine->system<engine::RenderWorld>().lastFrame().ui;
    state.counters["ui_commands"] = static_cast<double>(ui.commands.size());
    state.counters["glyphs"] = static_cast<double>(ui.glyphs.size());
    state.counters["markers"] = static_cast<double>(engine::FindObjectsOfType<game::FlyingGoalView>().size());
    state.counters["popups"] = static_cast<double>(engine::FindObjectsOfType<game::XpPopupView>().size());
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

// The same frame with no markers and no popups: what the busy HUD adds is the difference.
void BM_HudFrameIdle(benchmark::State& state) {
    BusyHud hud(0, 0);
    if (!hud.error.empty()) {
        state.SkipWithError(hud.error.c_str());
        return;
    }
    for (auto _ : state) hud.engine->Tick(kDt);
}
BENCHMARK(BM_HudFrameIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
