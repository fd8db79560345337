#pragma once

#include "ioc/Mediator.h"

namespace game {

// Only the framework's registration.
class CameraMediator final : public ioc::Mediator {};

}  // namespace game
