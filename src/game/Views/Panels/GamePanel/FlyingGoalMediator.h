#pragma once

#include "ioc/Mediator.h"

namespace game {

// The marker needs nothing from the context: only the framework's registration.
class FlyingGoalMediator final : public ioc::Mediator {};

}  // namespace game
