#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

namespace game {

// A result that arrives later, on the main thread. The first completion wins; later ones are
// ignored. Wait on it from a routine with `co_await task->Wait();` (it resumes on the first
// frame after the completion).
template <class T>
class TaskBase {
public:
    virtual ~TaskBase() = default;

    bool IsCompleted() const { return completed_; }
    // Valid once completed.
    const T& Result() const { return result_; }

    void OnTaskCompleted(T result) {
        if (completed_) return;
        completed_ = true;
        result_ = std::move(result);
        auto callbacks = std::move(callbacks_);
        for (auto& callback : callbacks) callback(result_);
    }

    // Runs at completion, or at once when already complete.
    void OnCompleted(std::function<void(const T&)> callback) {
        if (completed_) {
            callback(result_);
        } else {
            callbacks_.push_back(std::move(callback));
        }
    }

    engine::WaitUntil Wait() const {
        return engine::WaitUntil{[self = this] { return self->completed_; }};
    }

private:
    bool completed_ = false;
    T result_{};
    std::vector<std::function<void(const T&)>> callbacks_;
};

}  // namespace game
