#pragma once

// The real game run by app::RunGame, headless, on a store that starts with a save document;
// once the run's own frames are over (a replay, or a few seconds) the test plays on from its
// onFinish hook with taps where the player would touch, and reads the game as it stands.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Run.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "support/EngineTest.h"
#include "support/ScreenTap.h"

namespace e2e {

inline constexpr int kLiveFps = 60;

struct Live {
    engine::Engine& engine;
    testsupport::LogCapture& log;

    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) engine.Tick(1.0f / kLiveFps);
    }
    void Seconds(double seconds) { Tick(static_cast<int>(seconds * kLiveFps + 0.5)); }
    void Tap(const engine::Component* target) {
        ASSERT_TRUE(target);
        testsupport::TapCentre(*target, [this] { Tick(1); });
        Tick(2);
    }
    static bool Loaded(const char* scene) { return engine::SceneManager::GetSceneByName(scene).isLoaded(); }
    // Ticks until `scene` is loaded, for at most `seconds`.
    bool WaitLoaded(const char* scene, double seconds) {
        for (int i = 0; i < seconds * kLiveFps && !Loaded(scene); ++i) Tick(1);
        return Loaded(scene);
    }
    // The panel once it is shown and done growing in, or null after 10 s.
    template <class V>
    V* Shown() {
        for (int i = 0; i < 10 * kLiveFps; ++i) {
            V* view = engine::FindObjectOfType<V>();
            if (view && !view->IsHiding() && view->isActiveAndEnabled()) {
                Tick(kLiveFps);
                return view;
            }
            Tick(1);
        }
        return nullptr;
    }
};

struct LiveRun {
    std::string saveData;  // the "SaveData" the store starts with
    std::string replay;    // a file of tests/e2e/replays/, or ""
    double seconds = 0;    // frames of the run itself (0: the replay's length)
    unsigned seed = 1;
    // Called once the engine exists, before the first scene (an SDK to install, store entries).
    std::function<void(engine::Engine&)> prepare;
};

// Runs the game as `run` says, then `play` on the live game; the exit code of the run.
inline int PlayLive(const LiveRun& run, const std::function<void(Live&)>& play) {
    app::Options options;
    options.headless = true;
    options.storePath = ":memory:";
    options.seed = run.seed;
    if (!run.replay.empty()) options.replayPath = std::string(SKYSTRIKE_SOURCE_ASSETS) + "/../tests/e2e/replays/" + run.replay;
    if (run.seconds > 0) options.seconds = run.seconds;
    std::unique_ptr<testsupport::LogCapture> capture;
    app::RunHooks hooks;
    hooks.onStart = [&](engine::Engine& engine) {
        capture = std::make_unique<testsupport::LogCapture>();
        engine.store().SetString("SaveData", run.saveData);
        if (run.prepare) run.prepare(engine);
    };
    hooks.onFinish = [&](engine::Engine& engine) {
        Live live{engine, *capture};
        play(live);
        capture.reset();
    };
    return app::RunGame(options, hooks);
}

// A save on level index `level` after as many passed levels, past all three tutorials.
inline std::string SaveAt(int level, bool skipLobby, const std::string& extra = "") {
    const std::string n = std::to_string(level);
    return "{\"progress\":{\"level\":" + n + ",\"game_num\":" + n + ",\"skipLobby\":" + (skipLobby ? "true" : "false") +
           ",\"completedTutorials\":[\"Main\",\"LevelUpBooster\",\"SpeedBooster\"]" + extra + "}}";
}

}  // namespace e2e
