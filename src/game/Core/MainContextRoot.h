#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "ioc/ContextView.h"

namespace game {

class OptionsRoot;

// The main scene's context view: creates and starts MainContext when created; the context, with
// every service, signal and mediator, dies with it.
class MainContextRoot : public ioc::ContextView {
public:
    engine::Handle<OptionsRoot> optionsRoot;

    // The current root; null once it is destroyed.
    static MainContextRoot* Instance;

    void OnDestroy() override;

protected:
    std::unique_ptr<ioc::Context> CreateContext() override;
};

}  // namespace game
