#pragma once

#include "ioc/Mediator.h"

namespace game {

// Adds nothing: its binding is what gets DebuggerWrapperView injected.
class DebuggerWrapperMediator final : public ioc::Mediator {
public:
    void OnRegister() override {}
    void OnRemove() override {}
};

}  // namespace game
