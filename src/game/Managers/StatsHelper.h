#pragma once

#include "game/Configs/BoosterType.h"

namespace ioc {
class Injector;
}

namespace game {

class BoosterActivatedSignal;
class BoosterDeactivatedSignal;
class ProgressManager;
struct PlayerLevelCharacteristics;

// The plane's current characteristics: the BalanceConfig record of the plane level, or of the
// boosted level while the level-up booster is on. Injected, or through Instance for code that
// is not. A level past the last record reads the last record (one error in the log).
class StatsHelper {
public:
    // The last StatsHelper that ran Init; null once it is destroyed.
    static StatsHelper* Instance;

    StatsHelper() = default;
    ~StatsHelper();
    StatsHelper(const StatsHelper&) = delete;
    StatsHelper& operator=(const StatsHelper&) = delete;

    void Inject(ioc::Injector& injector);
    // Once, from the start-up command: becomes Instance and follows the booster signals.
    void Init();

    float GetFlySpeedOfPlayer() const;
    float GetRotateSpeedOfPlayer() const;
    int GetAmountOfPlayerBombs() const;
    int GetPlayerBombLevel() const;
    float GetPlayerBombsInterval() const;
    // Seconds of game time.
    float GetReloadTime() const;
    float GetRangeOfBombingArea() const;

    // Listeners of the booster signals; only LevelUpBooster counts.
    void SetBoosted(BoosterType boostType);
    void SetUnboosted(BoosterType boostType);
    bool IsBoosted() const { return isBoosted; }

private:
    const PlayerLevelCharacteristics& Current() const;

    ProgressManager* progressManager = nullptr;
    BoosterActivatedSignal* boosterActivatedSignal = nullptr;
    BoosterDeactivatedSignal* boosterDeactivatedSignal = nullptr;
    bool isBoosted = false;
    bool listening = false;
};

}  // namespace game
