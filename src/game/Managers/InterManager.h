#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/WeakSelf.h"

namespace game {

class InterControllerBase;

// Interstitials at the game's fixed moments. Premium players skip them; otherwise the request
// goes to the platform's controller. Whatever happens the caller's continuation runs once, when
// the interstitial flow is over, so an advertisement never blocks the game. At most one
// continuation is pending: a newer request replaces it.
class InterManager {
public:
    InterManager();
    ~InterManager();
    InterManager(const InterManager&) = delete;
    InterManager& operator=(const InterManager&) = delete;

    // Chooses the controller: the development one in development builds, else the SDK-driven
    // one (Android, and desktop release builds). Called once by the start-up command.
    void Init();
    void ShowInter(const std::string& placement, std::function<void()> callback);
    void CloseInter();
    // The controller's last placement ("" before any request).
    std::string CurrentPlacement() const;
    InterControllerBase* Controller() const { return interController.get(); }

private:
    void OnCloseInter(bool interShown);
    void InterFlowFinished();

    std::unique_ptr<InterControllerBase> interController;
    std::function<void()> interWatchedCallback;
    // Close callbacks can arrive after the manager is gone (the SDK outlives contexts).
    engine::WeakSelf life_;
};

}  // namespace game
