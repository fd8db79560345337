#include "app/Run.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Core/Constants.h"
#include "game/Core/ConfigsLoader.h"
#include "game/Scenes/RegisterScenes.h"

namespace app {

namespace {

std::atomic<bool> stopRequested{false};

void OnSignal(int) { stopRequested = true; }

std::unique_ptr<engine::KeyValueStore> OpenStore(const std::string& path) {
    if (path == ":memory:") return engine::KeyValueStore::InMemory();
    return engine::KeyValueStore::OpenFile(path.empty() ? engine::KeyValueStore::DefaultPath()
                                                        : std::filesystem::path(path));
}

}  // namespace

int RunGame(const Options& options) {
    engine::Engine engine;
    if (!options.logFile.empty()) engine::Log::SetFile(options.logFile);
    if (options.seed) engine::Random::InitState(*options.seed);
    if (options.utcNow) {
        auto start = engine::ParseIso8601(*options.utcNow);
        if (!start) {
            std::fprintf(stderr, "skystrike: --utc-now '%s' is not an ISO-8601 UTC time such as 2026-12-29T12:00:00Z\n",
                         options.utcNow->c_str());
            return 2;
        }
        engine.SetClock(std::make_unique<engine::OffsetClock>(*start));
    }
    engine.SetStore(OpenStore(options.storePath));
    engine::Screen::SetSize(options.width * 2, options.height * 2);

    bool headless = options.headless;
    if (!headless) {
        // The window backend is not part of this build yet; play on headless so the run still works.
        engine::Log::Warning("No window backend in this build; running headless");
        headless = true;
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    game::RegisterScenes();
    // A broken configuration stops the run before the first frame, with the one error that names
    // the file and the JSON path (already in the log).
    if (!game::ConfigsLoader::LoadAll()) {
        std::fprintf(stderr, "skystrike: %s\n", game::ConfigsLoader::LastError().c_str());
        return 1;
    }
    engine::SceneManager::LoadScene(game::Constants::FirstInitScene);

    long long frameBudget = -1;
    if (options.frames) frameBudget = *options.frames;
    if (options.seconds) frameBudget = static_cast<long long>(std::ceil(*options.seconds / options.fixedDt - 1e-9));

    const float dt = static_cast<float>(options.fixedDt);
    long long frame = 0;
    auto wallStart = std::chrono::steady_clock::now();
    while (!stopRequested && !engine::Application::quitRequested() && (frameBudget < 0 || frame < frameBudget)) {
        engine.Tick(dt);
        ++frame;
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    engine::Log::Info("Skystrike: " + std::to_string(frame) + " frames (" +
                      std::to_string(static_cast<double>(frame) * options.fixedDt) + " s of play) in " +
                      std::to_string(wall) + " s");
    engine.store().Save();
    return engine.settings().exitCode;
}

int RunStoreCommand(const Options& options) {
    auto store = OpenStore(options.storePath);
    const auto& cmd = options.storeCommand;
    const std::string& verb = cmd[0];
    auto need = [&](size_t n) {
        if (cmd.size() != n) {
            std::fprintf(stderr, "skystrike store %s: expected %zu argument(s)\n", verb.c_str(), n - 1);
            return false;
        }
        return true;
    };
    if (verb == "get") {
        if (!need(2)) return 2;
        if (!store->HasKey(cmd[1])) {
            std::fprintf(stderr, "no key '%s'\n", cmd[1].c_str());
            return 1;
        }
        std::string s = store->GetString(cmd[1], "\x01");
        if (s == "\x01") {
            std::printf("%d\n", store->GetInt(cmd[1]));
        } else {
            std::printf("%s\n", s.c_str());
        }
        return 0;
    }
    if (verb == "set") {
        if (!need(3)) return 2;
        store->SetString(cmd[1], cmd[2]);
        return store->Save() ? 0 : 1;
    }
    if (verb == "set-int") {
        if (!need(3)) return 2;
        try {
            size_t used = 0;
            long v = std::stol(cmd[2], &used);
            if (used != cmd[2].size() || v < INT32_MIN || v > INT32_MAX) throw std::out_of_range("int");
            store->SetInt(cmd[1], static_cast<int32_t>(v));
        } catch (...) {
            std::fprintf(stderr, "set-int: '%s' is not a 32-bit integer\n", cmd[2].c_str());
            return 2;
        }
        return store->Save() ? 0 : 1;
    }
    if (verb == "delete") {
        if (!need(2)) return 2;
        store->DeleteKey(cmd[1]);
        return store->Save() ? 0 : 1;
    }
    if (verb == "dump") {
        if (!need(1)) return 2;
        for (const auto& e : store->Entries()) {
            if (e.isInt) {
                std::printf("%s\t(int)\t%d\n", e.key.c_str(), e.intValue);
            } else {
                std::printf("%s\t(string)\t%s\n", e.key.c_str(), e.text.c_str());
            }
        }
        return 0;
    }
    std::fprintf(stderr, "skystrike store: unknown verb '%s' (dump, get, set, set-int, delete)\n", verb.c_str());
    return 2;
}

}  // namespace app
