/*
 * Checks when the pause button shows, when it takes taps and what a tap sets off. BuildButton
 * stores the level number first and then builds the view from JSON; Tap invokes the click event
 * directly, with no pointer input. A listener added in the constructor writes the block signals
 * down in heard, which the tests read together with PanelRequested.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/ui/Button.h"

namespace {

using game::TutorialType;

constexpr const char* kPauseButton = R"({"name": "Pause", "rectTransform": {},
  "components": [{"type": "Button"}, {"type": "PauseButtonView", "button": "."}]})";

class PauseButtonTest : public hudtest::HudTest {
protected:
    PauseButtonTest() {
        // The text is put together while the signal is being handled, so a panel requested by then
        // adds the suffix. A plain "block" therefore proves the order: block first, request
        // second.
        Get<game::BlockInputSignal>().AddListener([this](bool block) {
            heard.push_back(std::string(block ? "block" : "unblock") +
                            (PanelRequested(game::SceneType::PausePanel) ? " after the request" : ""));
        });
    }
    engine::Button& BuildButton(int level) {
        progress->Level = level;
        return *Build(kPauseButton).GetComponent<engine::Button>();
    }
    void Tap(engine::Button& button) { button.onClick.Invoke(); }

    std::vector<std::string> heard;
};

TEST_F(PauseButtonTest, HiddenOnTheFirstLevelOnly) {
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        engine::Button& button = BuildButton(level);
        EXPECT_EQ(button.gameObject().activeSelf(), level != 0);
        engine::Destroy(button.gameObject());
        Tick(1, levelflow::kStep);
    }
}

TEST_F(PauseButtonTest, ATapBlocksTheInputThenAsksForThePausePanel) {
    Tap(BuildButton(1));
    EXPECT_EQ(heard, std::vector<std::string>{"block"});
    EXPECT_TRUE(PanelRequested(game::SceneType::PausePanel));
}

TEST_F(PauseButtonTest, ATapDuringAnyTutorialDoesNothing) {
    engine::Button& button = BuildButton(1);
    for (TutorialType tutor : {TutorialType::Main, TutorialType::LevelUpBooster, TutorialType::SpeedBooster}) {
        SCOPED_TRACE(std::string(game::ToString(tutor)));
        progress->CurrentActiveTutor = tutor;
        // The button was built before the tutorial was set, so the view has to look at
        // CurrentActiveTutor at the moment of the tap.
        Tap(button);
        EXPECT_TRUE(heard.empty());
        EXPECT_FALSE(PanelRequested(game::SceneType::PausePanel));
    }
}

TEST_F(PauseButtonTest, OnceEveryGoalIsMetTheButtonStaysButTakesNoTaps) {
    engine::Button& button = BuildButton(1);
    Dispatch<game::LevelStartedSignal>();
    progress->EnemyKilled(0);  // the level's one goal
    ASSERT_TRUE(progress->IsWaitingToComplete());
    EXPECT_TRUE(button.gameObject().activeSelf());
    EXPECT_FALSE(button.interactable());
}

TEST_F(PauseButtonTest, WithoutAButtonTheViewReportsItOnce) {
    progress->Level = 1;
    Build(R"({"name": "Bare", "rectTransform": {}, "components": [{"type": "PauseButtonView"}]})");
    progress->EnemyKilled(0);
    // The whole list is compared, so a second warning fails the test too.
    EXPECT_EQ(log().warnings(), std::vector<std::string>{R"(PauseButtonView on "Bare": button is not set)"});
}

}  // namespace
