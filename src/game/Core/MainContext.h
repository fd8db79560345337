#pragma once

#include "ioc/Context.h"

namespace game {

class OptionsRoot;

// The application context: binds the options, the framework, every service, command, signal and
// mediator, then dispatches StartSignal from Launch.
class MainContext : public ioc::Context {
public:
    MainContext(ioc::ContextView* view, bool autoStart, OptionsRoot* options);

protected:
    void Launch() override;
    void MapBindings() override;

private:
    void BindServices();
    void BindCommands();
    void BindSignals();
    void BindMediators();

    OptionsRoot* optionsRoot = nullptr;
};

}  // namespace game
