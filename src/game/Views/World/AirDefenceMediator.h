#pragma once

#include "ioc/Mediator.h"

namespace game {

// Only the framework's registration.
class AirDefenceMediator final : public ioc::Mediator {};

}  // namespace game
