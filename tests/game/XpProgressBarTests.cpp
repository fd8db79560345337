/*
 * Checks how granted experience travels to the bar: a grant queues an amount, a routine turns
 * queued amounts into popups one at a time, and a popup adds its amount to the total only when it
 * lands. Landing also updates the slider and may raise the plane level, which rewrites the text
 * and spawns a celebration. Popups and celebrations run on real time, so several tests set the
 * time scale to 0 and still tick. Finished popups go to a pool for reuse. The last tests take away
 * records or references one by one and expect the experience to count all the same.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "MainContextFixture.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonPrefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Configs/BalanceConfig.h"
#include "game/Core/Signals.h"
#include "game/Managers/PlayerXPManager.h"
#include "game/Managers/ProgressManager.h"
#include "game/Views/UI/XpComponents.h"
#include "game/Views/UI/XpPopupView.h"
#include "game/Views/UI/XpProgressBarView.h"
#include "support/CaseName.h"

namespace {

// One frame at 60 per second; the frame counts in the tests, such as 48 frames for 0.8 s, rest on
// it.
constexpr float kDt = 1.0f / 60.0f;
// Popups start 12 above the bar's half height, so this height puts the lowest start at 12 + 20 =
// 32.
constexpr float kBarHeight = 40.0f;

// The experience bar on a HUD canvas in the real context, with the shipped popup and celebration
// templates, over plane-level thresholds of 10 and 25.
class XpProgressBarTest : public contexttest::MainContextTest {
protected:
    XpProgressBarTest() {
        engine().resources().SetRoot(SKYSTRIKE_SOURCE_ASSETS);
        game::RegisterXpComponents();
        engine::Platform::haptics().logCalls = false;
        assets->balanceConfig = std::make_shared<game::BalanceConfig>();
        // The thresholds are totals, not amounts per level: the second level runs from 10 to 25
        // and so has a range of 15.
        for (int needed : {10, 25}) {
            game::PlayerLevelCharacteristics record;
            record.NeededXpToUpLevel = needed;
            assets->balanceConfig->PlayerLevelCharacteristics.push_back(record);
        }
        // Keeps the level carried by each signal, so tests can check how often a level-up came and
        // in which order.
        Get<game::OnPlayerLevelUpSignal>().AddListener([this](int level) { levelUps.push_back(level); });

        auto& canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvas.AddComponent<engine::Canvas>();
        // Hud is the parent of both the bar view and the level text. Celebrations are looked for
        // among its children, so they and the text outlive the bar view when a test destroys it.
        hud = &engine::GameObject::Create<engine::RectTransform>("Hud", &canvas.transform());
        auto& barView = engine::GameObject::Create<engine::RectTransform>("XpBar", &hud->transform());
        auto& barObject = engine::GameObject::Create<engine::RectTransform>("Bar", &barView.transform());
        barRect = barObject.transformAs<engine::RectTransform>();
        barRect->SetSizeDelta({400.0f, kBarHeight});
        slider = &barObject.AddComponent<engine::Slider>();
        // Neither 100 nor 50 is a value the tests expect from the view, so a match later on proves
        // that the view wrote it.
        slider->SetMaxValue(100.0f);
        slider->SetValue(50.0f);
        levelText = &engine::GameObject::Create<engine::RectTransform>("Level", &hud->transform())
                         .AddComponent<engine::Text>();
        levelText->text = "Level 1";

        // Filled in before it wakes, as a template would.
        barView.SetActive(false);
        view = &barView.AddComponent<game::XpProgressBarView>();
        view->slider = slider;
        view->levelText = levelText;
        view->bar = barRect;
        view->popupTemplate = engine::Resources::Load<engine::Prefab>("Prefabs/UI/XpPopup");
        view->lvlupAnim = engine::Resources::Load<engine::Prefab>("Prefabs/UI/LevelUpBurst");
        // GoogleTest's ASSERT macros return from the function and cannot be used in a constructor,
        // so this is an EXPECT.
        EXPECT_TRUE(view->popupTemplate && view->lvlupAnim);
        barView.SetActive(true);
        Tick(1, kDt);  // the view starts and listens
        engine::Platform::haptics().Clear();
    }
    // The time scale is static and outlives the fixture; left at 0 it would freeze game time in
    // the next test.
    ~XpProgressBarTest() override { engine::Time::SetTimeScale(1.0f); }

    game::ProgressManager& progress() { return Get<game::ProgressManager>(); }
    // Goes through the manager, as the game does, so the view learns of the amount by itself.
    void Grant(int amount) { Get<game::PlayerXPManager>().AddXp(amount); }
    // Each popup plays one haptic pattern when it is shown, and level-ups play none, so the number
    // of patterns is the number of popups shown so far, reused ones included.
    size_t Spawned() const { return engine::Platform::haptics().played().size(); }

    // Ticks until `done` holds, at most `maxFrames` frames; whether it came.
    bool TickUntil(const std::function<bool()>& done, int maxFrames = 600, float dt = kDt) {
        // The condition is tested before each tick, so no time passes if it already holds. With
        // the defaults the limit is 600 / 60 = 10 seconds.
        for (int i = 0; i < maxFrames && !done(); ++i) Tick(1, dt);
        return done();
    }
    // Both lists have to be empty: a popup still in the air has not added its amount yet, and
    // neither has an amount that is waiting in the queue.
    bool AllLanded() { return TickUntil([this] { return view->pending.empty() && view->active.empty(); }); }

    std::vector<engine::GameObject*> Celebrations() const {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* child : hud->transform().children()) {
            // An object marked for destruction can still be among the children, so it is left out
            // here.
            if (child->gameObject().name == "LevelUpBurst" && !child->gameObject().IsDestroying())
                out.push_back(&child->gameObject());
        }
        return out;
    }
    engine::GameObject* hud = nullptr;
    engine::RectTransform* barRect = nullptr;
    engine::Slider* slider = nullptr;
    engine::Text* levelText = nullptr;
    // Not owned: the view belongs to its game object, and the pointer must not be used once a test
    // has destroyed that object.
    game::XpProgressBarView* view = nullptr;
    std::vector<int> levelUps;
};

TEST_F(XpProgressBarTest, AGrantRisesAndFadesOnRealTimeWhilePausedThenAddsItsExperience) {
    engine::Time::SetTimeScale(0.0f);
    Grant(5);
    // No tick has run since the grant, so the popup must come from the grant call itself.
    ASSERT_EQ(view->active.size(), 1u) << "the first popup is shown inside the grant";
    game::XpPopupView* popup = view->active.front().Get();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Amount(), 5);
    EXPECT_EQ(popup->text->text, "+5");
    // While shown, a popup hangs under the bar rect, so its anchored position is measured against
    // the bar.
    EXPECT_EQ(popup->transform().parent(), barRect);
    EXPECT_EQ(engine::Platform::haptics().played(), std::vector<engine::HapticPattern>{engine::HapticPattern::LightImpact});
    EXPECT_EQ(progress().CollectedXp, 0) << "added only when the popup lands";

    // Its first step ran with the grant: one frame of the 0.8 s is behind it.
    const float rise = popup->rise;  // the shipped popup's own
    // Takes that one step back to find where the popup began: kDt / 0.8 is 1/48 of the full rise.
    const glm::vec2 start = popup->rt->anchoredPosition() - glm::vec2(0.0f, rise * kDt / 0.8f);
    // The start is jittered by up to 4 to either side and by 0 to 2 upwards, so only a range can
    // be checked: y lies between 32 and 34.
    EXPECT_GE(start.x, -4.0f);
    EXPECT_LE(start.x, 4.0f);
    EXPECT_GE(start.y, 12.0f + kBarHeight / 2.0f - 1e-3f);
    EXPECT_LE(start.y, 12.0f + kBarHeight / 2.0f + 2.0f + 1e-3f);

    Tick(23, kDt);  // 24 frames: halfway
    // 24 of 48 frames is half the way, so the popup has made half its rise and its alpha is down
    // to half.
    EXPECT_NEAR(popup->rt->anchoredPosition().y, start.y + rise / 2.0f, 1e-3f);
    EXPECT_NEAR(popup->group->alpha(), 0.5f, 1e-4f);
    EXPECT_TRUE(popup->gameObject().activeSelf());

    bool finished = false;
    // Finished fires while the popup is still at its full height, so the end position is checked
    // in the listener; afterwards the popup is moved to the pool under another parent.
    popup->Finished.AddListener([&](game::XpPopupView&) {
        finished = true;
        EXPECT_NEAR(popup->rt->anchoredPosition().y, start.y + rise, 1e-3f);
    });
    ASSERT_TRUE(AllLanded()) << "popups land while the game is paused";
    EXPECT_TRUE(finished);
    EXPECT_FLOAT_EQ(popup->group->alpha(), 0.0f);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_EQ(popup->transform().parent(), &view->transform()) << "idle popups wait under the bar view";
    ASSERT_EQ(view->pool.size(), 1u);
    EXPECT_EQ(view->pool.front().Get(), popup);
    EXPECT_EQ(progress().CollectedXp, 5);
    EXPECT_FLOAT_EQ(slider->maxValue(), 10.0f);
    // The slider is set from the total before the 5 is added, so it reads 0 of 10 although
    // CollectedXp is already 5.
    EXPECT_FLOAT_EQ(slider->value(), 0.0f) << "the bar shows the total before this popup";
    EXPECT_TRUE(log().errors().empty());
}

TEST_F(XpProgressBarTest, ABurstIsReleasedFasterWhileManyWait) {
    engine::Time::SetTimeScale(0.0f);
    // Steps this small are needed to tell the delays apart: those for 20 and 19 waiting differ by
    // only 0.0125 s, less than one frame at 60 per second.
    constexpr float kFineDt = 0.005f;
    constexpr double kFineStep = static_cast<double>(kFineDt);
    Tick(1, kFineDt);  // real-time steps of this size from here on
    std::vector<double> spawnedAt;
    // Of the 30 grants the first is shown at once and 29 stay in the queue, as no time passes
    // inside the loop.
    for (int i = 0; i < 30; ++i) Grant(1);
    EXPECT_EQ(Spawned(), 1u) << "the first of the burst at once";
    EXPECT_EQ(view->pending.size(), 29u);
    spawnedAt.push_back(engine::Time::realtimeAsDouble());
    while (spawnedAt.size() < 30) {
        const size_t before = Spawned();
        // 200 steps of 0.005 s make one second, well over the longest delay of 0.35 s, so a
        // stalled queue fails here and does not loop for ever.
        ASSERT_TRUE(TickUntil([&] { return Spawned() > before; }, 200, kFineDt)) << spawnedAt.size();
        ASSERT_EQ(Spawned(), before + 1) << "one popup at a time";
        spawnedAt.push_back(engine::Time::realtimeAsDouble());
    }

    // Amounts still waiting after a popup -> seconds to the next one. The first popup was shown
    // before the rest of the burst arrived, with nothing waiting.
    struct Case {
        int waiting;
        double delay;
    };
    // The delay is 0.35 s less 0.0125 s for each amount waiting, and no shorter than 0.1 s. With
    // 10 waiting it is 0.35 - 0.125 = 0.225; with 20 it reaches 0.1 exactly, and 28 waiting stays
    // there.
    const Case cases[] = {{0, 0.35},    {28, 0.1}, {20, 0.1}, {19, 0.1125}, {15, 0.1625},
                          {10, 0.225}, {4, 0.3},  {1, 0.3375}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Popup p (from 1 on) leaves 29 - p waiting.
        const size_t popup = i == 0 ? 0 : static_cast<size_t>(29 - c.waiting);
        // For 19 waiting this is popup 10, so the gap runs from spawnedAt[10] to spawnedAt[11].
        // The smallest count, 1, gives popup 28 and reads index 29, the last one.
        const double gap = spawnedAt[popup + 1] - spawnedAt[popup];
        EXPECT_GE(gap, c.delay - 1e-4) << c.waiting << " waiting";
        // A popup can only appear on a tick, so it may come up to one step later than its delay,
        // but never earlier.
        EXPECT_LE(gap, c.delay + kFineStep + 1e-4) << c.waiting << " waiting";
    }

    // The queue is empty: the last wait is the normal one, then the routine ends, and the next
    // grant is shown at once again.
    const double last = spawnedAt.back();
    // The handle to the routine turns false when the routine ends. While it still runs, a new
    // grant would wait in the queue and not be shown at once.
    ASSERT_TRUE(TickUntil([&] { return !view->consumeRoutine; }, 200, kFineDt));
    EXPECT_GE(engine::Time::realtimeAsDouble() - last, 0.35 - 1e-4);
    Grant(1);
    EXPECT_EQ(Spawned(), 31u);
    ASSERT_TRUE(AllLanded());
    // 30 popups of the burst and the one after it, 1 point each.
    EXPECT_EQ(progress().CollectedXp, 31);
}

TEST_F(XpProgressBarTest, PopupsZigZagOverTheBarAndShareTheLastSlot) {
    // Long-lived popups, so that every one is still on screen when the next comes.
    view->popupTemplate = engine::JsonPrefab::Parse(R"({"name": "LongPopup", "rectTransform": {},
        "components": [{"type": "XpPopupView", "lifetime": 1000000}]})", "long.json");
    ASSERT_TRUE(view->popupTemplate);
    struct Case {
        int k;    // columns of stepX, signed
        int row;  // rows of stepY
    };
    // The columns go 0, 1, -1, 2, -2 and so on, alternating sides, and the row goes up with every
    // second popup. From the twelfth popup on the slot stays at column 6, row 5.
    const Case slots[] = {{0, 0},  {1, 0},  {-1, 1}, {2, 1},  {-2, 2}, {3, 2}, {-3, 3},
                          {4, 3},  {-4, 4}, {5, 4},  {-5, 5}, {6, 5},  {6, 5}, {6, 5}};
    std::vector<glm::vec2> positions;
    for (size_t i = 0; i < std::size(slots); ++i) {
        // Shows the popup directly, without the queue and its delays, so no tick is needed between
        // two popups.
        view->SpawnNow(1);
        ASSERT_EQ(view->active.size(), i + 1);
        const glm::vec2 p = view->active.back()->rt->anchoredPosition();
        positions.push_back(p);
        const Case& c = slots[i];
        SCOPED_TRACE("popup " + std::to_string(i));
        EXPECT_GE(p.x, 26.0f * static_cast<float>(c.k) - 4.0f);
        EXPECT_LE(p.x, 26.0f * static_cast<float>(c.k) + 4.0f);
        // Popup 4 is in column -2 and row 2: x is about -52, and y starts at 12 + 20 + 28 = 60
        // with up to 2 of jitter on top.
        const float rowY = 12.0f + kBarHeight / 2.0f + 14.0f * static_cast<float>(c.row);
        EXPECT_GE(p.y, rowY);
        EXPECT_LE(p.y, rowY + 2.0f + 1e-3f);
    }
    EXPECT_NE(positions[11], positions[12]) << "popups sharing a slot are told apart by the jitter";
    EXPECT_NE(positions[12], positions[13]);
}

TEST_F(XpProgressBarTest, APopupRaisesAtMostOneLevelAndTheCelebrationLivesOneRealSecond) {
    engine::Time::SetTimeScale(0.0f);
    // Two short of the first threshold, so a grant of 3 passes it: 8 + 3 = 11.
    progress().CollectedXp = 8;
    Grant(3);
    ASSERT_TRUE(AllLanded());
    EXPECT_FLOAT_EQ(slider->maxValue(), 10.0f);
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);
    EXPECT_EQ(progress().CollectedXp, 11);
    EXPECT_EQ(progress().PlayerLevel(), 1);
    EXPECT_EQ(levelUps, std::vector<int>{1});
    // The text counts from 1 while PlayerLevel counts from 0.
    EXPECT_EQ(levelText->text, "Level 2");
    ASSERT_EQ(Celebrations().size(), 1u);
    // The handle turns false once its object is destroyed, so it can be tested later, where a raw
    // pointer could not.
    engine::Handle<engine::GameObject> celebration(Celebrations().front());

    Tick(48, kDt);  // 0.8 s
    EXPECT_TRUE(celebration) << "still there before its second is up";
    // 48 + 18 = 66 frames, or 1.1 s, just past the one-second life.
    Tick(18, kDt);
    EXPECT_TRUE(Celebrations().empty()) << "gone after one second of real time, with the game paused";

    Grant(1);
    ASSERT_TRUE(AllLanded());
    // The bar now covers the second level: 25 - 10 = 15 is its range, and the total of 11 before
    // this popup stands 1 above the first threshold.
    EXPECT_FLOAT_EQ(slider->maxValue(), 15.0f);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(progress().PlayerLevel(), 1);

    // Past the last threshold the plane goes up once more, then stays: no record lies beyond.
    Grant(30);
    ASSERT_TRUE(AllLanded());
    // The total goes from 12 to 42 with the previous grant, which passes 25, and to 72 with this
    // one, which must change nothing in the level.
    Grant(30);
    ASSERT_TRUE(AllLanded());
    EXPECT_EQ(progress().PlayerLevel(), 2);
    EXPECT_EQ(levelUps, (std::vector<int>{1, 2}));
    EXPECT_EQ(levelText->text, "Level 3");
}

TEST_F(XpProgressBarTest, IdlePopupsAreReusedOldestFirstBeforeAnyNewOne) {
    for (int i = 0; i < 3; ++i) Grant(1);
    ASSERT_TRUE(AllLanded());
    std::vector<game::XpPopupView*> made = engine::FindObjectsOfType<game::XpPopupView>(true);
    ASSERT_EQ(made.size(), 3u);
    std::vector<game::XpPopupView*> idle;
    // The pool is copied before the new grants, as showing popups takes them out of it.
    for (const auto& h : view->pool) idle.push_back(h.Get());

    for (int i = 0; i < 3; ++i) Grant(1);
    // All three are in the air together for a short while: the second comes after 0.35 s and the
    // third 0.3375 s later, about 0.69 s in, before the first lands at 0.8 s.
    ASSERT_TRUE(TickUntil([this] { return view->active.size() == 3; }));
    std::vector<game::XpPopupView*> shown;
    for (const auto& h : view->active) shown.push_back(h.Get());
    EXPECT_EQ(shown, idle) << "taken from the pool in the order they went idle";
    EXPECT_TRUE(view->pool.empty());
    ASSERT_TRUE(AllLanded());
    // Idle popups are inactive, so the search has to include inactive objects to prove that no
    // fourth one was made.
    EXPECT_EQ(engine::FindObjectsOfType<game::XpPopupView>(true).size(), 3u) << "no new instance";
    EXPECT_EQ(progress().CollectedXp, 6);
}

TEST_F(XpProgressBarTest, LevelSignalsWriteTheTextAndEachLevelUpCelebrates) {
    // Sent directly, with no experience behind it: the text follows the level carried by the
    // signal, plus 1.
    Get<game::OnPlayerLevelUpSignal>().Dispatch(4);
    EXPECT_EQ(levelText->text, "Level 5");
    Get<game::OnPlayerLevelUpSignal>().Dispatch(0);
    EXPECT_EQ(levelText->text, "Level 1");
    EXPECT_EQ(Celebrations().size(), 2u) << "one object per level-up";

    progress().SetPlayerLevel(2);
    // This signal carries no level, so the view has to read it from the progress manager: 2, shown
    // as 3.
    Get<game::OnPlayerLevelDownSignal>().Dispatch();
    EXPECT_EQ(levelText->text, "Level 3");

    // Gone with its object: no listener is left behind.
    engine::Destroy(view->gameObject());
    // The destruction is complete after this tick; the signals that follow must reach no listener
    // of the view. The tick is also too short to end the two celebrations, so they are still
    // counted below.
    Tick(1, kDt);
    Get<game::OnPlayerLevelUpSignal>().Dispatch(7);
    Grant(3);
    EXPECT_EQ(levelText->text, "Level 3");
    EXPECT_EQ(Celebrations().size(), 2u);
    EXPECT_TRUE(log().errors().empty());
}

TEST_F(XpProgressBarTest, TheBarShowsProgressWithinTheCurrentPlaneLevel) {
    struct Case {
        int level;
        int collected;
        float value;
        float max;
    };
    // The value is the total less the threshold of the level before, and the maximum is the
    // distance between the two thresholds. Level 1 with 11 collected gives 11 - 10 = 1 of 25 - 10
    // = 15. Past the records the value may exceed the maximum, and a negative level counts as
    // level 0.
    const Case cases[] = {
        {0, 8, 8.0f, 10.0f},
        {1, 11, 1.0f, 15.0f},
        {1, 5, 0.0f, 15.0f},    // behind the previous threshold: never below 0
        {2, 30, 20.0f, 15.0f},  // past the records: the last record's range
        {-1, 3, 3.0f, 10.0f},
    };
    for (const Case& c : cases) {
        progress().SetPlayerLevel(c.level);
        progress().CollectedXp = c.collected;
        const auto [value, max] = view->GetPlayerXp();
        EXPECT_FLOAT_EQ(value, c.value) << c.level << "/" << c.collected;
        EXPECT_FLOAT_EQ(max, c.max) << c.level << "/" << c.collected;
    }
    // Both thresholds are 10 now, so the range of level 1 is 0.
    assets->balanceConfig->PlayerLevelCharacteristics[1].NeededXpToUpLevel = 10;
    progress().SetPlayerLevel(1);
    EXPECT_FLOAT_EQ(view->GetPlayerXp().second, 1.0f) << "an empty range still has a maximum of 1";
    EXPECT_TRUE(log().errors().empty());
}

TEST_F(XpProgressBarTest, WithoutRecordsTheBarShowsNothingAndSaysSoOnce) {
    assets->balanceConfig->PlayerLevelCharacteristics.clear();
    // Two grants, so that an error reported once per popup would show up twice.
    for (int amount : {5, 20}) Grant(amount);
    ASSERT_TRUE(AllLanded());
    EXPECT_FLOAT_EQ(slider->maxValue(), 1.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    // The total grows and the level stays at 0: without thresholds there is nothing to reach.
    EXPECT_EQ(progress().CollectedXp, 25);
    EXPECT_EQ(progress().PlayerLevel(), 0);
    EXPECT_TRUE(levelUps.empty());
    const auto errors = log().errors();
    // Counts only lines that begin with the view's own prefix, so errors from other classes do not
    // change the result.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("XpProgressBarView 'XpBar'") == 0; }),
              1);
}

// A reference the bar lacks is reported once and skipped; the experience still counts.
struct MissingCase {
    const char* name;
    // Runs on a view that has already started, so the lack has to be noticed when the reference is
    // used, not only at start-up.
    std::function<void(game::XpProgressBarView&)> remove;
    const char* error;   // the one error line
    bool popups;         // popups are still shown
    bool celebrates;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class XpProgressBarMissing : public XpProgressBarTest, public testing::WithParamInterface<MissingCase> {};

TEST_P(XpProgressBarMissing, IsReportedOnceAndTheExperienceStillCounts) {
    const MissingCase& c = GetParam();
    c.remove(*view);
    // 12 passes the threshold of 10 in one grant, so the case also covers the level-up and its
    // celebration.
    Grant(12);
    if (!c.popups) {
        EXPECT_EQ(progress().CollectedXp, 12) << "no popup: collected at once";
    }
    Grant(2);
    // Without popups both lists are empty, and this returns at once.
    ASSERT_TRUE(AllLanded());
    EXPECT_EQ(progress().CollectedXp, 14);
    EXPECT_EQ(progress().PlayerLevel(), 1);
    EXPECT_EQ(levelUps, std::vector<int>{1});
    // One popup for each of the two grants, or none at all.
    EXPECT_EQ(Spawned(), c.popups ? 2u : 0u);
    EXPECT_EQ(Celebrations().size(), c.celebrates ? 1u : 0u);
    // Compares the whole error list, so a second report for the second grant, or an error from
    // elsewhere, fails the case.
    EXPECT_EQ(log().errors(), std::vector<std::string>{c.error});
}

// Only the bar rect and a usable popup template are needed for popups. Celebrations do not depend
// on either, so they still appear in those cases, and a missing celebration template leaves the
// popups and the level-up as they were.
INSTANTIATE_TEST_SUITE_P(
    Cases, XpProgressBarMissing,
    testing::Values(
        MissingCase{"slider", [](game::XpProgressBarView& v) { v.slider = nullptr; },
                    "XpProgressBarView 'XpBar': no slider; the experience is not shown", true, true},
        MissingCase{"level text", [](game::XpProgressBarView& v) { v.levelText = nullptr; },
                    "XpProgressBarView 'XpBar': no levelText; the plane level is not shown", true, true},
        MissingCase{"bar", [](game::XpProgressBarView& v) { v.bar = nullptr; },
                    "XpProgressBarView 'XpBar': no bar; experience is collected without popups", false, true},
        MissingCase{"popup template", [](game::XpProgressBarView& v) { v.popupTemplate = nullptr; },
                    "XpProgressBarView 'XpBar': no popupTemplate; experience is collected without popups", false,
                    true},
        MissingCase{"popup template without a popup",
                    [](game::XpProgressBarView& v) {
                        // The template loads and is not null, yet its root has no XpPopupView, so
                        // a null check alone would not catch it.
                        v.popupTemplate = engine::JsonPrefab::Parse(R"({"name": "Plain", "rectTransform": {}})", "p.json");
                    },
                    "XpProgressBarView 'XpBar': popupTemplate has no XpPopupView on its root; experience is collected "
                    "without popups",
                    false, true},
        MissingCase{"celebration", [](game::XpProgressBarView& v) { v.lvlupAnim = nullptr; },
                    "XpProgressBarView 'XpBar': no lvlupAnim; level-ups are not celebrated", true, false}),
    [](const testing::TestParamInfo<MissingCase>& p) { return testsupport::CaseName(p.param.name); });

}  // namespace
