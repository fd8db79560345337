/*
 * Checks the level's time display: its text, its bar, the bar's colour and when it is visible. A
 * small object tree is built from JSON, with the view finding its text, slider and image by path.
 * Tests then run the game timer or send tutorial signals and look at the widgets. Timer and
 * progress outlive a single display, so tests that build several in a loop must set up that state
 * before each build.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Views/UI/TimerView.h"

namespace {

using levelflow::kStep;

// Red with nothing left, green with everything left.
constexpr const char* kTimer = R"({
  "name": "Timer", "rectTransform": {},
  "components": [{"type": "TimerView", "fillImage": "Bar/Fill", "progressBar": "Bar", "timeText": "Time",
                  "colorProgressBar": [[0, 1, 0, 0, 1], [1, 0, 1, 0, 1]]}],
  "children": [
    {"name": "Bar", "rectTransform": {}, "components": [{"type": "Slider", "fillRect": "Bar/Fill"}],
     "children": [{"name": "Fill", "rectTransform": {}, "components": [{"type": "Image"}]}]},
    {"name": "Time", "rectTransform": {}, "components": [{"type": "Text"}]}]})";

class TimerDisplayTest : public hudtest::HudTest {
protected:
    // The three pointers refer to parts of the newest display and do not own them. They dangle
    // once its root is destroyed, until the next call sets them again.
    engine::GameObject& BuildTimer() {
        engine::GameObject& root = Build(kTimer);
        text = &At<engine::Text>(root, "Time");
        slider = &At<engine::Slider>(root, "Bar");
        fill = &At<engine::Image>(root, "Bar/Fill");
        return root;
    }
    void ExpectShown(const std::string& time, float left, const glm::vec4& colour) {
        EXPECT_EQ(text->text, time);
        // Bar and colour come from divisions of floats, so they are compared within a small
        // tolerance, while the text must match exactly.
        EXPECT_NEAR(slider->value(), left, 1e-5f);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(fill->color[i], colour[i], 1e-5f) << "channel " << i;
    }

    engine::Text* text = nullptr;
    engine::Slider* slider = nullptr;
    engine::Image* fill = nullptr;
};

TEST_F(TimerDisplayTest, TimeIsWholeMinutesAndTwoDigitSeconds) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // Seconds are cut, not rounded: 95.7 is one minute and 35 seconds, and 59.99 stays at 0:59.
    // Minutes have no leading zero and may take two digits. A timer slightly past its end gives a
    // small negative value, which must show as 0:00 without a minus sign.
    const Case cases[] = {{95.7f, "1:35"}, {0.4f, "0:00"},  {90.0f, "1:30"},   {59.99f, "0:59"},
                          {60.0f, "1:00"}, {605.0f, "10:05"}, {-0.01f, "0:00"}};
    CompleteMainTutorial();
    auto& view = *BuildTimer().GetComponent<game::TimerView>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        view.UpdateTime(c.seconds);
        EXPECT_EQ(text->text, c.shown);
    }
}

TEST_F(TimerDisplayTest, FollowsTheGameTimerEveryTickWithTheGradientsColour) {
    CompleteMainTutorial();
    BuildTimer();
    Dispatch<game::LevelStartedSignal>();
    ExpectShown("1:30", 1.0f, {0.0f, 1.0f, 0.0f, 1.0f});
    // With 60 of 90 seconds left the bar stands at 2/3. The gradient blends linearly from red at 0
    // to green at 1, giving 1/3 red and 2/3 green.
    GameSeconds(30.0f);
    ExpectShown("1:00", 2.0f / 3.0f, {1.0f / 3.0f, 2.0f / 3.0f, 0.0f, 1.0f});
    // A quarter of a second remains. The text already reads 0:00 because it drops fractions, while
    // the bar and colour still show the last sliver.
    GameSeconds(59.75f);
    ExpectShown("0:00", 0.25f / 90.0f, {1.0f - 0.25f / 90.0f, 0.25f / 90.0f, 0.0f, 1.0f});
}

// Before the level starts (or on a level without a time limit) the "Game" timer has no run: the
// display shows nothing left, never a division by zero.
TEST_F(TimerDisplayTest, ATimerWithoutARunShowsNothingLeft) {
    // The untouched timer has to come first, because the same timer serves both passes and cannot
    // return to "never played" after Play. A 0 / 0 would give NaN, which fails the near
    // comparisons.
    for (bool playedZero : {false, true}) {
        SCOPED_TRACE(playedZero ? "played for 0" : "never played");
        if (playedZero) GameTimer().Play(0.0f);
        CompleteMainTutorial();
        engine::GameObject& root = BuildTimer();
        ExpectShown("0:00", 0.0f, {1.0f, 0.0f, 0.0f, 1.0f});
        engine::Destroy(root);
        Tick(1, kStep);
    }
}

// The display waits for the main tutorial: hidden until it is completed, hidden on its steps 0 to
// 3 and shown from step 4; the end of any tutorial shows it; steps of other tutorials change
// nothing.
TEST_F(TimerDisplayTest, ShownOnceTheMainTutorialHasExplainedIt) {
    struct Step {
        game::TutorialType tutor;
        int step;
    };
    struct Case {
        const char* name;
        bool mainCompleted;
        std::vector<Step> steps;
        bool finish;
        bool shown;
    };
    using game::TutorialType;
    // Step 5 sent alone shows the display, so the rule is "step 4 or later" and not the arrival of
    // step 4 itself. The two-step cases check that an earlier hidden step does not block the later
    // one.
    const Case cases[] = {
        {"main not completed", false, {}, false, false},
        {"main completed", true, {}, false, true},
        {"main step 0", false, {{TutorialType::Main, 0}}, false, false},
        {"main step 3", false, {{TutorialType::Main, 0}, {TutorialType::Main, 3}}, false, false},
        {"main step 4", false, {{TutorialType::Main, 3}, {TutorialType::Main, 4}}, false, true},
        {"main step 5", false, {{TutorialType::Main, 5}}, false, true},
        {"main finished", false, {{TutorialType::Main, 2}}, true, true},
        {"speed tutorial step 5, main not completed", false, {{TutorialType::SpeedBooster, 5}}, false, false},
        {"speed tutorial step 0, main completed", true, {{TutorialType::SpeedBooster, 0}}, false, true},
        {"speed tutorial finished", false, {{TutorialType::SpeedBooster, 0}}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Progress is shared by all cases, so completed tutorials are cleared first. Completion is
        // set before the build because the view takes its first visibility from it.
        progress->CompletedTutorials.clear();
        if (c.mainCompleted) CompleteMainTutorial();
        engine::GameObject& root = BuildTimer();
        for (const Step& s : c.steps) {
            // The signal carries no data; listeners read the tutorial and step from progress, so
            // both must be set before it is sent. The view has to react even while its object is
            // inactive, or step 4 could not bring it back.
            progress->CurrentActiveTutor = s.tutor;
            progress->CurrentActiveTutorStep = s.step;
            Dispatch<game::TutorStepChangedSignal>();
        }
        if (c.finish) {
            progress->CurrentActiveTutor = TutorialType::None;
            Dispatch<game::TutorFinishedSignal>();
        }
        EXPECT_EQ(root.activeSelf(), c.shown);
        // Leaves no tutorial active, so the next case's display does not start in the middle of
        // this one's.
        progress->CurrentActiveTutor = TutorialType::None;
        engine::Destroy(root);
        Tick(1, kStep);
    }
}

TEST_F(TimerDisplayTest, MissingReferencesAreReportedOnceAndSkipped) {
    CompleteMainTutorial();
    Build(R"({"name": "Timer", "rectTransform": {}, "components": [{"type": "TimerView"}]})");
    Dispatch<game::LevelStartedSignal>();
    GameSeconds(2.0f);
    // The whole list is compared, so it also proves that the ticks of two seconds and the start
    // signal add no repeats. Each missing part is skipped separately: an absent text does not stop
    // the checks for the bar and the image.
    EXPECT_EQ(log().warnings(), (std::vector<std::string>{R"(TimerView on "Timer": timeText is not set)",
                                                          R"(TimerView on "Timer": progressBar is not set)",
                                                          R"(TimerView on "Timer": fillImage is not set)"}));
}

}  // namespace
