#pragma once

// Boots the real game from FirstInitScene, headless, on an in-memory store (or one the test
// hands over), and reads what it logged.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Core/Constants.h"
#include "game/Scenes/RegisterScenes.h"
#include "support/EngineTest.h"

namespace e2e {

class GameBootTest : public ::testing::Test {
protected:
    ~GameBootTest() override { ShutDown(); }

    void Boot(std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory()) {
        ShutDown();
        engine_ = std::make_unique<engine::Engine>();
        log_ = std::make_unique<testsupport::LogCapture>();
        engine::Random::InitState(7);
        engine_->SetStore(std::move(store));
        game::RegisterScenes();
        engine::SceneManager::LoadScene(game::Constants::FirstInitScene);
    }
    void ShutDown() {
        log_.reset();
        engine_.reset();
    }
    // Frames of 1/60 s of real time.
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) engine_->Tick(1.0f / 60.0f);
    }
    // A copy of the current store, as the next run of the program would find it.
    std::unique_ptr<engine::KeyValueStore> CopyStore() {
        auto copy = engine::KeyValueStore::InMemory();
        for (const auto& e : engine_->store().Entries()) {
            if (e.isInt) {
                copy->SetInt(e.key, e.intValue);
            } else {
                copy->SetString(e.key, e.text);
            }
        }
        return copy;
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& line : log_->lines()) out.push_back(engine::StripColorMarkup(line.message));
        return out;
    }
    int Count(const std::string& text) const {
        auto m = Messages();
        return static_cast<int>(std::count_if(
            m.begin(), m.end(), [&](const std::string& s) { return s.find(text) != std::string::npos; }));
    }

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<testsupport::LogCapture> log_;
};

}  // namespace e2e
