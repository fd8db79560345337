// The two waits a player sees between screens, in the real game headless: from the lobby's play
// press to the level's first frame, and from a panel's close (the restart through the loading
// scene) to the next lobby taking presses. Frames are fixed 1/60 s steps, run as fast as they go,
// so real-time waits are stepped, not slept; the figure is the wall time of those frames.

#include <memory>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/Core/Constants.h"
#include "game/Core/MainContextRoot.h"
#include "game/Core/SceneType.h"
#include "game/Core/ScenesLoader.h"
#include "game/Scenes/RegisterScenes.h"
#include "game/Views/Panels/GamePanel/GamePanelView.h"
#include "game/Views/Panels/LobbyPanel/LobbyPanelView.h"
#include "ioc/Context.h"
#include "ioc/InjectionBinder.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kMaxFrames = 600;

// The game booted headless into the lobby of level 2, for a player past the main tutorial.
struct Lobby {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    bool ready = false;

    Lobby() {
        engine::Log::SetStdoutEnabled(false);
        engine::Random::InitState(1);
        auto store = engine::KeyValueStore::InMemory();
        store->SetString("SaveData", R"({"progress":{"level":1,"game_num":1,"completedTutorials":["Main"]}})");
        engine->SetStore(std::move(store));
        game::RegisterScenes();
        engine::SceneManager::LoadScene(game::Constants::FirstInitScene);
        ready = TickUntilLobby() >= 0;
    }

    // Frames until a lobby of a context other than `previous` has run its first frame (its
    // buttons take presses), or -1.
    int TickUntilLobby(const game::MainContextRoot* previous = nullptr) {
        for (int i = 0; i < kMaxFrames; ++i) {
            engine->Tick(kDt);
            if (game::MainContextRoot::Instance && game::MainContextRoot::Instance != previous &&
                engine::FindObjectOfType<game::LobbyPanelView>()) {
                engine->Tick(kDt);
                return i + 2;
            }
        }
        return -1;
    }
    // Frames until the level's HUD has run its first frame, or -1.
    int TickUntilLevel() {
        for (int i = 0; i < kMaxFrames; ++i) {
            engine->Tick(kDt);
            if (engine::FindObjectOfType<game::GamePanelView>() &&
                !engine::SceneManager::GetSceneByName("LobbyPanel").isLoaded()) {
                engine->Tick(kDt);
                return i + 2;
            }
        }
        return -1;
    }
    // What a panel's close does: the loading scene, which restarts the main scene and its context.
    // Returns the context root that goes.
    const game::MainContextRoot* Restart() {
        // Lives back to full, so that every play can spend one.
        engine->store().SetInt("stamina.current", 5);
        const game::MainContextRoot* old = game::MainContextRoot::Instance;
        old->context()->injectionBinder().Get<game::ScenesLoader>().LoadScene(game::SceneType::LoadingScene);
        return old;
    }
};

void BM_LobbyToLevel(benchmark::State& state) {
    Lobby lobby;
    if (!lobby.ready) {
        state.SkipWithError("the lobby never came");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        auto* view = engine::FindObjectOfType<game::LobbyPanelView>();
        if (!view || !view->playButton) {
            state.SkipWithError("no lobby with a play button");
            return;
        }
        view->playButton->onClick.Invoke();
        frames = lobby.TickUntilLevel();
        if (frames < 0) {
            state.SkipWithError("the level never started");
            return;
        }
        state.PauseTiming();
        const bool back = lobby.TickUntilLobby(lobby.Restart()) >= 0;
        state.ResumeTiming();
        if (!back) {
            state.SkipWithError("no lobby after the restart");
            return;
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_LobbyToLevel)->Unit(benchmark::kMillisecond);

void BM_RestartThroughLoadingScene(benchmark::State& state) {
    Lobby lobby;
    if (!lobby.ready) {
        state.SkipWithError("the lobby never came");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        frames = lobby.TickUntilLobby(lobby.Restart());
        if (frames < 0) {
            state.SkipWithError("no lobby after the restart");
            return;
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_RestartThroughLoadingScene)->Unit(benchmark::kMillisecond);

}  // namespace
