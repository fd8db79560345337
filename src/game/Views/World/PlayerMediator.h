#pragma once

#include "ioc/Mediator.h"

namespace game {

// Only the framework's registration: PlayerView hears its own signals.
class PlayerMediator final : public ioc::Mediator {};

}  // namespace game
