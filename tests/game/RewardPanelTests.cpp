// The reward panel after a win that opens a booster: what it shows, and that any of its ways
// out clears the pending reward in the store and closes it.

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MainContextFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Configs/BoosterConfig.h"
#include "game/Core/ScenesLoader.h"
#include "game/Core/Signals.h"
#include "game/Managers/ProgressManager.h"
#include "game/Managers/SavesManager.h"
#include "game/Scenes/PanelScenes.h"
#include "game/Views/Panels/Base/PanelComponents.h"
#include "game/Views/Panels/RewardPanel/RewardPanelView.h"
#include "game/Views/Panels/WinPanel/WinPanelComponents.h"

namespace {

using game::BoosterConfig;
using game::BoosterType;
using game::RewardPanelView;
using game::SceneType;

// Time step in seconds: the 4 steps in Open are 0.2 s, and the 40 steps after a dismissal are 2 s.
constexpr float kDt = 0.05f;

// Runs the panel from its real scene template, over a booster config made by hand and a store the
// test can read back.
class RewardPanelTest : public contexttest::MainContextTest {
protected:
    RewardPanelTest() {
        // The resource root points at the source assets so that the template and the booster
        // sprites come from there; the check on the icon's sprite depends on it.
        engine().resources().SetRoot(SKYSTRIKE_SOURCE_ASSETS);
        game::RegisterPanelComponents();
        game::RegisterWinPanelComponents();
        // The scene goes under the same name that IsLoaded looks up, and its content is built when
        // the scene is loaded.
        engine::SceneManager::RegisterScene("RewardPanel", [](engine::Scene scene) {
            game::BuildPanelScene(SceneType::RewardPanel, scene);
        });
        auto boosters = std::make_shared<BoosterConfig>();
        boosters->boosters = {
            BoosterConfig::Booster(BoosterType::SpeedBooster, 10, 300, 2, 2, "Speed Up", "Fly faster.",
                                   "textures/Boosters/Speed"),
            BoosterConfig::Booster(BoosterType::LevelUpBooster, 12, 400, 1, 3, "Level Up", "One level higher.",
                                   "textures/Boosters/LevelUp"),
            // A later record of the same level is never the one shown.
            BoosterConfig::Booster(BoosterType::CompassBooster, 15, 250, 1, 1, "Compass", "Points the way.",
                                   "textures/Boosters/Compass"),
        };
        assets->boosterConfig = boosters;
        // Loading comes before the tests change any field, so a later load does not overwrite what
        // Open sets.
        Get<game::SavesManager>().Load();
        Get<game::PanelHiddenSignal>().AddListener([this](SceneType type) { hidden.push_back(type); });
    }

    // The player a win has just brought to `level`, with the reward pending in the store.
    RewardPanelView& Open(int level) {
        auto& progress = Get<game::ProgressManager>();
        progress.Level = level;
        progress.IsWinForReward = true;
        // Saving before the panel opens puts the pending flag into the store, so a test can tell a
        // reward cleared in the stored text from one cleared in memory alone.
        Get<game::SavesManager>().Save();
        Get<game::ScenesLoader>().LoadScene(SceneType::RewardPanel);
        // Loading the scene takes some frames, so the view is looked up only after a few steps.
        Tick(4, kDt);
        auto* view = engine::FindObjectOfType<RewardPanelView>();
        EXPECT_TRUE(view) << "the reward panel did not open";
        return *view;
    }
    // Returns the raw stored text, which shows what was written and not what the progress fields
    // hold.
    static std::string Stored() { return engine::Engine::Current().store().GetString("SaveData"); }
    static bool IsLoaded() { return engine::SceneManager::GetSceneByName("RewardPanel").isLoaded(); }

    std::vector<SceneType> hidden;
};

struct ShownCase {
    int level;
    const char* name;
    const char* description;
    // The text as shown, with its prefix: an amount of 3 in the booster record reads "x3".
    const char* amount;
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class RewardPanelShownTest : public RewardPanelTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(RewardPanelShownTest, ShowsTheFirstBoosterThatOpensAtTheLevel) {
    const ShownCase& c = GetParam();
    // At level 1 both the LevelUp and the Compass record open, and the earlier one in the list
    // wins, so the panel shows "Level Up" with x3. At level 2 only the Speed record matches.
    RewardPanelView& view = Open(c.level);
    ASSERT_TRUE(view.nameText && view.descriptionText && view.amountText && view.spriteIcon);
    EXPECT_EQ(view.nameText->text, c.name);
    EXPECT_EQ(view.descriptionText->text, c.description);
    EXPECT_EQ(view.amountText->text, c.amount);
    EXPECT_TRUE(view.spriteIcon->sprite);
    // The message after << is evaluated only when the check fails, so the first element is not
    // read from an empty list.
    EXPECT_TRUE(log().warnings().empty()) << log().warnings()[0];
    EXPECT_TRUE(log().errors().empty()) << log().errors()[0];
}

// The suffix is built from the level because test names may not hold the spaces found in the
// booster names, and it must differ between cases.
INSTANTIATE_TEST_SUITE_P(Levels, RewardPanelShownTest,
                         ::testing::Values(ShownCase{1, "Level Up", "One level higher.", "x3"},
                                           ShownCase{2, "Speed Up", "Fly faster.", "x2"}),
                         [](const auto& testCase) { return "Level" + std::to_string(testCase.param.level); });

struct DismissCase {
    std::string name;
    // Holding the way out as a function lets one test body cover both buttons and the back key.
    std::function<void(RewardPanelView&)> press;
};

void PrintTo(const DismissCase& c, std::ostream* os) { *os << c.name; }

class RewardPanelDismissTest : public RewardPanelTest, public ::testing::WithParamInterface<DismissCase> {};

TEST_P(RewardPanelDismissTest, ClearsThePendingRewardInTheStoreAndClosesOnce) {
    RewardPanelView& view = Open(1);
    ASSERT_NE(Stored().find("\"isWinForReward\":true"), std::string::npos) << Stored();
    // Pressing twice covers a second tap while the panel is already hiding; the hidden signal must
    // still arrive once.
    GetParam().press(view);
    GetParam().press(view);
    // The flag and the stored text are checked before any further tick, so the reward is cleared
    // at the press and not when the panel has finished hiding.
    EXPECT_FALSE(Get<game::ProgressManager>().IsWinForReward);
    EXPECT_NE(Stored().find("\"isWinForReward\":false"), std::string::npos) << Stored();
    EXPECT_TRUE(view.IsHiding());
    // Gives the hiding time to finish; the scene is unloaded only after that.
    Tick(40, kDt);
    EXPECT_EQ(hidden, std::vector<SceneType>{SceneType::RewardPanel});
    EXPECT_FALSE(IsLoaded());

    // The next visit reads the store afresh: no reward is pending any more.
    Relaunch();
    Get<game::SavesManager>().Load();
    EXPECT_FALSE(Get<game::ProgressManager>().IsWinForReward);
    EXPECT_EQ(Get<game::ProgressManager>().Level, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, RewardPanelDismissTest,
                         ::testing::Values(DismissCase{"Claim", [](RewardPanelView& v) { v.claimButton->onClick.Invoke(); }},
                                           DismissCase{"Close", [](RewardPanelView& v) { v.closeButton->onClick.Invoke(); }},
                                           DismissCase{"BackKey", [](RewardPanelView& v) { v.OnBackKey(); }}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST_F(RewardPanelTest, TheTemplateWiresTwoDistinctButtons) {
    // Builds the template directly, without the loader, so a failure here points at the template
    // itself.
    game::BuildPanelScene(SceneType::RewardPanel, {});
    ASSERT_TRUE(log().errors().empty()) << log().errors()[0];
    auto* view = engine::FindObjectOfType<RewardPanelView>();
    ASSERT_TRUE(view && view->claimButton && view->closeButton);
    // If both fields pointed at one button, the claim and close cases would press the same object
    // and prove nothing about the other.
    EXPECT_NE(view->claimButton.Get(), view->closeButton.Get());
    EXPECT_EQ(view->Type(), SceneType::RewardPanel);
}

}  // namespace
