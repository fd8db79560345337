#pragma once

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/Core/TaskBase.h"
#include "ioc/TypeName.h"

namespace game {

// An engine asynchronous resource request as a task of std::shared_ptr<T>: completes with the
// asset when it exists and is a T, otherwise with null and an error line.
template <class T>
class ResourceLoadTask : public TaskBase<std::shared_ptr<T>> {
public:
    explicit ResourceLoadTask(const std::shared_ptr<engine::ResourceRequest>& request) : resourceRequest(request) {}

    // Hooks the request's completion; a task without a request completes with null at once.
    static std::shared_ptr<ResourceLoadTask> Start(const std::shared_ptr<engine::ResourceRequest>& request) {
        auto task = std::make_shared<ResourceLoadTask>(request);
        if (!request) {
            task->OnTaskCompleted(nullptr);
            return task;
        }
        // The pending request keeps the task alive until it completes (or the engine goes).
        request->OnCompleted([self = task](engine::ResourceRequest& done) {
            auto asset = done.assetAs<T>();
            if (!asset) {
                engine::Log::Error("[ResourceLoadTask] Failed to load resource of type " + ioc::TypeName<T>());
            }
            self->OnTaskCompleted(std::move(asset));
        });
        return task;
    }

    // Held weakly: the request owns the task while it is pending, not the other way round.
    std::weak_ptr<engine::ResourceRequest> resourceRequest;
};

}  // namespace game
