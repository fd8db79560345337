#include "game/Managers/PlayerXPManager.h"

#include "engine/core/Log.h"
#include "game/Configs/BalanceConfig.h"
#include "game/Core/Config.h"
#include "game/Core/ScenesLoader.h"
#include "game/Core/Signals.h"
#include "game/Managers/ProgressManager.h"
#include "ioc/Injector.h"

namespace game {

void PlayerXPManager::Inject(ioc::Injector& injector) {
    progressManager = &injector.Get<ProgressManager>();
    // Part of the context's wiring for the level-up panel; nothing here opens scenes yet.
    if (injector.HasBinding<ScenesLoader>()) scenesLoader = &injector.Get<ScenesLoader>();
    onPlayerXPUpdatedSignal = &injector.Get<OnPlayerXPUpdatedSignal>();
    onPlayerLevelUpSignal = &injector.Get<OnPlayerLevelUpSignal>();
}

void PlayerXPManager::AddXp(int xpAmount) { onPlayerXPUpdatedSignal->Dispatch(xpAmount); }

bool PlayerXPManager::CollectPopupXp(int amount) {
    progressManager->CollectedXp += amount;
    const Config* config = Config::Instance;
    if (!config || !config->BalanceConfig()) {
        engine::Log::Error("PlayerXPManager: no BalanceConfig bound; the plane level cannot change");
        return false;
    }
    const BalanceConfig& balance = *config->BalanceConfig();
    const int level = progressManager->PlayerLevel();
    // Past the last record there is no threshold: the plane stays where it is rather than going
    // up on every popup (the read logs the missing record once).
    const int needed = balance.GetPlayerLevelCharacteristics(level).NeededXpToUpLevel;
    if (level >= static_cast<int>(balance.PlayerLevelCharacteristics.size())) return false;
    if (progressManager->CollectedXp < needed) return false;
    progressManager->SetPlayerLevel(level + 1);
    onPlayerLevelUpSignal->Dispatch(progressManager->PlayerLevel());
    return true;
}

}  // namespace game
