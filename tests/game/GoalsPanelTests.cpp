/*
 * Tests the goals panel and its elements: the counters and icons they show, how they complete and
 * hide, and which element a marker id leads to. Elements are created when the HUD starts, and each
 * GoalsRefreshedSignal makes them read the progress counters again. Tests therefore build the HUD
 * first, change the counters and then dispatch the signal, or use RedPartsDestroyed, which does
 * both. Matching an id and accepting a marker are separate questions, since a completed goal still
 * matches.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GamePanelFixture.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "support/CaseName.h"

namespace {

using gamepanel::BuildingsGoal;
using gamepanel::ColorGoal;
using gamepanel::KillGoal;
using gamepanel::kStep;

class GoalsPanelTest : public gamepanel::GamePanelTest {
protected:
    static std::string Counter(game::Goal& goal) { return goal.textProgress->text; }
    static engine::Animator& AnimatorOf(game::Goal& goal) { return *goal.animator.Get(); }
};

// ---- counters ----

struct CounterCase {
    const char* name;
    game::LevelGoal goal;
    int destroyedBuildings;
    // Kills by enemy level; a level that is not in the map counts as zero.
    std::map<int, int> killed;
    // Destroyed parts by colour name, also zero when the colour is absent.
    std::map<std::string, int> parts;
    const char* shown;
    bool complete;
};

class GoalCounterTest : public GoalsPanelTest, public testing::WithParamInterface<CounterCase> {};

TEST_P(GoalCounterTest, ShowsTheCountCappedAtTheTarget) {
    const CounterCase& c = GetParam();
    SetGoals({c.goal});
    BuildHud();
    progress->DestroyedBuildings = c.destroyedBuildings;
    progress->KilledEnemies = c.killed;
    progress->DestroyedPartsColors = c.parts;
    Get<game::GoalsRefreshedSignal>().Dispatch();
    // The second refresh, with nothing changed, must reuse the element and not create another.
    Get<game::GoalsRefreshedSignal>().Dispatch();

    ASSERT_EQ(Goals().Goals().size(), 1u) << "one element per goal, however many refreshes";
    // Compares addresses: the element refers to the level's record and holds no copy of it.
    EXPECT_EQ(Goals().Goals()[0]->LevelGoal, &LevelGoals()[0]) << "the catalogue's own record";
    EXPECT_EQ(Counter(Element(0)), c.shown);
    EXPECT_EQ(Element(0).IsComplete(), c.complete);
}

// Past the target the text stays at the target, so 7 of 5 buildings read "5/5". Each goal reads
// only its own counter: nine kills of level 0 add nothing to a level 1 goal, and 40 destroyed
// buildings leave the colour goal at "0/10".
INSTANTIATE_TEST_SUITE_P(
    Goals, GoalCounterTest,
    testing::Values(
        CounterCase{"buildings under the target", BuildingsGoal(5), 3, {}, {}, "3/5", false},
        CounterCase{"buildings past the target", BuildingsGoal(5), 7, {}, {}, "5/5", true},
        CounterCase{"kills of the goal's level", KillGoal(1, 3), 0, {{0, 9}, {1, 2}}, {}, "2/3", false},
        CounterCase{"kills with the level missing", KillGoal(1, 3), 0, {{0, 9}}, {}, "0/3", false},
        CounterCase{"colour past the target", ColorGoal("Red", 10), 0, {}, {{"Red", 12}}, "10/10", true},
        CounterCase{"colour missing", ColorGoal("Red", 10), 40, {}, {{"Green", 12}}, "0/10", false}),
    [](const auto& p) { return testsupport::CaseName(p.param.name); });

TEST_F(GoalsPanelTest, ElementsFollowTheLevelsGoalsInOrderUnderThePanel) {
    SetGoals({ColorGoal("Red", 4), KillGoal(0, 2), BuildingsGoal(9)});
    BuildHud();
    // Only the red counter moves, so the other two elements must still show zero.
    RedPartsDestroyed(1);
    ASSERT_EQ(Goals().Goals().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Element(i).LevelGoal, &LevelGoals()[static_cast<size_t>(i)]);
        EXPECT_EQ(Element(i).transform().parent()->gameObject().name, "Goals");
    }
    EXPECT_EQ(Counter(Element(0)), "1/4");
    EXPECT_EQ(Counter(Element(1)), "0/2");
    EXPECT_EQ(Counter(Element(2)), "0/9");
}

// ---- icons ----

struct IconCase {
    const char* name;
    game::LevelGoal goal;
    bool hasPicture;
};

class GoalIconTest : public GoalsPanelTest, public testing::WithParamInterface<IconCase> {};

TEST_P(GoalIconTest, TheIconComesFromTheGoalSpritesConfig) {
    SetGoals({GetParam().goal});
    BuildHud();
    const engine::Image* icon = Element(0).icon.Get();
    ASSERT_TRUE(icon);
    // The icon component is there in both cases; a goal without a configured picture ends up with
    // a null sprite.
    EXPECT_EQ(icon->sprite != nullptr, GetParam().hasPicture);
}

// The fixture lists one unit picture, so level 0 finds it and level 4 lies past the end of the
// list, which must give an empty icon and not a read out of range.
INSTANTIATE_TEST_SUITE_P(Goals, GoalIconTest,
                         testing::Values(IconCase{"colour with an icon", ColorGoal("Red", 1), true},
                                         IconCase{"colour without an icon", ColorGoal("Blue", 1), false},
                                         IconCase{"kill unit with an icon", KillGoal(0, 1), true},
                                         IconCase{"kill unit past the icons", KillGoal(4, 1), false},
                                         IconCase{"buildings", BuildingsGoal(1), true}),
                         [](const auto& p) { return testsupport::CaseName(p.param.name); });

// ---- completing ----

TEST_F(GoalsPanelTest, AGoalCompletesOnceAndHidesAfterItsDelayOfGameTime) {
    SetGoals({ColorGoal("Red", 10)});
    BuildHud();
    game::Goal& goal = Element(0);
    RedPartsDestroyed(10);
    EXPECT_TRUE(goal.IsComplete());
    // One frame lets the animator use up the "complete" trigger, so a trigger found set later
    // could only come from a second firing.
    Tick(1, kStep);
    EXPECT_TRUE(AnimatorOf(goal).IsInState("Complete"));

    // Later refreshes only rewrite the text: "complete" is not fired again.
    RedPartsDestroyed(12);
    RedPartsDestroyed(13);
    EXPECT_EQ(Counter(goal), "10/10");
    // No frame has run since the two refreshes, so a repeated trigger would still be waiting here.
    EXPECT_FALSE(AnimatorOf(goal).IsTriggerSet("complete"));

    // 2.1 s after completing, and not while the game is paused.
    engine::Time::SetTimeScale(0.0f);
    // Ten seconds of real time, far more than the delay.
    Tick(40, kStep);
    EXPECT_TRUE(goal.gameObject().activeSelf()) << "the hide waits on game time";
    engine::Time::SetTimeScale(1.0f);
    Tick(6, kStep);  // 1.75 s of game time since completing, with the frame above
    EXPECT_TRUE(goal.gameObject().activeSelf());
    // The first of these frames reaches 2.0 s, still short of 2.1, and the second passes it.
    Tick(2, kStep);  // 2.25 s
    EXPECT_FALSE(goal.gameObject().activeSelf());
    RedPartsDestroyed(14);
    // Three seconds, longer than the delay, so a refresh that restarted the completion would have
    // time to show itself.
    Tick(12, kStep);
    EXPECT_FALSE(goal.gameObject().activeSelf()) << "it stays hidden";
    EXPECT_EQ(Goals().Goals().size(), 1u);
}

TEST_F(GoalsPanelTest, AMarkerLandingOnAnOpenGoalPlaysIncreaseAndOnACompleteOneNothing) {
    SetGoals({ColorGoal("Red", 10)});
    BuildHud();
    game::Goal& goal = Element(0);
    // Called directly, as a landing marker would, so no flight has to be waited for.
    goal.OnGoalSpriteFlyComplete();
    EXPECT_TRUE(IncreaseFired(goal));
    // Lets the animator consume "increase"; a leftover trigger would spoil the last check.
    Tick(2, kStep);
    RedPartsDestroyed(10);
    Tick(1, kStep);
    goal.OnGoalSpriteFlyComplete();
    EXPECT_FALSE(AnimatorOf(goal).IsTriggerSet("increase"));
}

// ---- which element a marker flies to ----

struct MatchCase {
    const char* name;
    std::vector<game::LevelGoal> goals;
    const char* id;
    int element;  // -1: none
};

class MarkerMatchTest : public GoalsPanelTest, public testing::WithParamInterface<MatchCase> {};

TEST_P(MarkerMatchTest, TheFirstMatchingElementInGoalOrder) {
    const MatchCase& c = GetParam();
    SetGoals(c.goals);
    BuildHud();
    // Elements exist as soon as the HUD has started, so no refresh is needed before asking for
    // one.
    game::Goal* expected = c.element < 0 ? nullptr : &Element(c.element);
    EXPECT_EQ(Goals().GetGoalForId(c.id), expected);
    // None of these goals is complete, so an id is valid exactly when it has an element.
    EXPECT_EQ(Goals().IsGoalValid(c.id), expected != nullptr);
}

// "Enemy" goes to whichever comes first, a buildings goal or a kill goal, and the kill goal's
// level plays no part. A colour needs a goal of exactly that name, and of two equal ones the
// earlier wins even though their targets differ.
INSTANTIATE_TEST_SUITE_P(
    Goals, MarkerMatchTest,
    testing::Values(
        MatchCase{"enemy to the first leveable goal, a buildings one",
                  {ColorGoal("Red", 3), BuildingsGoal(5), KillGoal(0, 2)}, "Enemy", 1},
        MatchCase{"enemy to a kill goal of any level", {ColorGoal("Red", 3), KillGoal(2, 2)}, "Enemy", 1},
        MatchCase{"enemy without a leveable goal", {ColorGoal("Red", 3), ColorGoal("Green", 3)}, "Enemy", -1},
        MatchCase{"colour to its own goal", {ColorGoal("Red", 3), ColorGoal("Green", 3)}, "Green", 1},
        MatchCase{"first of two goals of one colour", {ColorGoal("Red", 3), ColorGoal("Red", 5)}, "Red", 0},
        MatchCase{"colour is matched exactly", {ColorGoal("Red", 3)}, "red", -1},
        MatchCase{"colour without a goal", {BuildingsGoal(5)}, "Yellow", -1}),
    [](const auto& p) { return testsupport::CaseName(p.param.name); });

TEST_F(GoalsPanelTest, ACompleteElementStillMatchesButTakesNoMarkers) {
    SetGoals({BuildingsGoal(2), KillGoal(0, 5)});
    BuildHud();
    // Completes the first goal and leaves the kill goal open, so a search that skipped completed
    // elements would return the second one.
    progress->DestroyedBuildings = 2;
    Get<game::GoalsRefreshedSignal>().Dispatch();
    EXPECT_EQ(Goals().GetGoalForId("Enemy"), &Element(0)) << "no fall-through to the next leveable goal";
    EXPECT_FALSE(Goals().IsGoalValid("Enemy"));
}

// ---- failures ----

TEST_F(GoalsPanelTest, ALevelWithoutGoalsIsLoggedAndTakesNoMarkers) {
    SetGoals({});
    BuildHud();
    Get<game::GoalsRefreshedSignal>().Dispatch();
    // The same message twice: once from the HUD's start and once from the refresh above.
    EXPECT_EQ(log().errors(), (std::vector<std::string>{"No goals, just fly and destroy things pointlessly",
                                                        "No goals, just fly and destroy things pointlessly"}));
    EXPECT_TRUE(Goals().Goals().empty());
    EXPECT_EQ(hud->transform().Find("Goals")->childCount(), 0);
    SendMarker("Red");
    SendMarker("Enemy");
    EXPECT_TRUE(hud->goalsToFly.empty());
}

TEST_F(GoalsPanelTest, AGoalsPanelThatGoesAwayIsNoLongerAsked) {
    BuildHud();
    engine::Destroy(hud->transform().Find("Goals")->gameObject());
    // Destruction takes effect with the frame, after which the HUD's reference must be empty.
    Tick(1, kStep);
    EXPECT_EQ(hud->goalsParent, nullptr);
    SendMarker("Red");
    SendMarker("Red");
    EXPECT_TRUE(hud->goalsToFly.empty());
    // Both requests are dropped, but the missing panel is reported only for the first.
    EXPECT_EQ(log().warnings().size(), 1u);
}

}  // namespace
