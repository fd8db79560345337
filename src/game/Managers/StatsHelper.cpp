/*
 * Turns the plane's level and the level-up booster into flight and bombing numbers. Each getter
 * asks Current() for a balance record at the moment of the call and keeps no copy, so a level or
 * booster change shows on the next read. Inject must run before Init, which uses the signal
 * pointers at once.
 */
#include "game/Managers/StatsHelper.h"

#include "engine/core/Log.h"
#include "game/Configs/BalanceConfig.h"
#include "game/Core/Config.h"
#include "game/Core/Signals.h"
#include "game/Managers/ProgressManager.h"
#include "ioc/Injector.h"

namespace game {

StatsHelper* StatsHelper::Instance = nullptr;

StatsHelper::~StatsHelper() {
    // False when Init never ran, in which case the signal pointers may still be null.
    if (listening) {
        boosterActivatedSignal->RemoveListener(this, &StatsHelper::SetBoosted);
        boosterDeactivatedSignal->RemoveListener(this, &StatsHelper::SetUnboosted);
    }
    // A later Init on another helper may have taken Instance over; that one must stay.
    if (Instance == this) Instance = nullptr;
}

void StatsHelper::Inject(ioc::Injector& injector) {
    progressManager = &injector.Get<ProgressManager>();
    boosterActivatedSignal = &injector.Get<BoosterActivatedSignal>();
    boosterDeactivatedSignal = &injector.Get<BoosterDeactivatedSignal>();
}

void StatsHelper::Init() {
    Instance = this;
    // A repeated Init still claims Instance but must not register the listeners twice.
    if (listening) return;
    listening = true;
    boosterActivatedSignal->AddListener(this, &StatsHelper::SetBoosted);
    boosterDeactivatedSignal->AddListener(this, &StatsHelper::SetUnboosted);
}

void StatsHelper::SetBoosted(BoosterType boostType) {
    if (boostType == BoosterType::LevelUpBooster) isBoosted = true;
}

void StatsHelper::SetUnboosted(BoosterType boostType) {
    // A flag, not a count: one deactivation ends the boost even after two activations.
    if (boostType == BoosterType::LevelUpBooster) isBoosted = false;
}

const PlayerLevelCharacteristics& StatsHelper::Current() const {
    static const PlayerLevelCharacteristics kNone{};
    const Config* config = Config::Instance;
    if (!config || !config->BalanceConfig()) {
        // Shared by all helpers, so repeated getter calls log this error once per run.
        static bool reported = false;
        if (!reported) {
            reported = true;
            engine::Log::Error("StatsHelper: no BalanceConfig bound; the plane's characteristics read as zero");
        }
        return kNone;
    }
    // With plane level 3 and boosted level 5, the index is 3 until the booster signal arrives,
    // then 5.
    const int index = isBoosted ? progressManager->PlayerBoostedLevel : progressManager->PlayerLevel();
    return config->BalanceConfig()->GetPlayerLevelCharacteristics(index);
}

float StatsHelper::GetFlySpeedOfPlayer() const { return Current().FlySpeed; }
float StatsHelper::GetRotateSpeedOfPlayer() const { return Current().RotateSpeed; }
int StatsHelper::GetAmountOfPlayerBombs() const { return Current().AmountOfBomb; }
int StatsHelper::GetPlayerBombLevel() const { return Current().BombLevel; }
float StatsHelper::GetPlayerBombsInterval() const { return Current().BombsDropInterval; }
float StatsHelper::GetReloadTime() const { return Current().ReloadTime; }
float StatsHelper::GetRangeOfBombingArea() const { return Current().RangeUpgrade; }

}  // namespace game
