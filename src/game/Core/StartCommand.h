#pragma once

namespace ioc {
class Injector;
}

namespace game {

class CurrencyManager;
class SoundManager;
class PauseManager;
class StatsHelper;
class EnemiesPool;
class InterManager;
class AnalyticsManager;
class GameInitedSignal;

// Runs once per context on StartSignal: initialises the services in their fixed order, each after
// its log line, then dispatches GameInitedSignal. The order matters: the currency listens for the
// loaded save and analytics for GameInitedSignal before either happens.
class StartCommand {
public:
    void Inject(ioc::Injector& injector);
    void Execute();

private:
    GameInitedSignal* gameInitedSignal = nullptr;
    CurrencyManager* currencyManager = nullptr;
    SoundManager* soundManager = nullptr;
    PauseManager* pauseManager = nullptr;
    StatsHelper* statsHelper = nullptr;
    EnemiesPool* enemiesPool = nullptr;
    InterManager* interManager = nullptr;
    AnalyticsManager* analyticsManager = nullptr;
};

}  // namespace game
