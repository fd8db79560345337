#pragma once

// What every fuzz target shares: a quiet log and one engine for the whole run. A fresh engine per
// input re-read fonts, materials and templates each time and ran a few hundred inputs a second;
// instead each input starts from the same state and must leave nothing behind: what it made is
// destroyed the way a scene unload destroys it, and anything still alive afterwards (objects,
// routines, tweens, scenes) stops the run as a finding rather than leaking into the next input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/TweenManager.h"

namespace fuzz {

// Refusals log an error per input; millions of them on stdout would be most of the run's time.
// SKYSTRIKE_FUZZ_LOG=1 shows them when a case is being looked into.
inline void QuietLog() {
    const char* show = std::getenv("SKYSTRIKE_FUZZ_LOG");
    engine::LogHub::ProcessDefault().SetStdoutEnabled(show != nullptr && show[0] == '1');
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The shipped assets, for targets whose input names templates, sprites or materials.
inline const char* AssetsRoot() {
    const char* root = std::getenv("SKYSTRIKE_ASSETS");
    return root != nullptr ? root : SKYSTRIKE_SOURCE_ASSETS;
}

constexpr uint32_t kSeed = 12345;

// The run's engine over the shipped assets. Its resource cache is kept between inputs: what it
// holds are the shipped files, which no input writes.
class Session {
public:
    // Never destroyed: libFuzzer leaves through exit() at any point, and an engine torn down among
    // the other statics could reach registries already gone. It stays reachable, so not a leak.
    static Session& Get() {
        static Session* session = new Session();
        return *session;
    }

    engine::Engine& engine() { return *engine_; }

    // What exists now stays for the run (set-up the targets share); every check counts from here.
    void Keep() {
        kept_.clear();
        std::vector<engine::GameObject*> all;
        engine_->CollectAllObjects(true, all);
        kept_.insert(all.begin(), all.end());
        objects_ = engine_->objectCount();
        routines_ = engine_->routines().activeCount();
        tweens_ = Tweens();
        scenes_ = engine_->scenes().loadedCount();
        activeScene_ = engine_->scenes().active().handle();
        settings_ = engine_->settings();
        layers_ = engine_->layers();
    }

    // The state each input starts from: seeded random, an empty store, clocks at zero (the frame
    // number keeps counting, as systems compare against it), the settings and layers as kept.
    void Begin() {
        engine::Random::InitState(kSeed);
        engine_->store().DeleteAll();
        engine::TimeState fresh;
        fresh.frameCount = engine_->time().frameCount;
        fresh.realtime = engine_->time().realtime;
        engine_->time() = fresh;
        engine_->settings() = settings_;
        engine_->layers() = layers_;
    }

    // Destroys everything the input made (OnDisable and OnDestroy run, as on a scene unload), runs
    // one empty frame for the end-of-frame destruction, then checks that the engine is back where
    // Keep left it.
    void End() {
        // An OnDestroy may create objects; a few rounds catch those, as the engine's own teardown does.
        for (int round = 0; round < 4; ++round) {
            std::vector<engine::GameObject*> all;
            engine_->CollectAllObjects(true, all);
            std::vector<engine::Handle<engine::GameObject>> roots;
            for (engine::GameObject* obj : all) {
                if (obj->transform().parent() == nullptr && !kept_.count(obj)) roots.emplace_back(obj);
            }
            if (roots.empty()) break;
            for (auto& root : roots) {
                if (engine::GameObject* obj = root.Get()) engine_->DestroyNow(*obj);
            }
        }
        engine_->Tick(0.0f);
        // What the input stored goes too, or every input would look like a leak to libFuzzer.
        engine_->store().DeleteAll();
        Expect(engine_->objectCount(), objects_, "objects");
        Expect(engine_->routines().activeCount(), routines_, "routines");
        Expect(Tweens(), tweens_, "tweens");
        Expect(static_cast<size_t>(engine_->scenes().loadedCount()), static_cast<size_t>(scenes_), "loaded scenes");
        Expect(static_cast<size_t>(engine_->scenes().active().handle()), static_cast<size_t>(activeScene_), "as the active scene");
    }

private:
    Session() : engine_(std::make_unique<engine::Engine>()) {
        QuietLog();
        engine::Random::InitState(kSeed);
        engine_->resources().SetRoot(AssetsRoot());
        // The first object opens the untitled scene every later object lands in; opened here, it
        // is part of the state each input starts from.
        engine_->DestroyNow(engine::GameObject::Create("Untitled"));
        Keep();
    }

    size_t Tweens() const {
        auto* tweens = engine_->findSystem<engine::TweenManager>();
        return tweens == nullptr ? 0 : static_cast<size_t>(tweens->tweenCount() + tweens->sequenceCount());
    }

    // Left-over state is a finding: a reset that missed something must not pass silently.
    static void Expect(size_t now, size_t before, const char* what) {
        if (now == before) return;
        std::fprintf(stderr, "fuzz: %zu %s left after the input (%zu before it)\n", now, what, before);
        __builtin_trap();
    }

    std::unique_ptr<engine::Engine> engine_;
    std::unordered_set<const engine::GameObject*> kept_;
    size_t objects_ = 0;
    size_t routines_ = 0;
    size_t tweens_ = 0;
    int scenes_ = 0;
    int activeScene_ = 0;
    engine::ApplicationSettings settings_;
    engine::LayerTable layers_;
};

// Runs a registration (the game's components, a process-wide registry) with an engine of its own
// current, which then goes: what the registration also hooks into that engine, such as the debug
// console's copy of every log line, goes with it, so the lines millions of refused inputs log do
// not pile up from one input to the next.
template <class Registration>
void RegisterApart(Registration&& registration) {
    Session::Get();
    engine::Engine apart;
    registration();
}

// Begin on construction, End on leaving scope, so every return path of a target is checked.
class Input {
public:
    Input() : session_(Session::Get()) { session_.Begin(); }
    ~Input() { session_.End(); }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    engine::Engine& engine() { return session_.engine(); }

private:
    Session& session_;
};

}  // namespace fuzz
