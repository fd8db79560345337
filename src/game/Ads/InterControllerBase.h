#pragma once

#include <functional>
#include <string>

namespace game {

// Shows interstitials on one platform. Whatever happens, the close callback of a request runs
// exactly once: true when an interstitial was shown.
class InterControllerBase {
public:
    using CloseCallback = std::function<void(bool interShown)>;

    virtual ~InterControllerBase() = default;

    // The placement of the last request.
    std::string CurrentPlacement;

    virtual void Init() = 0;
    // The base only stores the placement and the callback.
    virtual void ShowInter(const std::string& placement, CloseCallback onCloseInter);
    virtual void CloseInter() = 0;

protected:
    CloseCallback currentCallback;
};

}  // namespace game
