#pragma once

#include "ioc/Mediator.h"

namespace game {

// Only the framework's registration: the view is given what it needs by injection.
class EnemyMediator final : public ioc::Mediator {};

}  // namespace game
