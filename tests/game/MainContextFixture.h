#pragma once

// The real application context for service and command tests: MainContext's own bindings, over
// an OptionsRoot with the test's Config and CommonOptions, beside the shared routine runner, on
// the engine's in-memory store. The context is launched without StartSignal, so a test runs the
// start-up steps it needs itself; Relaunch() throws the context away and builds the next one,
// as a reload does. Services are made on first use, as in the game.

#include <memory>

#include "engine/core/GameObject.h"
#include "game/Core/CommonOptions.h"
#include "game/Core/Config.h"
#include "game/Core/LoadedConfigs.h"
#include "game/Core/MainContext.h"
#include "game/Core/OptionsRoot.h"
#include "game/Utils/CoroutineExecutor.h"
#include "ioc/InjectionBinder.h"
#include "support/EngineTest.h"

namespace contexttest {

// MainContext with a Launch that does not start the game.
class UnstartedMainContext final : public game::MainContext {
public:
    explicit UnstartedMainContext(game::OptionsRoot* options) : game::MainContext(nullptr, false, options) {}

protected:
    void Launch() override {}
};

class MainContextTest : public testsupport::EngineTest {
protected:
    MainContextTest() {
        config->SetConfigs(assets);
        Relaunch();
    }
    ~MainContextTest() override {
        context_.reset();
        game::Config::Instance = nullptr;
    }

    // A fresh context: every service and signal of the last one is gone, listeners included.
    void Relaunch() {
        context_.reset();
        context_ = std::make_unique<UnstartedMainContext>(optionsRoot);
        context_->Start();
    }
    // The context's end without a successor (what a reload does before the next one starts).
    void DropContext() { context_.reset(); }

    ioc::InjectionBinder& injection() { return context_->injectionBinder(); }
    template <class T>
    T& Get() {
        return injection().Get<T>();
    }

    // The test's own, writable handle on the assets the Config shares read-only; edits show
    // through at once.
    std::shared_ptr<game::LoadedConfigs> assets = std::make_shared<game::LoadedConfigs>();
    game::CoroutineExecutor* runner =
        &engine::GameObject::Create("CoroutineExecutor").AddComponent<game::CoroutineExecutor>();
    game::OptionsRoot* optionsRoot = MakeOptions();
    game::Config* config = optionsRoot->gameObject().GetComponentInChildren<game::Config>();

private:
    static game::OptionsRoot* MakeOptions() {
        auto& object = engine::GameObject::Create("OptionsRoot");
        auto& root = object.AddComponent<game::OptionsRoot>();
        engine::GameObject::Create("Config", &object.transform()).AddComponent<game::Config>();
        engine::GameObject::Create("CommonOptions", &object.transform()).AddComponent<game::CommonOptions>();
        root.CollectOptions();
        return &root;
    }

    std::unique_ptr<ioc::Context> context_;
};

}  // namespace contexttest
