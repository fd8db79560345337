#pragma once

#include "ioc/Mediator.h"

namespace game {

// Only the framework's registration: the bomb is given its signal by injection.
class BombMediator final : public ioc::Mediator {};

}  // namespace game
