#pragma once

#include "game/Core/BaseOptions.h"

namespace game {

class CommonOptions : public BaseOptions {
public:
    // Binds CommonOptions to this very instance.
    void OnBinding(ioc::InjectionBinder& injectionBinder) override;
};

}  // namespace game
