#include "game/Managers/InterManager.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PublisherSdk.h"
#include "game/Ads/InterControllerAndroid.h"
#include "game/Ads/InterControllerEditor.h"

namespace game {

InterManager::InterManager() = default;
InterManager::~InterManager() = default;

void InterManager::Init() {
    if (engine::Application::isDevelopment()) {
        interController = std::make_unique<InterControllerEditor>();
    } else {
        // Android, and every other platform: a desktop release build talks to its SDK too.
        interController = std::make_unique<InterControllerAndroid>();
    }
    interController->Init();
}

void InterManager::ShowInter(const std::string& placement, std::function<void()> callback) {
    if (engine::Platform::sdk().IsPremium()) {
        if (callback) callback();
        return;
    }
    interWatchedCallback = std::move(callback);
    if (!interController) {
        // Init was not called: nothing can be shown, the flow ends here.
        InterFlowFinished();
        return;
    }
    interController->ShowInter(placement, life_.Wrap([this](bool interShown) { OnCloseInter(interShown); }));
}

void InterManager::CloseInter() {
    if (interController) interController->CloseInter();
}

std::string InterManager::CurrentPlacement() const {
    return interController ? interController->CurrentPlacement : std::string();
}

// Shown or not, the flow is over.
void InterManager::OnCloseInter(bool /*interShown*/) { InterFlowFinished(); }

void InterManager::InterFlowFinished() {
    std::function<void()> callback = std::move(interWatchedCallback);
    interWatchedCallback = nullptr;
    if (callback) callback();
}

}  // namespace game
