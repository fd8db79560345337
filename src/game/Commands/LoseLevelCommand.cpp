/*
 * Turns a lost level into a scene request; Inject must run before Execute, which uses the loader
 * pointer unchecked.
 */
#include "game/Commands/LoseLevelCommand.h"

#include "game/Core/ScenesLoader.h"
#include "ioc/Injector.h"

namespace game {

void LoseLevelCommand::Inject(ioc::Injector& injector) { scenesLoader = &injector.Get<ScenesLoader>(); }

void LoseLevelCommand::Execute(LoseReason /*reason*/) { scenesLoader->LoadScene(SceneType::LosePanel, {}, true); }

}  // namespace game
