#pragma once

#include "ioc/Mediator.h"

namespace game {

// Only the framework's registration.
class SpecialEffectsMediator final : public ioc::Mediator {};

}  // namespace game
