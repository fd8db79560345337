#pragma once

#include "game/Ads/InterControllerBase.h"

namespace game {

// The development stand-in: logs "Show inter" and ends the request inside the call.
class InterControllerEditor final : public InterControllerBase {
public:
    void Init() override {}
    void ShowInter(const std::string& placement, CloseCallback onCloseInter) override;
    void CloseInter() override;
};

}  // namespace game
