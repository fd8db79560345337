/*
 * Turns a click into one more level of a single upgrade. Init supplies the progress object and
 * attaches the click handler; from then on each click raises the counter chosen by upgradeType and
 * then dispatches the button's own signal.
 */
#include "game/Views/Panels/LevelUpPanel/UpgradeButton.h"

#include "engine/ui/Button.h"
#include "game/Managers/ProgressManager.h"

namespace game {

namespace {
// The counter an upgrade type raises; none for a value outside the table.
int* Counter(ProgressManager* progress, UpgradeType type) {
    if (!progress) return nullptr;
    switch (type) {
        case UpgradeType::ReloadTime: return &progress->ReloadTimeBuff;
        case UpgradeType::Range: return &progress->RangeBuff;
        case UpgradeType::AmountOfBombs: return &progress->AmountOfBombsBuff;
        case UpgradeType::FlySpeed: return &progress->FlySpeedBuff;
    }
    return nullptr;
}
}  // namespace

void UpgradeButton::Init(ProgressManager& progress) {
    progressManager = &progress;
    // A repeated Init replaces the progress object but does not add a second listener, which would
    // raise the counter twice per click.
    if (button && !listening) {
        button->onClick.AddListener(this, &UpgradeButton::OnClick);
        listening = true;
    }
}

void UpgradeButton::OnClick() {
    // The counter goes up first, so listeners that read the level already see the new value: 2
    // becomes 3 before the dispatch.
    IncrementLevel();
    OnButtonClickedSignal.Dispatch();
}

void UpgradeButton::IncrementLevel() {
    if (int* counter = Counter(progressManager, upgradeType)) ++*counter;
}

int UpgradeButton::GetCurrentLevel() const {
    const int* counter = Counter(progressManager, upgradeType);
    return counter ? *counter : 0;
}

void UpgradeButton::OnDestroy() {
    if (button && listening) button->onClick.RemoveListener(this, &UpgradeButton::OnClick);
    listening = false;
}

}  // namespace game
