/*
 * Clicks an upgrade button and checks which progress counter goes up and in what order its
 * listeners hear of it. Each row pairs an upgrade type with a pointer to the counter it should
 * raise, so covering another type takes just another row. A type outside the known ones must leave
 * the counters alone.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Managers/ProgressManager.h"
#include "game/Views/Panels/LevelUpPanel/UpgradeButton.h"
#include "support/EngineTest.h"

namespace {

using UpgradeButtonTest = testsupport::EngineTest;

TEST_F(UpgradeButtonTest, ClickRaisesItsCounterThenTellsThePanel) {
    game::ProgressManager progress;
    struct Case {
        game::UpgradeType type;
        int game::ProgressManager::*counter;
    } cases[] = {
        {game::UpgradeType::ReloadTime, &game::ProgressManager::ReloadTimeBuff},
        {game::UpgradeType::Range, &game::ProgressManager::RangeBuff},
        {game::UpgradeType::AmountOfBombs, &game::ProgressManager::AmountOfBombsBuff},
        {game::UpgradeType::FlySpeed, &game::ProgressManager::FlySpeedBuff},
    };
    for (const auto& c : cases) {
        auto& go = engine::GameObject::Create<engine::RectTransform>("Upgrade");
        auto& button = go.AddComponent<engine::Button>();
        auto& upgrade = go.AddComponent<game::UpgradeButton>();
        upgrade.button = &button;
        upgrade.upgradeType = c.type;
        upgrade.Init(progress);
        // Starts at -1, so a signal that never fires is told apart from one sent before the
        // counter was raised, which would give 0.
        int levelSeenByPanel = -1;
        upgrade.OnButtonClickedSignal.AddListener([&] { levelSeenByPanel = upgrade.GetCurrentLevel(); });
        button.onClick.Invoke();
        EXPECT_EQ(progress.*(c.counter), 1) << ToString(c.type);
        EXPECT_EQ(levelSeenByPanel, 1) << "the counter is raised before the panel hears the click";
        upgrade.Init(progress);  // a second Init must not double the listener
        button.onClick.Invoke();
        // One click adds one: 1 becomes 2, where a doubled listener would give 3.
        EXPECT_EQ(upgrade.GetCurrentLevel(), 2);
    }
}

TEST_F(UpgradeButtonTest, UnknownTypeChangesNothing) {
    game::ProgressManager progress;
    auto& go = engine::GameObject::Create<engine::RectTransform>("Upgrade");
    auto& upgrade = go.AddComponent<game::UpgradeButton>();
    // The cast forces a value with no counter behind it; the level then reads 0 and the increment
    // has no effect.
    upgrade.upgradeType = static_cast<game::UpgradeType>(9);
    upgrade.Init(progress);
    upgrade.IncrementLevel();
    EXPECT_EQ(upgrade.GetCurrentLevel(), 0);
    EXPECT_EQ(progress.ReloadTimeBuff + progress.RangeBuff + progress.AmountOfBombsBuff + progress.FlySpeedBuff, 0);
}

}  // namespace
