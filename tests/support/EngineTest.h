/*
 * Gives each test its own engine and a record of what is logged during it. The fixture builds the
 * engine, then the capture, whose callback appends each message to a list guarded by a mutex. The
 * query methods work on a copy of that list, and Tick drives the engine by hand, so time moves
 * only as the test asks.
 */
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace testsupport {

// Collects what reaches the engine's log while it lives.
class LogCapture {
public:
    struct Line {
        std::string message;
        engine::LogType type;
    };
    LogCapture() {
        id_ = engine::Log::AddCallback([this](const std::string& m, const std::string&, engine::LogType t) {
            std::lock_guard lock(mutex_);
            lines_.push_back({m, t});
        });
    }
    ~LogCapture() { engine::Log::RemoveCallback(id_); }
    // The callback holds this object's address, and a copy would remove the same id_ a second
    // time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Returns a copy, so callers can loop over it without holding the lock while new lines arrive.
    std::vector<Line> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    std::vector<std::string> messages(engine::LogType type) const {
        std::vector<std::string> out;
        for (auto& l : lines()) {
            if (l.type == type) out.push_back(l.message);
        }
        return out;
    }
    std::vector<std::string> errors() const { return messages(engine::LogType::Error); }
    std::vector<std::string> warnings() const { return messages(engine::LogType::Warning); }
    bool Contains(const std::string& text) const {
        for (auto& l : lines()) {
            if (l.message.find(text) != std::string::npos) return true;
        }
        return false;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int id_ = 0;
};

// A fresh engine per test, with a fixed seed and a capture of its log.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine_(std::make_unique<engine::Engine>()), log_(std::make_unique<LogCapture>()) {
        engine::Random::InitState(12345);
    }
    ~EngineTest() override {
        // The capture goes first, so messages logged while the engine is being destroyed are not
        // recorded.
        log_.reset();
        engine_.reset();
    }

    engine::Engine& engine() { return *engine_; }
    LogCapture& log() { return *log_; }
    // Ticks `frames` frames of `dt` real seconds each.
    void Tick(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) engine_->Tick(dt);
    }

private:
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<LogCapture> log_;
};

}  // namespace testsupport
