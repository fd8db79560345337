#pragma once

#include "game/Core/SceneInfo.h"
#include "ioc/Command.h"

namespace ioc {
class Injector;
}

namespace game {

class LevelStartedSignal;
class OnSceneViewLoadedSignal;
class ProgressManager;
class SavesManager;
class ScenesLoader;

// Runs once per context on GameInitedSignal: loads the save, opens the lobby or goes straight into
// the level, books the first launch, and then stays alive until the first panel has loaded to
// unload the start scene (or the loading scene) under it.
class GameInitedCommand : public ioc::Command {
public:
    GameInitedCommand() = default;
    ~GameInitedCommand() override;

    void Inject(ioc::Injector& injector);
    void Execute();
    // Listener on OnSceneViewLoadedSignal; only GamePanel and LobbyPanel records count.
    void ProcessSceneViewLoaded(const SceneInfoPtr& info);

private:
    SavesManager* savesManager = nullptr;
    ScenesLoader* scenesLoader = nullptr;
    ProgressManager* progressManager = nullptr;
    LevelStartedSignal* levelStartedSignal = nullptr;
    OnSceneViewLoadedSignal* onSceneViewLoadedSignal = nullptr;
};

}  // namespace game
