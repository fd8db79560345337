/*
 * Brings the game's services up one after another and then announces that they are ready. Inject
 * fetches the signal and the services from the injector and has to run before Execute, which uses
 * the pointers without checking them. Execute is one straight run of calls, so each Init has
 * returned before the next one begins.
 */
#include "game/Core/StartCommand.h"

#include "engine/core/Log.h"
#include "game/Core/Signals.h"
#include "game/Managers/AnalyticsManager.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/EnemiesPool.h"
#include "game/Managers/GameSettings.h"
#include "game/Managers/InterManager.h"
#include "game/Managers/MusicType.h"
#include "game/Managers/PauseManager.h"
#include "game/Managers/SoundManager.h"
#include "game/Managers/StatsHelper.h"
#include "ioc/Injector.h"

namespace game {

void StartCommand::Inject(ioc::Injector& injector) {
    gameInitedSignal = &injector.Get<GameInitedSignal>();
    currencyManager = &injector.Get<CurrencyManager>();
    soundManager = &injector.Get<SoundManager>();
    pauseManager = &injector.Get<PauseManager>();
    statsHelper = &injector.Get<StatsHelper>();
    enemiesPool = &injector.Get<EnemiesPool>();
    interManager = &injector.Get<InterManager>();
    analyticsManager = &injector.Get<AnalyticsManager>();
}

// The log line ahead of each Init names the service about to start, so when a launch stops, the
// last line shows where.
void StartCommand::Execute() {
    engine::Log::Info("StartCommand execute");
    // Multi-touch stays off: the engine's event system tracks a single pointer for the whole game.
    engine::Log::Info("CurrencyManager manager initialize...");
    currencyManager->Init();
    engine::Log::Info("SoundManager manager initialize...");
    soundManager->Init();
    // The theme runs under the whole visit; a restart builds a new manager that starts it again.
    soundManager->PlayMusic(MusicType::Theme);
    GameSettings::ApplyVibration();
    engine::Log::Info("PauseManager manager initialize...");
    pauseManager->Init();
    engine::Log::Info("StatsHelper initialize...");
    statsHelper->Init();
    engine::Log::Info("EnemiesPool initialize...");
    enemiesPool->Init();
    engine::Log::Info("InterManager initialize...");
    interManager->Init();
    engine::Log::Info("AnalyticsManager initialize...");
    analyticsManager->Init();
    engine::Log::Info("Managers initialized successfully");
    // Comes last because listeners may use the services above as soon as they are called.
    gameInitedSignal->Dispatch();
}

}  // namespace game
