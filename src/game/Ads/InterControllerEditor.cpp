#include "game/Ads/InterControllerEditor.h"

#include <utility>

#include "engine/core/Log.h"

namespace game {

void InterControllerEditor::ShowInter(const std::string& placement, CloseCallback onCloseInter) {
    InterControllerBase::ShowInter(placement, std::move(onCloseInter));
    engine::Log::Info("Show inter");
    CloseInter();
}

void InterControllerEditor::CloseInter() {
    // Taken out first: the callback may start the next request.
    CloseCallback callback = std::move(currentCallback);
    currentCallback = nullptr;
    if (callback) callback(true);
}

}  // namespace game
