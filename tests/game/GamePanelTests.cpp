/*
 * Follows markers from request to landing, then the HUD's behaviour at the end of a level. A
 * request is queued only if an open goal matches it, a repeated call launches queued markers, and
 * a landing plays "increase" on the goal's element. Timing is counted in frames of kStep, 0.25 s,
 * so the first launch falls in the fourth frame after BuildHud. The remaining tests remove one HUD
 * reference at a time, check the fades on losing and reviving, and inspect the shipped templates.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GamePanelFixture.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "game/Commands/LoseReason.h"
#include "support/CaseName.h"

namespace {

using gamepanel::ColorGoal;
using gamepanel::HudSetup;
using gamepanel::KillGoal;
using gamepanel::kStep;

// Runs a callback after every frame's tweens, while what they moved is still there to be seen.
class LateProbe final : public engine::Component {
public:
    std::function<void()> onLateUpdate;
    void LateUpdate() override {
        // Calling an empty std::function throws, so a probe without a callback does nothing.
        if (onLateUpdate) onLateUpdate();
    }
};

class GamePanelTest : public gamepanel::GamePanelTest {
protected:
    // Ticks `frames` frames and returns the frames (1-based) in which markers were launched.
    std::vector<int> LaunchFrames(int frames) {
        // Compares the marker count before and after each frame and adds the frame once per new
        // marker, so {4, 5, 5, 5} means one launch in frame 4 and three in frame 5. Markers must
        // outlive the counted frames, because a landing in the same frame would hide a launch.
        std::vector<int> out;
        for (int frame = 1; frame <= frames; ++frame) {
            const int before = MarkerCount();
            Tick(1, kStep);
            for (int i = before; i < MarkerCount(); ++i) out.push_back(frame);
        }
        return out;
    }
    float Alpha() const { return hud->canvasGroup->alpha(); }
};

// ---- the queue ----

struct CadenceCase {
    const char* name;
    float sendDelay;
    std::vector<int> launchFrames;
};

class MarkerCadenceTest : public GamePanelTest, public testing::WithParamInterface<CadenceCase> {};

// The HUD started a frame ago; the first call comes 1 s of game time after that, then one every sendDelay.
TEST_P(MarkerCadenceTest, OneLaunchPerCallFromOneSecondAfterTheStart) {
    HudSetup setup;
    setup.sendDelay = GetParam().sendDelay;
    BuildHud(setup);
    for (int i = 0; i < 4; ++i) SendMarker("Red");
    EXPECT_EQ(hud->goalsToFly.size(), 4u);
    // Runs past the last expected launch, frame 10 in the slowest case, so that a surplus launch
    // would show.
    EXPECT_EQ(LaunchFrames(13), GetParam().launchFrames);
    EXPECT_TRUE(hud->goalsToFly.empty());
}

INSTANTIATE_TEST_SUITE_P(Markers, MarkerCadenceTest,
                         testing::Values(CadenceCase{"one call per frame", kStep, {4, 5, 6, 7}},
                                         CadenceCase{"one call every other frame", 2 * kStep, {4, 6, 8, 10}},
                                         CadenceCase{"four calls per frame", kStep / 4, {4, 5, 5, 5}}),
                         [](const auto& p) { return testsupport::CaseName(p.param.name); });

TEST_F(GamePanelTest, NoMarkerIsLaunchedWhileTheGameIsPaused) {
    BuildHud();
    SendMarker("Red");
    SendMarker("Red");
    engine::Time::SetTimeScale(0.0f);
    // Five seconds of real time, well beyond the one-second wait, which must not advance at time
    // scale zero.
    Tick(20, kStep);
    EXPECT_EQ(MarkerCount(), 0);
    engine::Time::SetTimeScale(1.0f);
    // The pause began right after the start, so the full second, four frames, is still to come.
    EXPECT_EQ(LaunchFrames(5), (std::vector<int>{4, 5})) << "the wait resumes where it stopped";
}

TEST_F(GamePanelTest, ItemsWhoseGoalCompletedMeanwhileAreDroppedAndTheNextLaunchesInTheSameCall) {
    SetGoals({ColorGoal("Red", 2), ColorGoal("Green", 5)});
    BuildHud();
    SendMarker("Red");
    SendMarker("Red");
    SendMarker("Green");
    SendMarker("Red");
    // Completes the red goal only after its items were accepted. The queue is now Red, Red, Green,
    // Red: the first call discards two and launches Green, the second discards the last one.
    RedPartsDestroyed(2);
    ASSERT_TRUE(Element(0).IsComplete());
    EXPECT_EQ(LaunchFrames(5), (std::vector<int>{4}));
    ASSERT_EQ(MarkerCount(), 1);
    EXPECT_EQ(Marker(0)->goal.Get(), &Element(1));
    EXPECT_EQ(Marker(0)->goalId, "Green");
    EXPECT_TRUE(hud->goalsToFly.empty()) << "the last red item went in the next call, launching nothing";
}

TEST_F(GamePanelTest, RequestsWithoutAnOpenGoalAreNotQueued) {
    SetGoals({ColorGoal("Red", 2), KillGoal(0, 3)});
    BuildHud();
    SendMarker("Yellow");
    RedPartsDestroyed(2);
    // Red had a goal, but it has just been completed, so this request is refused like the one for
    // Yellow, which never had one.
    SendMarker("Red");
    SendMarker("Enemy", {1.0f, 2.0f, 3.0f});
    ASSERT_EQ(hud->goalsToFly.size(), 1u);
    EXPECT_EQ(hud->goalsToFly[0].Id, "Enemy");
    EXPECT_EQ(hud->goalsToFly[0].origin, glm::vec3(1.0f, 2.0f, 3.0f));
}

// ---- the flight ----

TEST_F(GamePanelTest, AMarkerFliesFromItsWorldOriginToItsElementAndPlaysIncrease) {
    HudSetup setup;
    setup.flightDuration = 3 * kStep;
    // The spread may bend the way between, yet the first and last positions are still compared
    // with the exact start and destination.
    setup.horizontalRandomness = 100.0f;
    BuildHud(setup);
    const glm::vec3 origin(4.0f, -3.0f, 0.0f);
    SendMarker("Red", origin);
    // Only 0.75 s have passed, so the launch is due in the next frame and the probe can be in
    // place before it.
    Tick(3, kStep);
    ASSERT_EQ(MarkerCount(), 0);

    std::vector<glm::vec2> path;
    // A handle, not a pointer: it becomes empty once the marker is destroyed, which ends the
    // recording.
    engine::Handle<engine::RectTransform> flying;
    auto& probe = engine::GameObject::Create("Probe").AddComponent<LateProbe>();
    probe.onLateUpdate = [&] {
        if (!flying && MarkerCount() > 0) {
            flying = engine::Handle<engine::RectTransform>(
                markers->transform().GetChild(0)->gameObject().transformAs<engine::RectTransform>());
        }
        if (flying) path.push_back(flying->anchoredPosition());
    };
    game::Goal& goal = Element(0);
    Tick(1, kStep);  // launched
    ASSERT_EQ(MarkerCount(), 1);
    // Half of the 1080 by 1920 screen. Screen points count from a corner and anchored positions
    // from the centre, so it is subtracted from both ends of the flight.
    const glm::vec2 screenCentre(540.0f, 960.0f);
    const glm::vec2 start = glm::vec2(camera->WorldToScreenPoint(origin)) - screenCentre;
    const glm::vec2 destination = glm::vec2(goal.transform().position()) - screenCentre;
    EXPECT_EQ(Marker(0)->destination, destination);
    Tick(2, kStep);
    EXPECT_EQ(MarkerCount(), 1) << "still flying before flightDuration";
    EXPECT_FALSE(IncreaseFired(goal));
    Tick(1, kStep);
    EXPECT_EQ(MarkerCount(), 0) << "gone once it has landed";
    EXPECT_TRUE(IncreaseFired(goal));

    // The launch frame gives the start, and three steps of 0.25 s give one third, two thirds and
    // the end of the 0.75 s flight.
    ASSERT_EQ(path.size(), 4u);
    EXPECT_NEAR(path.front().x, start.x, 1e-3f);
    EXPECT_NEAR(path.front().y, start.y, 1e-3f);
    EXPECT_EQ(path.back(), destination) << "the last step is the destination itself";
    const float chordY = (start.y + destination.y) / 2.0f;
    // On a straight line at an even pace the points at one third and two thirds add up to twice
    // the middle: from 0 to 90 they are 30 and 60, and twice 45 is 90. A larger sum means the path
    // rises above the line.
    EXPECT_GT(path[2].y + path[1].y, 2.0f * chordY) << "the path arcs above the straight line";
}

TEST_F(GamePanelTest, AMarkerGoneBeforeLandingGivesNoIncrease) {
    HudSetup setup;
    setup.flightDuration = 3 * kStep;
    BuildHud(setup);
    SendMarker("Red");
    Tick(4, kStep);
    ASSERT_EQ(MarkerCount(), 1);
    engine::Destroy(Marker(0)->gameObject());
    // Twice the flight's duration, so a landing callback that had survived the marker would have
    // run.
    Tick(6, kStep);
    EXPECT_FALSE(IncreaseFired(Element(0)));
}

TEST_F(GamePanelTest, TheLastMarkerOnAGoalCompletedMeanwhileGivesNoIncrease) {
    HudSetup setup;
    setup.flightDuration = 3 * kStep;
    BuildHud(setup);
    SendMarker("Red");
    Tick(4, kStep);
    ASSERT_EQ(MarkerCount(), 1);
    // Reaches the default target of 10 while the marker is in the air; it still lands and
    // disappears, but the completed element must not react.
    RedPartsDestroyed(10);
    Tick(4, kStep);
    EXPECT_EQ(MarkerCount(), 0);
    EXPECT_FALSE(IncreaseFired(Element(0)));
}

struct PictureCase {
    const char* id;
    int picture;  // index into the five pictures; -1: the template's own
};

class MarkerPictureTest : public GamePanelTest, public testing::WithParamInterface<PictureCase> {};

TEST_P(MarkerPictureTest, IsChosenByTheExactId) {
    auto own = engine::Sprite::FromTexture(std::make_shared<engine::Texture2D>(2, 2));
    std::vector<std::shared_ptr<engine::Sprite>> pictures;
    // The textures look the same, but each sprite is a separate object, so comparing pointers
    // tells which one was chosen.
    for (int i = 0; i < 5; ++i) pictures.push_back(engine::Sprite::FromTexture(std::make_shared<engine::Texture2D>(2, 2)));
    auto& object = engine::GameObject::Create<engine::RectTransform>("Marker");
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = own;
    auto& view = object.AddComponent<game::FlyingGoalView>();
    view.goalImage = engine::Handle<engine::Image>(&image);
    view.redSprite = pictures[0];
    view.greenSprite = pictures[1];
    view.blueSprite = pictures[2];
    view.yellowSprite = pictures[3];
    view.enemiesSprite = pictures[4];
    // Neither a goal nor a real destination is needed, as no frame is run and only the picture is
    // checked.
    view.Init(GetParam().id, {0.0f, 0.0f}, nullptr);
    EXPECT_EQ(image.sprite, GetParam().picture < 0 ? own : pictures[static_cast<size_t>(GetParam().picture)]);
}

// Ids are case-sensitive: "red" matches nothing and, like "Purple", keeps the template's own
// sprite.
INSTANTIATE_TEST_SUITE_P(Markers, MarkerPictureTest,
                         testing::Values(PictureCase{"Red", 0}, PictureCase{"Green", 1}, PictureCase{"Blue", 2},
                                         PictureCase{"Yellow", 3}, PictureCase{"Enemy", 4}, PictureCase{"red", -1},
                                         PictureCase{"Purple", -1}),
                         [](const auto& p) { return testsupport::CaseName(p.param.id); });

// ---- references the HUD may lack ----

struct MissingCase {
    const char* name;
    HudSetup setup;
    // Only a part of the expected message, enough to tell which reference was reported.
    const char* warning;
};

// Takes a pointer to one of the flags, so each case differs from the complete HUD in exactly one
// reference.
HudSetup Without(bool HudSetup::*reference) {
    HudSetup setup;
    setup.*reference = false;
    return setup;
}

class MissingReferenceTest : public GamePanelTest, public testing::WithParamInterface<MissingCase> {};

TEST_P(MissingReferenceTest, IsLoggedOnceAndTheMarkersAreDropped) {
    BuildHud(GetParam().setup);
    for (int i = 0; i < 3; ++i) SendMarker("Red");
    // Three seconds cover the launch calls in frames 4, 5 and 6, so three markers get their chance
    // to repeat the warning.
    Tick(12, kStep);
    EXPECT_EQ(MarkerCount(), 0);
    EXPECT_TRUE(hud->goalsToFly.empty());
    const std::vector<std::string> warnings = log().warnings();
    ASSERT_EQ(warnings.size(), 1u) << testing::PrintToString(warnings);
    EXPECT_NE(warnings[0].find(GetParam().warning), std::string::npos) << warnings[0];
}

INSTANTIATE_TEST_SUITE_P(
    Hud, MissingReferenceTest,
    testing::Values(MissingCase{"goals panel", Without(&HudSetup::goalsPanel), "no goals panel"},
                    MissingCase{"marker template", Without(&HudSetup::markerTemplate), "no marker template"},
                    MissingCase{"marker view", Without(&HudSetup::markerView), "FlyingGoalView"},
                    MissingCase{"canvas", Without(&HudSetup::canvas), "no HUD canvas"},
                    MissingCase{"camera", Without(&HudSetup::camera), "no main camera"}),
    [](const auto& p) { return testsupport::CaseName(p.param.name); });

// ---- the end of the level ----

TEST_F(GamePanelTest, LosingFadesTheHudOutOnRealTimeEvenWhilePausedAndReviveBringsItBack) {
    BuildHud();
    Dispatch<game::LoseLevelSignal>(game::LoseReason::EndTime);
    engine::Time::SetTimeScale(0.0f);
    Tick(1, kStep);
    // The fade takes more than one frame of 0.25 s and is over by the second. The time scale
    // remains zero through the revival below, so both directions are tested on real time.
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);
    Tick(1, kStep);
    EXPECT_EQ(Alpha(), 0.0f);

    Dispatch<game::ReviveSignal>();
    Tick(1, kStep);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);
    Tick(1, kStep);
    EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(GamePanelTest, AFadeCutShortTakesItsOwnTargetFirst) {
    BuildHud();
    Dispatch<game::LoseLevelSignal>(game::LoseReason::PlayerDied);
    Tick(1, kStep);
    ASSERT_GT(Alpha(), 0.0f);
    Dispatch<game::ReviveSignal>();
    // Checked before another frame runs: the revival itself jumps alpha to zero, and the fade in
    // then starts from there instead of from the half-faded value.
    EXPECT_EQ(Alpha(), 0.0f) << "the fade out was killed and set its end value";
    Tick(2, kStep);
    EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(GamePanelTest, WinningHidesThePanel) {
    BuildHud();
    EXPECT_FALSE(hud->IsHiding());
    Dispatch<game::WinLevelSignal>();
    EXPECT_TRUE(hud->IsHiding());
    // Input is cut off at once, while the panel is still fully visible.
    EXPECT_FALSE(hud->canvasGroup->interactable);
    EXPECT_EQ(Alpha(), 1.0f) << "no fade: the panel's own hide";
}

// ---- the shipped templates ----

TEST_F(GamePanelTest, TheShippedGoalElementAndMarkerTemplatesCarryTheirParts) {
    auto element = engine::Resources::Load<engine::Prefab>("Prefabs/UI/Goal");
    auto marker = engine::Resources::Load<engine::Prefab>("Prefabs/UI/FlyingGoal");
    ASSERT_TRUE(element);
    ASSERT_TRUE(marker);
    engine::GameObject& goalObject = engine::Instantiate(*element);
    auto* goal = goalObject.GetComponent<game::Goal>();
    ASSERT_TRUE(goal);
    // These must hold before the lines below dereference them, hence ASSERT and not EXPECT.
    ASSERT_TRUE(goal->icon && goal->textProgress && goal->animator);
    EXPECT_TRUE(goal->animator->HasParameter("increase"));
    EXPECT_TRUE(goal->animator->HasParameter("complete"));
    EXPECT_EQ(goal->textProgress->fontSize, 48);
    EXPECT_EQ(goal->icon->gameObject().transformAs<engine::RectTransform>()->sizeDelta(), glm::vec2(128.0f));

    engine::GameObject& markerObject = engine::Instantiate(*marker);
    auto* view = markerObject.GetComponent<game::FlyingGoalView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->goalImage.Get(), markerObject.GetComponent<engine::Image>());
    const std::vector<std::shared_ptr<engine::Sprite>> pictures = {
        view->redSprite, view->greenSprite, view->blueSprite, view->yellowSprite, view->enemiesSprite};
    for (size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_TRUE(pictures[i]) << i;
        // Compares each picture with the ones before it, so two ids sharing one picture by mistake
        // would be found.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(pictures[i], pictures[j]) << i << " " << j;
    }
    EXPECT_TRUE(log().warnings().empty()) << testing::PrintToString(log().warnings());
}

}  // namespace
