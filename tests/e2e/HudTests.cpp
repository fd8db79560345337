// The shipped HUD in the booted game: what a player sees of it on entering a level, by level and
// by whether the main tutorial is behind them, built from its template with every reference found.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameBoot.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Core/Config.h"
#include "game/Views/Panels/GamePanel/GamePanelView.h"
#include "game/Views/Panels/GamePanel/Goal.h"
#include "game/Views/UI/BoostButtonView.h"
#include "game/Views/UI/PauseButtonView.h"
#include "game/Views/UI/TimerView.h"
#include "game/Views/UI/WeaponReloaderView.h"
#include "game/Views/UI/XpProgressBarView.h"

namespace {

// One row of expectations. The level counts from 0 while the faces show numbers from 1, so a
// booster that opens at index 2 reads "locked lvl 3".
struct HudCase {
    const char* name;
    int level;
    bool mainDone;
    bool timerShown;  // and the booster buttons
    bool pauseShown;
    const char* speedFace;    // "locked lvl N" or "2"
    const char* levelUpFace;
};

// GoogleTest finds this by argument lookup and prints the case by its name; without it, failures
// would show the raw bytes of the struct.
void PrintTo(const HudCase& c, std::ostream* os) { *os << c.name; }

// The speed booster opens at index 2 and the level-up booster at index 1; both start with 2.
const HudCase kCases[] = {
    {"FirstLevelBeforeTheTutorial", 0, false, false, false, "locked lvl 3", "locked lvl 2"},
    {"FirstLevelAfterTheTutorial", 0, true, true, false, "locked lvl 3", "locked lvl 2"},
    {"SecondLevel", 1, true, true, true, "locked lvl 3", "2"},
    {"ThirdLevel", 2, true, true, true, "2", "2"},
};

// GameBootTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class HudTest : public e2e::GameBootTest, public ::testing::WithParamInterface<HudCase> {};

std::string Face(const game::BoostButtonView& button) {
    // activeSelf ignores the parents, so the face can be read even when the whole button is
    // hidden, as in the first case. A lock text of "lvl 3" gives "locked lvl 3".
    if (button.lockedPanel->activeSelf()) return "locked " + button.openLvlText->text;
    return button.boosterCountText->text;
}

TEST_P(HudTest, EnteringALevelShowsItsHud) {
    const HudCase& c = GetParam();
    auto store = engine::KeyValueStore::InMemory();
    const std::string level = std::to_string(c.level);
    store->SetString("SaveData", "{\"progress\":{\"level\":" + level + ",\"game_num\":" + level +
                                     ",\"skipLobby\":true,\"completedTutorials\":[" + (c.mainDone ? "\"Main\"" : "") +
                                     "]}}");
    Boot(std::move(store));
    game::GamePanelView* hud = nullptr;
    // Stops at the first frame in which the panel exists, active or not, and gives up after 10
    // seconds.
    for (int i = 0; i < 600 && !hud; ++i) {
        Tick(1);
        hud = engine::FindObjectOfType<game::GamePanelView>(true);
    }
    ASSERT_TRUE(hud) << "the HUD never loaded";
    Tick(90);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log_->warnings().empty()) << log_->warnings().front();
    EXPECT_TRUE(log_->errors().empty()) << log_->errors().front();

    auto* timer = engine::FindObjectOfType<game::TimerView>(true);
    // The timer is looked up even when inactive, because its text and bar are checked in the case
    // that hides it as well.
    ASSERT_TRUE(timer && timer->timeText && timer->progressBar);
    EXPECT_EQ(timer->gameObject().activeInHierarchy(), c.timerShown);
    // 90 frames of a running clock: a level of two minutes or less shows 1:mm.
    EXPECT_EQ(timer->timeText->text.substr(0, 2), "1:") << timer->timeText->text;
    // Some 1.5 seconds have passed. For a level of 90 seconds that leaves about 88.5 / 90, or 0.98
    // of the bar.
    EXPECT_GT(timer->progressBar->value(), 0.9f);

    auto* pause = engine::FindObjectOfType<game::PauseButtonView>(true);
    ASSERT_TRUE(pause);
    EXPECT_EQ(pause->gameObject().activeInHierarchy(), c.pauseShown);

    const std::vector<game::BoostButtonView*> boosters = engine::FindObjectsOfType<game::BoostButtonView>(true);
    // Exactly two, one of each type, is what lets the loop below treat a button that is not the
    // speed booster as the level-up one.
    ASSERT_EQ(boosters.size(), 2u);
    for (const game::BoostButtonView* button : boosters) {
        EXPECT_EQ(button->gameObject().activeInHierarchy(), c.timerShown) << button->gameObject().name;
        const bool speed = button->Type() == game::BoosterType::SpeedBooster;
        EXPECT_EQ(Face(*button), speed ? c.speedFace : c.levelUpFace) << button->gameObject().name;
    }

    // One element per goal of the level, each counting from 0.
    const auto* goals = game::Config::Instance->LevelsConfig()->FindGoalsByIndex(c.level);
    ASSERT_TRUE(goals);
    const std::vector<game::Goal*> elements = engine::FindObjectsOfType<game::Goal>();
    // Has to hold before the loop, which uses the same index for both lists. The elements must
    // therefore also be found in the order of the level's goals.
    ASSERT_EQ(elements.size(), goals->size());
    for (size_t i = 0; i < elements.size(); ++i) {
        EXPECT_EQ(elements[i]->textProgress->text, "0/" + std::to_string((*goals)[i].Count));
    }

    auto* reload = engine::FindObjectOfType<game::WeaponReloaderView>();
    ASSERT_TRUE(reload && reload->progressBar);
    EXPECT_FLOAT_EQ(reload->progressBar->value(), 1.0f) << "nothing dropped yet: ready";
    auto* xp = engine::FindObjectOfType<game::XpProgressBarView>();
    ASSERT_TRUE(xp && xp->levelText);
    // This is the player's experience level, not the level being played. The save carries no
    // experience, so it is 1 in all the cases.
    EXPECT_EQ(xp->levelText->text, "Level 1");
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(ShippedHud, HudTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HudCase>& c) { return std::string(c.param.name); });

}  // namespace
