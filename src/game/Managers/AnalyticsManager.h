#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/Commands/LoseReason.h"
#include "game/Managers/CurrencyType.h"

namespace ioc {
class Injector;
}

namespace game {

class Config;
class CurrencyAddedSignal;
class GameInitedSignal;
class LevelPassedSignal;
class LevelStartedSignal;
class LoseLevelSignal;
class ProgressManager;

// Turns game signals into the publisher SDK's analytics reports and echoes each one it logs to
// the Analytics category ("Tracked event level_started, Level_01, 1"). Holds no state: every
// value is read from the progress model when the signal arrives.
class AnalyticsManager {
public:
    AnalyticsManager() = default;
    ~AnalyticsManager();
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    void Inject(ioc::Injector& injector);

    // Subscribes to the five signals; called once by the start-up command before
    // GameInitedSignal is dispatched.
    void Init();

    void ProcessLevelStarted();
    void ProcessLevelPassed();
    void ProcessLoseLevel(LoseReason reason);
    void ProcessCurrencyAdded(CurrencyType type, int amount);
    void ProcessGameInited();

    // "Tracked event <name>" then ", <parameter>" for each parameter, in the Analytics category.
    static void WriteTrackedToLog(std::string_view eventName, const std::vector<std::string>& parameters);

    // The name of the current level's description asset ("" when there is none).
    std::string LevelTag() const;
    // Levels passed so far + 1.
    int LevelNumber() const;
    // The Soft balance, created as 0 when absent.
    int SoftBalance();

private:
    LevelStartedSignal* levelStartedSignal = nullptr;
    LevelPassedSignal* levelPassedSignal = nullptr;
    LoseLevelSignal* loseLevelSignal = nullptr;
    CurrencyAddedSignal* currencyAddedSignal = nullptr;
    GameInitedSignal* gameInitedSignal = nullptr;
    const Config* config = nullptr;
    ProgressManager* progressManager = nullptr;
    bool subscribed = false;
};

}  // namespace game
