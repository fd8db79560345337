/*
 * Carries out a won level in a fixed order: reward, progress, input block, stamina, win panel,
 * timer. The services come from Inject, which must run before Execute, and the reward travels to
 * the lobby through ProgressManager.
 */
#include "game/Commands/WinLevelCommand.h"

#include "game/Configs/LevelsConfig.h"
#include "game/Core/Config.h"
#include "game/Core/ScenesLoader.h"
#include "game/Core/Signals.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/IStaminaService.h"
#include "game/Managers/ProgressManager.h"
#include "game/Managers/SavesManager.h"
#include "game/Utils/Timer.h"
#include "game/Utils/TimerManager.h"
#include "ioc/Injector.h"

namespace game {

void WinLevelCommand::Inject(ioc::Injector& injector) {
    config = &injector.Get<Config>();
    Stamina = &injector.Get<IStaminaService>();
    timerManager = &injector.Get<TimerManager>();
    scenesLoader = &injector.Get<ScenesLoader>();
    progressManager = &injector.Get<ProgressManager>();
    currencyManager = &injector.Get<CurrencyManager>();
    blockInputSignal = &injector.Get<BlockInputSignal>();
}

void WinLevelCommand::Execute() {
    GettingReward();
    // Must follow GettingReward, which looks the reward up by the current level index.
    progressManager->LevelPassed();
    blockInputSignal->Dispatch(true);
    Stamina->GiveBackToPlayer();
    scenesLoader->LoadScene(SceneType::WinPanel, {}, true);
    // Keeps the measured run for the win panel's stars; drops the end listeners.
    timerManager->GetTimer("Game").Cansel();
}

// Assigns RewardInLobby instead of adding to it, so a reward still stored there is replaced.
void WinLevelCommand::GettingReward() {
    // Read before LevelPassed moves the index on: the reward of the level just won.
    const LevelsConfig::Level level =
        config->LevelsConfig() ? config->LevelsConfig()->GetLevelByIndex(progressManager->Level) : LevelsConfig::Level{};
    progressManager->RewardInLobby = level.SoftReward();
    // Saves before Execute calls LevelPassed, so this save happens with the level index not yet
    // moved on; with no saves manager the reward stays in memory only.
    if (game::SavesManager* saves = progressManager->SavesManager()) saves->Save();
}

}  // namespace game
