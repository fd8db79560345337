#pragma once

#include "game/Commands/LoseReason.h"

namespace ioc {
class Injector;
}

namespace game {

class ScenesLoader;

// LoseLevelSignal: opens the lose panel, whatever the reason.
class LoseLevelCommand {
public:
    void Inject(ioc::Injector& injector);
    void Execute(LoseReason reason);

private:
    ScenesLoader* scenesLoader = nullptr;
};

}  // namespace game
