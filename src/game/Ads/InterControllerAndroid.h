#pragma once

#include "game/Ads/InterControllerBase.h"

namespace game {

// Interstitials through the publisher's SDK (engine::Platform::sdk()): shown when the SDK has one
// for the placement, else the request ends at once. Used on Android, and on desktop builds that
// are not development builds (with the development SDK standing in for the publisher's).
class InterControllerAndroid final : public InterControllerBase {
public:
    void Init() override {}
    void ShowInter(const std::string& placement, CloseCallback onCloseInter) override;
    void CloseInter() override {}
};

}  // namespace game
