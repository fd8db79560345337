// The tutorials in the real game headless: the main one played by drags and taps from a fresh
// store, and the booster ones on their open levels, the store inspected after.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "GameBoot.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/InputRecording.h"
#include "engine/platform/InputReplay.h"
#include "engine/platform/InputSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Core/MainContextRoot.h"
#include "game/Managers/BoosterManager.h"
#include "game/Managers/ProgressManager.h"
#include "game/Tutorial/MainTutorialView.h"
#include "game/Tutorial/TutorialPopupText.h"
#include "game/Utils/Timer.h"
#include "game/Utils/TimerManager.h"
#include "game/Views/Panels/GamePanel/GamePanelView.h"
#include "game/Views/UI/BoostButtonView.h"
#include "game/Views/UI/TimerView.h"
#include "ioc/Context.h"
#include "ioc/InjectionBinder.h"
#include "support/ScreenTap.h"

namespace {

using game::BoosterType;
using game::TutorialType;

class TutorialRoundTest : public e2e::GameBootTest {
protected:
    // Goes through the running game's context, so this and the helpers built on it may be called
    // only once MainContextRoot::Instance is set. The context is looked up anew on each call,
    // which keeps the helpers valid after a second Boot.
    static ioc::InjectionBinder& Injection() { return game::MainContextRoot::Instance->context()->injectionBinder(); }
    static game::ProgressManager& Progress() { return Injection().Get<game::ProgressManager>(); }
    static float GameTimeLeft() { return Injection().Get<game::TimerManager>().GetTimer("Game").TimeLeft(); }

    // `progress` is a piece of raw JSON, one or more members without braces around them. It must
    // not be empty, because a comma is written before it. BootAt(1, "\"completedTutorials\":[]")
    // stores {"progress":{"level":1,"game_num":1,"skipLobby":true,"completedTutorials":[]}}.
    void BootAt(int level, const std::string& progress) {
        auto store = engine::KeyValueStore::InMemory();
        const std::string n = std::to_string(level);
        store->SetString("SaveData", "{\"progress\":{\"level\":" + n + ",\"game_num\":" + n +
                                         ",\"skipLobby\":true," + progress + "}}");
        Boot(std::move(store));
    }
    // Ticks until `done` holds, at most `frames` frames.
    template <class Done>
    bool TickUntil(Done done, int frames = 600) {
        // `done` is asked before the first tick, so a condition that already holds costs no frame.
        for (int i = 0; i < frames && !done(); ++i) Tick(1);
        // Asked once more, so that a condition met on the very last frame still counts. `done`
        // therefore has to be free of side effects.
        return done();
    }
    bool WaitForTutorial(TutorialType type) {
        // The order matters: Progress() goes through the context, which does not exist during the
        // first frames, so the instance is tested first.
        return TickUntil([&] {
            return game::MainContextRoot::Instance && engine::FindObjectOfType<game::GamePanelView>() &&
                   Progress().CurrentActiveTutor == type;
        });
    }

    // A finger down on the lower middle of the screen and a drag straight up: the plane keeps its
    // heading, as the winning route of level 1 starts.
    glm::vec2 Press() const {
        // Given as shares of the screen so that it fits any resolution: on 1080 by 1920 it is
        // (540, 672). The y axis points up, which is why adding to y drags upwards.
        return {static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.35f};
    }
    void DragStart() {
        // The press and the move go in on separate frames, so the game meets a finger going down
        // and then a drag. The finger stays down afterwards until Lift.
        engine::InputSystem::current().SubmitPointer(Press(), true);
        Tick(1);
        engine::InputSystem::current().SubmitPointerMove(Press() + glm::vec2(0.0f, 40.0f));
        Tick(1);
    }
    void Lift() {
        // Let go where the drag ended, so the release adds no movement of its own.
        engine::InputSystem::current().SubmitPointer(Press() + glm::vec2(0.0f, 40.0f), false);
        Tick(1);
    }
    // Down and up at the same point, so this is a tap with no drag in it.
    void TapScreen() {
        engine::InputSystem::current().SubmitPointer(Press(), true);
        Tick(1);
        engine::InputSystem::current().SubmitPointer(Press(), false);
        Tick(1);
    }
    void TapBooster(BoosterType type) {
        // If no button of this type is found, nothing is tapped and nothing fails here; the caller
        // notices by the missing effect.
        for (auto* button : engine::FindObjectsOfType<game::BoostButtonView>()) {
            if (button->Type() == type) testsupport::TapCentre(*button, [this] { Tick(1); });
        }
    }

    static std::string PopupHeader(const char* popup) {
        // An empty string stands for "not on screen", whether the tutorial, its popup or just the
        // popup's active state is missing. Any name but "alternative" selects the main popup.
        auto* view = engine::FindObjectOfType<game::MainTutorialView>();
        game::TutorialPopupText* text = !view                                 ? nullptr
                                        : std::string(popup) == "alternative" ? view->AlternativeTutorialPopupText()
                                                                              : view->TutorialPopupText();
        return text && text->gameObject().activeInHierarchy() ? text->headerText->text : std::string();
    }
    static bool TimerShown() {
        auto* timer = engine::FindObjectOfType<game::TimerView>(true);
        return timer && timer->gameObject().activeSelf();
    }
    static int BoostersShown() {
        int n = 0;
        // A bool adds 0 or 1, so this counts the buttons that are switched on.
        for (auto* button : engine::FindObjectsOfType<game::BoostButtonView>(true)) n += button->gameObject().activeSelf();
        return n;
    }
    static int Completions(TutorialType type) {
        // Counts entries and does not just look for one, so a tutorial recorded twice shows up as
        // 2.
        const auto& done = Progress().CompletedTutorials;
        return static_cast<int>(std::count(done.begin(), done.end(), type));
    }
};

// The step number is the thread through this test: 1 after the first drag, 2 after a release that
// counts, 3 after the first hit, and then a tap ends the tutorial. Each input waits for the state
// it belongs to, so the ticks in between are part of the test.
TEST_F(TutorialRoundTest, TheMainTutorialHoldsLevelOneUntilPlayedAndNeverComesBack) {
    Boot();
    ASSERT_TRUE(WaitForTutorial(TutorialType::Main)) << "a fresh store starts level 1 with the main tutorial";
    Tick(5);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(PopupHeader("main"), "Move");
    EXPECT_FALSE(TimerShown());
    EXPECT_EQ(BoostersShown(), 0);
    // Two seconds of frames must not move the clock at all. With a time scale of 0 nothing is
    // added to it, so an exact comparison of floats is right here.
    const float frozen = GameTimeLeft();
    Tick(120);
    EXPECT_EQ(GameTimeLeft(), frozen) << "the level waits for the first drag";

    DragStart();
    Tick(2);
    EXPECT_EQ(Progress().CurrentActiveTutorStep, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Lifted before the next step shows: it does not count.
    Lift();
    // The release popup comes one real second, 60 frames, after the drag; 70 leaves a margin. The
    // step staying at 1 shows that the early lift was ignored.
    Tick(70);
    EXPECT_EQ(Progress().CurrentActiveTutorStep, 1);
    EXPECT_EQ(PopupHeader("main"), "Release your finger");

    // The finger is already up, so a release that counts needs a new drag first.
    DragStart();
    Tick(30);
    Lift();
    EXPECT_EQ(Progress().CurrentActiveTutorStep, 2);
    EXPECT_EQ(PopupHeader("main"), "Destroy");
    auto* view = engine::FindObjectOfType<game::MainTutorialView>();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->CurrentArrowsInstances().empty()) << "arrows over the buildings";
    // Sticks straight ahead until one hits a building (each drag outlasts the reload).
    const auto hit = [] { return Progress().CurrentActiveTutorStep != 2; };
    for (int drop = 0; drop < 8 && !hit(); ++drop) {
        // Waits before dropping, as the release that led to this step has already let sticks fall.
        // Up to 150 frames, 2.5 s, are given to each drop.
        if (TickUntil(hit, 150)) break;
        DragStart();
        Tick(10);
        Lift();
    }
    // The loop ends right after its eighth lift, so the last sticks get their time to land here.
    // It returns at once if a building has been hit.
    TickUntil(hit, 150);
    ASSERT_EQ(Progress().CurrentActiveTutorStep, 3) << "no stick hit a building";
    EXPECT_TRUE(view->CurrentArrowsInstances().empty()) << "the arrows go with the first hit";
    Tick(70);
    EXPECT_EQ(PopupHeader("alternative"), "Collect");
    EXPECT_EQ(PopupHeader("main"), "");

    // Taken just before the tap, so saves made earlier in the run do not matter.
    const int savesBefore = Count("Progress has been saved");
    TapScreen();
    Tick(2);
    EXPECT_EQ(Completions(TutorialType::Main), 1);
    EXPECT_EQ(Count("Progress has been saved"), savesBefore + 1) << "recorded with one save";
    // The game writes the tutorial as its number, while the stores prepared by these tests use
    // names. The closing bracket right after the 0 also rules out a second entry.
    EXPECT_NE(engine_->store().GetString("SaveData").find("\"completedTutorials\":[0]"), std::string::npos)
        << engine_->store().GetString("SaveData");
    EXPECT_TRUE(TimerShown());
    EXPECT_EQ(BoostersShown(), 2);
    EXPECT_EQ(engine::FindObjectOfType<game::MainTutorialView>(true), nullptr) << "the tutorial is gone";

    // Level 1 again, as the next run of the program: no tutorial, the HUD complete from the start.
    Boot(CopyStore());
    ASSERT_TRUE(TickUntil([] { return engine::FindObjectOfType<game::GamePanelView>() != nullptr; }));
    // Two and a half seconds, so that a tutorial starting late would be noticed as well.
    Tick(150);
    EXPECT_EQ(Progress().CurrentActiveTutor, TutorialType::None);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(TimerShown());
    EXPECT_EQ(BoostersShown(), 2);
    EXPECT_EQ(Completions(TutorialType::Main), 1);
}


// What the player would see on one frame of a replay.
struct Seen {
    // Counts from 1, which leaves 0 free to mean "no such frame" in First.
    int frame = 0;
    // False until both the context and the game panel exist. Until then the tutorial, clock, popup
    // and HUD fields keep their defaults and say nothing about the game.
    bool inLevel = false;
    TutorialType tutor = TutorialType::None;
    int step = 0;
    float timeScale = 1.0f;
    float gameTimeLeft = 0.0f;
    std::string header;
    std::string alternativeHeader;
    int arrows = 0;
    bool timer = false;
    int boosters = 0;
    int completions = 0;
    // A running total since the boot, so a save made on one frame is the difference from the frame
    // before.
    int saves = 0;
};

// Records the whole replay first and examines it afterwards. That lets a test ask on which frame
// something first happened, and compare frames far apart, without stopping the game in between.
class TutorialReplayTest : public TutorialRoundTest {
protected:
    // tests/e2e/replays/Tutorial_Main.json, frames from the boot: a drag at 150 lifted at 160
    // (before the release step shows, one real second after the drag), a drag at 250 lifted at
    // 280 (drops the first sticks), two more drops at 320 and 360 (the first hit), and a tap at
    // 470 once the goals popup is up.
    static constexpr int kFirstDown = 150;
    static constexpr int kEarlyUp = 160;
    static constexpr int kCountedUp = 280;

    // Has to follow Boot directly, because the recording's frames are counted from the boot. It
    // returns an empty list if the recording cannot be loaded, so callers check for that before
    // they use At.
    std::vector<Seen> Play() {
        std::string why;
        auto recording = engine::InputRecording::Load(
            std::string(SKYSTRIKE_SOURCE_ASSETS) + "/../tests/e2e/replays/Tutorial_Main.json", &why);
        // Not an ASSERT, since those return without a value and this function has to return one.
        EXPECT_TRUE(recording) << why;
        if (!recording) return {};
        // The length is read before the recording is moved into the player.
        const int frames = recording->LastFrame(1.0 / 60.0);
        engine_->system<engine::InputReplay>().Play(std::move(*recording));
        std::vector<Seen> seen;
        for (int f = 1; f <= frames; ++f) {
            // The snapshot follows the tick, so the entry for frame f shows the game as that frame
            // left it.
            Tick(1);
            Seen s;
            s.frame = f;
            s.timeScale = engine::Time::timeScale();
            s.saves = Count("Progress has been saved");
            // Guards the block below, whose helpers need the context.
            s.inLevel = game::MainContextRoot::Instance && engine::FindObjectOfType<game::GamePanelView>();
            if (s.inLevel) {
                s.tutor = Progress().CurrentActiveTutor;
                s.step = Progress().CurrentActiveTutorStep;
                s.gameTimeLeft = GameTimeLeft();
                s.header = PopupHeader("main");
                s.alternativeHeader = PopupHeader("alternative");
                auto* view = engine::FindObjectOfType<game::MainTutorialView>();
                s.arrows = view ? static_cast<int>(view->CurrentArrowsInstances().size()) : 0;
                s.timer = TimerShown();
                s.boosters = BoostersShown();
                s.completions = Completions(TutorialType::Main);
            }
            seen.push_back(s);
        }
        return seen;
    }
    // Frame 1 is at index 0, so frame 280 is entry 279. A frame outside the recording throws and
    // does not read past the end.
    static const Seen& At(const std::vector<Seen>& seen, int frame) { return seen.at(static_cast<size_t>(frame - 1)); }
    // The first frame on which `pred` holds, or 0.
    template <class Pred>
    static int First(const std::vector<Seen>& seen, Pred pred) {
        // The snapshots are in frame order, so the first match is the earliest one.
        for (const Seen& s : seen) {
            if (pred(s)) return s.frame;
        }
        return 0;
    }
};

TEST_F(TutorialReplayTest, AFreshStorePlaysTheMainTutorialByReplayAndTheNextRunSkipsIt) {
    Boot();
    const std::vector<Seen> seen = Play();
    ASSERT_FALSE(seen.empty());

    // Everything below is tied to this frame or to the recording's fixed ones. The check after
    // next keeps the loop over the frozen frames from being empty: with no frames to look at it
    // would pass without testing anything.
    const int shown = First(seen, [](const Seen& s) { return s.tutor == TutorialType::Main; });
    ASSERT_GT(shown, 0) << "a fresh store meets the main tutorial on level 1";
    ASSERT_LT(shown + 2, kFirstDown);
    // Frozen, with no timer and no boosters, until the first drag.
    for (int f = shown + 2; f < kFirstDown; ++f) {
        const Seen& s = At(seen, f);
        EXPECT_EQ(s.timeScale, 0.0f) << "frame " << f;
        EXPECT_EQ(s.gameTimeLeft, At(seen, shown + 2).gameTimeLeft) << "frame " << f;
        EXPECT_EQ(s.header, "Move") << "frame " << f;
        EXPECT_FALSE(s.timer) << "frame " << f;
        EXPECT_EQ(s.boosters, 0) << "frame " << f;
    }
    EXPECT_EQ(At(seen, kFirstDown + 5).step, 1);
    EXPECT_EQ(At(seen, kFirstDown + 5).timeScale, 1.0f) << "the drag lets the level run";
    // The clock has to be moving again 30 frames after the press, compared with its frozen value
    // on frame 150.
    EXPECT_LT(At(seen, kFirstDown + 30).gameTimeLeft, At(seen, kFirstDown).gameTimeLeft);

    // The lift at 160 came before the release step showed: still waiting for a release.
    const Seen& beforeCounted = At(seen, kCountedUp - 1);
    EXPECT_EQ(beforeCounted.step, 1) << "a release too early does not count";
    EXPECT_EQ(beforeCounted.header, "Release your finger");
    // Frame 212 exactly. The popup has to keep to real time, so a change in when the drag is
    // noticed or in the delay moves this number.
    EXPECT_EQ(First(seen, [](const Seen& s) { return s.step == 1 && s.header == "Release your finger"; }),
              kFirstDown + 2 + 60)
        << "one real second after the drag";
    // Frame 165 is 47 frames before the popup, so nothing on screen had asked for the release yet.
    EXPECT_EQ(At(seen, kEarlyUp + 5).header, "");

    const int destroy = First(seen, [](const Seen& s) { return s.step == 2; });
    // The step changes on the very frame of the lift, with no delay.
    EXPECT_EQ(destroy, kCountedUp);
    EXPECT_EQ(At(seen, destroy).header, "Destroy");
    EXPECT_GT(At(seen, destroy).arrows, 0) << "arrows over the buildings";

    const int hit = First(seen, [](const Seen& s) { return s.step == 3; });
    // Covers "never" too: First gives 0 then, and `destroy` is well above it.
    ASSERT_GT(hit, destroy) << "no stick hit a building";
    EXPECT_EQ(At(seen, hit).arrows, 0) << "the arrows go with the first hit";
    const int collect = First(seen, [](const Seen& s) { return s.alternativeHeader == "Collect"; });
    ASSERT_GT(collect, hit);
    EXPECT_EQ(At(seen, collect).header, "") << "the main popup makes way for the goals popup";

    const int finished = First(seen, [](const Seen& s) { return s.completions > 0; });
    ASSERT_GT(finished, collect);
    EXPECT_EQ(At(seen, finished).tutor, TutorialType::None);
    // Compared with the frame just before, so the save has to happen on the same frame as the
    // completion. The ASSERT above keeps `finished - 1` a valid frame.
    EXPECT_EQ(At(seen, finished).saves, At(seen, finished - 1).saves + 1) << "recorded with one save";
    EXPECT_TRUE(At(seen, finished).timer);
    EXPECT_EQ(At(seen, finished).boosters, 2);
    EXPECT_EQ(engine::FindObjectOfType<game::MainTutorialView>(true), nullptr) << "the tutorial is gone";
    // Checks the whole run and not just its end, as a second entry could appear on any later
    // frame.
    for (const Seen& s : seen) {
        if (s.inLevel) {
            EXPECT_LE(s.completions, 1) << "frame " << s.frame;
        }
    }
    EXPECT_NE(engine_->store().GetString("SaveData").find("\"completedTutorials\":[0]"), std::string::npos)
        << engine_->store().GetString("SaveData");

    // The next run of the program, the same fingers: no tutorial, nothing frozen, the HUD whole.
    // The run ends on the win panel of level 1, the save pointing at level 2 through the lobby;
    // straight into level 1 again instead.
    auto store = CopyStore();
    std::string next = store->GetString("SaveData");
    const size_t levelAt = next.find("\"level\":");
    ASSERT_NE(levelAt, std::string::npos) << next;
    // The 8 is the length of "level": with its quotes and colon. What is replaced runs from there
    // to the next comma, so a number of any length fits; for "level":1, it is the single character
    // 1.
    next.replace(levelAt + 8, next.find(',', levelAt) - levelAt - 8, "0");
    const size_t lobby = next.find("\"skipLobby\":false");
    ASSERT_NE(lobby, std::string::npos) << next;
    // The 17 is the length of "skipLobby":false.
    next.replace(lobby, 17, "\"skipLobby\":true");
    store->SetString("SaveData", next);
    Boot(std::move(store));
    // The input is the same as in the first run, so any difference in what is seen comes from the
    // store.
    const std::vector<Seen> again = Play();
    ASSERT_FALSE(again.empty());
    const int level = First(again, [](const Seen& s) { return s.inLevel; });
    ASSERT_GT(level, 0);
    // From the level's first frame up to the frame where the first run left its release step, so
    // the time in which the tutorial held the game before is covered.
    for (int f = level; f < kCountedUp; ++f) {
        const Seen& s = At(again, f);
        EXPECT_EQ(s.tutor, TutorialType::None) << "frame " << f;
        EXPECT_EQ(s.timeScale, 1.0f) << "frame " << f;
        EXPECT_TRUE(s.timer) << "frame " << f;
        EXPECT_EQ(s.boosters, 2) << "frame " << f;
        EXPECT_EQ(s.completions, 1) << "frame " << f;
    }
    EXPECT_EQ(Count("\"completedTutorials\":[0,0]"), 0);
}

struct BoosterCase {
    const char* name;
    // Counts from zero, so 1 is the level the case name calls Level2.
    int level;
    TutorialType tutorial;
    BoosterType booster;
    // The booster whose button has to stay without effect while the tutorial is up.
    BoosterType other;
    // How many of `booster` the player owns at the start; finishing the tutorial uses one.
    int count;
};

class BoosterTutorialRoundTest : public TutorialRoundTest, public ::testing::WithParamInterface<BoosterCase> {
protected:
    void BootCase() {
        const BoosterCase& c = GetParam();
        // Level 2 also marks the level-up tutorial as done, as it would be for a player who came
        // through level 1. Its save then holds "completedTutorials":["Main","LevelUpBooster"] and
        // a count of 2 for the speed booster. BootAt adds the braces around both members.
        BootAt(c.level, "\"completedTutorials\":[\"Main\"" + std::string(c.level == 2 ? ",\"LevelUpBooster\"" : "") +
                            "],\"boosterCounts\":{\"" + std::string(game::ToString(c.booster)) +
                            "\":" + std::to_string(c.count) + "}");
    }
};

TEST_P(BoosterTutorialRoundTest, OnItsOpenLevelOnlyItsOwnBoosterFinishesIt) {
    const BoosterCase& c = GetParam();
    BootCase();
    ASSERT_TRUE(WaitForTutorial(c.tutorial));
    Tick(5);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The wrong button goes first, while the tutorial is still up; after the right one there would
    // be nothing left to hold.
    TapBooster(c.other);
    Tick(5);
    EXPECT_EQ(Progress().CurrentActiveTutor, c.tutorial) << "the other booster's button does nothing";
    TapBooster(c.booster);
    Tick(5);
    EXPECT_EQ(Progress().CurrentActiveTutor, TutorialType::None);
    EXPECT_EQ(Completions(c.tutorial), 1);
    // The tap uses a real booster: of the 2 owned, 1 is left.
    EXPECT_EQ(Injection().Get<game::BoosterManager>().GetBoosterCount(c.booster), c.count - 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the game runs again, the booster's countdown with it";
    // Looks for the tutorial's number right before a closing bracket, where the newest entry of
    // the completed list stands.
    EXPECT_NE(engine_->store().GetString("SaveData").find(std::to_string(static_cast<int>(c.tutorial)) + "]"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoosterTutorialRoundTest,
                         ::testing::Values(BoosterCase{"LevelUpOnLevel2", 1, TutorialType::LevelUpBooster,
                                                       BoosterType::LevelUpBooster, BoosterType::SpeedBooster, 2},
                                           BoosterCase{"SpeedOnLevel3", 2, TutorialType::SpeedBooster,
                                                       BoosterType::SpeedBooster, BoosterType::LevelUpBooster, 2}),
                         [](const ::testing::TestParamInfo<BoosterCase>& c) { return std::string(c.param.name); });

// A booster tutorial that could not be finished (its button hidden before the main tutorial, or
// nothing to tap) is skipped on its open level: never shown, never frozen, never recorded.
struct GateCase {
    const char* name;
    int level;
    TutorialType tutorial;
    BoosterType booster;
    // The inside of a JSON list without its brackets, so "" gives an empty list.
    const char* completed;  // the save's completed tutorials
    int count;
    // Just the reason; the test puts the fixed beginning of the message before it.
    const char* warning;
};

class BoosterTutorialGateTest : public TutorialRoundTest, public ::testing::WithParamInterface<GateCase> {};

// Starts on the level where the tutorial would open, with one condition unmet, and watches a while
// for any sign of it. The wait is for the game panel and not for a tutorial, since none is
// expected.
TEST_P(BoosterTutorialGateTest, SkippedWithAWarningAndNotRecorded) {
    const GateCase& c = GetParam();
    BootAt(c.level, std::string("\"completedTutorials\":[") + c.completed + "],\"boosterCounts\":{\"" +
                        std::string(game::ToString(c.booster)) + "\":" + std::to_string(c.count) + "}");
    ASSERT_TRUE(TickUntil([] { return engine::FindObjectOfType<game::GamePanelView>() != nullptr; }));
    bool shown = false;
    bool frozen = false;
    for (int f = 0; f < 150; ++f) {
        Tick(1);
        // Both flags stay set once raised, so a tutorial or a freeze that lasts a single frame is
        // caught too.
        shown = shown || Progress().CurrentActiveTutor != TutorialType::None;
        frozen = frozen || engine::Time::timeScale() == 0.0f;
    }
    EXPECT_FALSE(shown);
    EXPECT_FALSE(frozen) << "never frozen with no way out";
    EXPECT_EQ(Completions(c.tutorial), 0);
    // Nothing was used up: an owned count of 2 is still 2.
    EXPECT_EQ(Injection().Get<game::BoosterManager>().GetBoosterCount(c.booster), c.count);
    // Exactly one warning, so the check neither stays silent nor repeats itself frame after frame.
    EXPECT_EQ(Count(std::string("the ") + std::string(game::ToString(c.tutorial)) + " tutorial is skipped: " + c.warning),
              1);
    // Not in the stored list either, by number or by name.
    const std::string save = engine_->store().GetString("SaveData");
    const size_t list = save.find("\"completedTutorials\":[");
    ASSERT_NE(list, std::string::npos) << save;
    // Cut from the key up to the closing bracket, because the same digit can easily occur
    // elsewhere in the save, as a level or a count.
    const std::string stored = save.substr(list, save.find(']', list) - list);
    EXPECT_EQ(stored.find(std::to_string(static_cast<int>(c.tutorial))), std::string::npos) << stored;
    EXPECT_EQ(stored.find(game::ToString(c.tutorial)), std::string::npos) << stored;
}

// Each case breaks one condition and keeps the other. With none owned the main tutorial is done,
// and with the main tutorial open 2 boosters are owned, so the warning has to name the right
// reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoosterTutorialGateTest,
    ::testing::Values(
        GateCase{"LevelUpNoneOwned", 1, TutorialType::LevelUpBooster, BoosterType::LevelUpBooster, "\"Main\"", 0,
                 "no LevelUpBooster is owned"},
        GateCase{"LevelUpBeforeTheMainTutorial", 1, TutorialType::LevelUpBooster, BoosterType::LevelUpBooster, "", 2,
                 "the main tutorial is not completed"},
        GateCase{"SpeedNoneOwned", 2, TutorialType::SpeedBooster, BoosterType::SpeedBooster, "\"Main\",\"LevelUpBooster\"",
                 0, "no SpeedBooster is owned"},
        GateCase{"SpeedBeforeTheMainTutorial", 2, TutorialType::SpeedBooster, BoosterType::SpeedBooster, "", 2,
                 "the main tutorial is not completed"}),
    [](const ::testing::TestParamInfo<GateCase>& c) { return std::string(c.param.name); });

}  // namespace
