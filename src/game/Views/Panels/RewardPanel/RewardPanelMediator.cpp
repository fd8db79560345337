/*
 * Looks up the booster whose open level equals the player's level, hands its data to the view,
 * then waits for the view's one button signal. A press clears the reward flag, saves and starts
 * the hide, in that order. The signal listener lives from OnRegister to OnRemove.
 */
#include "game/Views/Panels/RewardPanel/RewardPanelMediator.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/Configs/BoosterConfig.h"
#include "game/Core/Config.h"
#include "game/Managers/ProgressManager.h"
#include "game/Managers/SavesManager.h"
#include "game/Views/Panels/RewardPanel/RewardPanelView.h"
#include "ioc/Injector.h"

namespace game {

void RewardPanelMediator::Inject(ioc::Injector& injector) {
    config = injector.GetPtr<Config>();
    progressManager = injector.GetPtr<ProgressManager>();
    savesManager = injector.GetPtr<SavesManager>();
}

void RewardPanelMediator::OnRegister() {
    RewardPanelView& view = rewardPanelView();
    view.AnyButtonClicked.AddListener(this, &RewardPanelMediator::OnAnyButtonClicked);

    // Without a booster config the search is skipped and only the warning is logged; without a
    // progress manager the level counts as 0.
    const BoosterConfig* boosters = config ? config->BoosterConfig() : nullptr;
    const int level = progressManager ? progressManager->Level : 0;
    if (boosters) {
        for (const auto& booster : boosters->GetBoosters()) {
            if (booster.OpenLevel() != level) continue;
            view.Init(booster.Icon(), booster.Name(), booster.Description(), booster.StartAmount());
            // The first match wins, so a second booster with the same open level is not shown.
            return;
        }
    }
    engine::Log::Warning(fmt::format("RewardPanel: no booster opens at level {}", level));
}

void RewardPanelMediator::OnRemove() {
    rewardPanelView().AnyButtonClicked.RemoveListener(this, &RewardPanelMediator::OnAnyButtonClicked);
}

RewardPanelView& RewardPanelMediator::rewardPanelView() const {
    return viewAs<RewardPanelView>();
}

void RewardPanelMediator::OnAnyButtonClicked() {
    RewardPanelView& view = rewardPanelView();
    // One answer per panel: a second press while it hides changes nothing.
    if (view.IsHiding()) return;
    if (progressManager) {
        // The flag changes before Save, so the save is made with the reward already taken.
        progressManager->IsWinForReward = false;
        if (savesManager) savesManager->Save();
    }
    view.Hide();
}

}  // namespace game
