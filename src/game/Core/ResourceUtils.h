#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/Core/ResourceLoadTask.h"

namespace game {

class ResourceUtils {
public:
    // Starts an asynchronous load; an empty path logs an error and gives a task already
    // completed with null.
    template <class T>
    static std::shared_ptr<ResourceLoadTask<T>> LoadAsync(std::string_view resourcesPath) {
        if (resourcesPath.empty()) {
            engine::Log::Error("[ResourcesUtils] Resource path is null or empty.");
            return ResourceLoadTask<T>::Start(nullptr);
        }
        return ResourceLoadTask<T>::Start(engine::Resources::LoadAsync(resourcesPath));
    }
};

}  // namespace game
