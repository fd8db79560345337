#pragma once

#include "engine/core/WeakSelf.h"
#include "ioc/Mediator.h"

namespace ioc {
class Injector;
}

namespace game {

class Config;
class LevelStartedSignal;
class ProgressManager;
class SavesManager;
class StartTutorialSignal;
enum class TutorialType : int;

// Chooses the level to build (ProgressManager's Level) when the main scene comes up, starts it
// at once on the first level or with SkipLobby, and on every level start shows it and asks for
// the level's tutorials one second of real time later. SkipLobby serves one start only: once the
// level it skipped the lobby for has started, it is cleared and saved, so the next run of the
// main scene shows the lobby again.
class LevelBuilderMediator final : public ioc::Mediator {
public:
    // Seconds of real time between the level start and the tutorial requests.
    static constexpr float kTutorialDelay = 1.0f;

    void Inject(ioc::Injector& injector);
    void OnRegister() override;
    void OnRemove() override;

    void ProcessLevelStarted();

private:
    void BuildCurrentLevel(int levelIndex);
    void RequestTutorialLater(TutorialType type);

    ProgressManager* progressManager = nullptr;
    SavesManager* savesManager = nullptr;
    LevelStartedSignal* levelStartedSignal = nullptr;
    StartTutorialSignal* startTutorialSignal = nullptr;
    const Config* config = nullptr;
    engine::WeakSelf life_;
};

}  // namespace game
