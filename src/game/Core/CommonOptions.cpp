/*
 * Makes this scene component the value that the injection binder gives for CommonOptions.
 */
#include "game/Core/CommonOptions.h"

#include "ioc/InjectionBinder.h"

namespace game {

void CommonOptions::OnBinding(ioc::InjectionBinder& injectionBinder) {
    injectionBinder.Bind<CommonOptions>().ToValue(*this);
}

}  // namespace game
