#include "game/Views/World/LevelBuilderMediator.h"

#include <string>

#include "engine/core/Log.h"
#include "game/Configs/BoosterConfig.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Core/Config.h"
#include "game/Core/Signals.h"
#include "game/Managers/ProgressManager.h"
#include "game/Managers/SavesManager.h"
#include "game/Tutorial/TutorialType.h"
#include "game/Views/World/LevelBuilderView.h"
#include "ioc/Injector.h"

namespace game {

void LevelBuilderMediator::Inject(ioc::Injector& injector) {
    progressManager = injector.GetPtr<ProgressManager>();
    savesManager = injector.GetPtr<SavesManager>();
    levelStartedSignal = injector.GetPtr<LevelStartedSignal>();
    startTutorialSignal = injector.GetPtr<StartTutorialSignal>();
    config = injector.GetPtr<Config>();
}

void LevelBuilderMediator::OnRegister() {
    const int levelIndex = progressManager ? progressManager->Level : 0;
    BuildCurrentLevel(levelIndex);
    if (levelStartedSignal) levelStartedSignal->AddListener(this, &LevelBuilderMediator::ProcessLevelStarted);
    // The start-up command has already started the level; its views register only now, so the
    // builder starts it again for them.
    const bool direct = levelIndex == 0 || (progressManager && progressManager->SkipLobby);
    if (direct && levelStartedSignal) levelStartedSignal->Dispatch();
    // The retry that set the flag has had its start; left set, it would hide the lobby for good.
    if (progressManager && progressManager->SkipLobby) {
        progressManager->SkipLobby = false;
        if (savesManager) savesManager->Save();
    }
}

void LevelBuilderMediator::OnRemove() {
    if (levelStartedSignal)
        levelStartedSignal->RemoveListener(this, &LevelBuilderMediator::ProcessLevelStarted);
}

void LevelBuilderMediator::BuildCurrentLevel(int levelIndex) {
    const LevelsConfig* levels = config ? config->LevelsConfig() : nullptr;
    if (!levels) {
        engine::Log::Error("LevelBuilder: level " + std::to_string(levelIndex) +
                           " is not built: there is no LevelsConfig");
        return;
    }
    // The world that holds the level, not GetWorldIDForLevel: its >= rule names the world before
    // for the first level of every world after the first, whose templates would then be wrong.
    const LevelsConfig::World* world = levels->FindWorldOfLevel(levelIndex);
    auto& view = viewAs<LevelBuilderView>();
    if (world) view.ShowWorld(world->Look());
    view.SpawnLevel(levels->FindLevelConfigByIndex(levelIndex), world ? world->Name() : std::string{},
                    levels->GetGroundMaterial(levelIndex), levelIndex);
}

void LevelBuilderMediator::ProcessLevelStarted() {
    viewAs<LevelBuilderView>().ShowLevel();
    const int levelIndex = progressManager ? progressManager->Level : 0;
    if (levelIndex == 0) RequestTutorialLater(TutorialType::Main);
    if (const BoosterConfig* boosters = config ? config->BoosterConfig() : nullptr) {
        if (boosters->GetBooster(BoosterType::LevelUpBooster).OpenLevel() == levelIndex) {
            RequestTutorialLater(TutorialType::LevelUpBooster);
        }
        if (boosters->GetBooster(BoosterType::SpeedBooster).OpenLevel() == levelIndex) {
            RequestTutorialLater(TutorialType::SpeedBooster);
        }
    }
}

void LevelBuilderMediator::RequestTutorialLater(TutorialType type) {
    // On the view's own routine: leaving the scene inside the delay ends it with the view, and the
    // guard covers a context that dies before its views.
    viewAs<LevelBuilderView>().RunAfterRealSeconds(kTutorialDelay, life_.Wrap([this, type] {
        if (startTutorialSignal) startTutorialSignal->Dispatch(type);
    }));
}

}  // namespace game
