/*
 * Supplies the framework with a MainContext and records the root that created it in Instance.
 */
#include "game/Core/MainContextRoot.h"

#include "game/Core/MainContext.h"

namespace game {

MainContextRoot* MainContextRoot::Instance = nullptr;

std::unique_ptr<ioc::Context> MainContextRoot::CreateContext() {
    Instance = this;
    return std::make_unique<MainContext>(this, true, optionsRoot.Get());
}

void MainContextRoot::OnDestroy() {
    ioc::ContextView::OnDestroy();
    // A newer root may have taken Instance already, and destroying the old one must not clear it.
    if (Instance == this) Instance = nullptr;
}

}  // namespace game
