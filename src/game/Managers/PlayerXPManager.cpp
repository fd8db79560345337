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
    const int level = progressManager->PlayerLevel();
    // Past the last record this reads the last one (logged once by the config).
    const int needed = config->BalanceConfig()->GetPlayerLevelCharacteristics(level).NeededXpToUpLevel;
    if (progressManager->CollectedXp < needed) return false;
    progressManager->SetPlayerLevel(level + 1);
    onPlayerLevelUpSignal->Dispatch(progressManager->PlayerLevel());
    return true;
}

}  // namespace game
