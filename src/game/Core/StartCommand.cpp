#include "game/Core/StartCommand.h"

#include "engine/core/Log.h"
#include "game/Core/Signals.h"
#include "ioc/Injector.h"
#if __has_include("game/Managers/CurrencyManager.h")
#include "game/Managers/CurrencyManager.h"
#define SKYSTRIKE_HAS_CURRENCYMANAGER 1
#endif
#if __has_include("game/Managers/SoundManager.h")
#include "game/Managers/SoundManager.h"
#define SKYSTRIKE_HAS_SOUNDMANAGER 1
#endif
#include "game/Managers/PauseManager.h"
#if __has_include("game/Managers/StatsHelper.h")
#include "game/Managers/StatsHelper.h"
#define SKYSTRIKE_HAS_STATSHELPER 1
#endif
#if __has_include("game/Managers/EnemiesPool.h")
#include "game/Managers/EnemiesPool.h"
#define SKYSTRIKE_HAS_ENEMIESPOOL 1
#endif
#if __has_include("game/Managers/InterManager.h")
#include "game/Managers/InterManager.h"
#define SKYSTRIKE_HAS_INTERMANAGER 1
#endif
#if __has_include("game/Managers/AnalyticsManager.h")
#include "game/Managers/AnalyticsManager.h"
#define SKYSTRIKE_HAS_ANALYTICSMANAGER 1
#endif

namespace game {

void StartCommand::Inject(ioc::Injector& injector) {
    gameInitedSignal = &injector.Get<GameInitedSignal>();
#ifdef SKYSTRIKE_HAS_CURRENCYMANAGER
    currencyManager = &injector.Get<CurrencyManager>();
#endif
#ifdef SKYSTRIKE_HAS_SOUNDMANAGER
    soundManager = &injector.Get<SoundManager>();
#endif
    pauseManager = &injector.Get<PauseManager>();
#ifdef SKYSTRIKE_HAS_STATSHELPER
    statsHelper = &injector.Get<StatsHelper>();
#endif
#ifdef SKYSTRIKE_HAS_ENEMIESPOOL
    enemiesPool = &injector.Get<EnemiesPool>();
#endif
#ifdef SKYSTRIKE_HAS_INTERMANAGER
    interManager = &injector.Get<InterManager>();
#endif
#ifdef SKYSTRIKE_HAS_ANALYTICSMANAGER
    analyticsManager = &injector.Get<AnalyticsManager>();
#endif
}

void StartCommand::Execute() {
    engine::Log::Info("StartCommand execute");
    // Multi-touch stays off: the engine's event system tracks a single pointer for the whole game.
    engine::Log::Info("CurrencyManager manager initialize...");
#ifdef SKYSTRIKE_HAS_CURRENCYMANAGER
    currencyManager->Init();
#endif
    engine::Log::Info("SoundManager manager initialize...");
#ifdef SKYSTRIKE_HAS_SOUNDMANAGER
    soundManager->Init();
#endif
    engine::Log::Info("PauseManager manager initialize...");
    pauseManager->Init();
    engine::Log::Info("StatsHelper initialize...");
#ifdef SKYSTRIKE_HAS_STATSHELPER
    statsHelper->Init();
#endif
    engine::Log::Info("EnemiesPool initialize...");
#ifdef SKYSTRIKE_HAS_ENEMIESPOOL
    enemiesPool->Init();
#endif
    engine::Log::Info("InterManager initialize...");
#ifdef SKYSTRIKE_HAS_INTERMANAGER
    interManager->Init();
#endif
    engine::Log::Info("AnalyticsManager initialize...");
#ifdef SKYSTRIKE_HAS_ANALYTICSMANAGER
    analyticsManager->Init();
#endif
    engine::Log::Info("Managers initialized successfully");
    gameInitedSignal->Dispatch();
}

}  // namespace game
