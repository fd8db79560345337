// The tutorials in the real game headless: the main one played by drags and taps from a fresh
// store, and the booster ones on their open levels, the store inspected after.

#include <algorithm>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "GameBoot.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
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
    static ioc::InjectionBinder& Injection() { return game::MainContextRoot::Instance->context()->injectionBinder(); }
    static game::ProgressManager& Progress() { return Injection().Get<game::ProgressManager>(); }
    static float GameTimeLeft() { return Injection().Get<game::TimerManager>().GetTimer("Game").TimeLeft(); }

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
        for (int i = 0; i < frames && !done(); ++i) Tick(1);
        return done();
    }
    bool WaitForTutorial(TutorialType type) {
        return TickUntil([&] {
            return game::MainContextRoot::Instance && engine::FindObjectOfType<game::GamePanelView>() &&
                   Progress().CurrentActiveTutor == type;
        });
    }

    // A finger down on the lower middle of the screen and a drag straight up: the plane keeps its
    // heading, as the winning route of level 1 starts.
    glm::vec2 Press() const {
        return {static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.35f};
    }
    void DragStart() {
        engine::InputSystem::current().SubmitPointer(Press(), true);
        Tick(1);
        engine::InputSystem::current().SubmitPointerMove(Press() + glm::vec2(0.0f, 40.0f));
        Tick(1);
    }
    void Lift() {
        engine::InputSystem::current().SubmitPointer(Press() + glm::vec2(0.0f, 40.0f), false);
        Tick(1);
    }
    void TapScreen() {
        engine::InputSystem::current().SubmitPointer(Press(), true);
        Tick(1);
        engine::InputSystem::current().SubmitPointer(Press(), false);
        Tick(1);
    }
    void TapBooster(BoosterType type) {
        for (auto* button : engine::FindObjectsOfType<game::BoostButtonView>()) {
            if (button->Type() == type) testsupport::TapCentre(*button, [this] { Tick(1); });
        }
    }

    static std::string PopupHeader(const char* popup) {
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
        for (auto* button : engine::FindObjectsOfType<game::BoostButtonView>(true)) n += button->gameObject().activeSelf();
        return n;
    }
    static int Completions(TutorialType type) {
        const auto& done = Progress().CompletedTutorials;
        return static_cast<int>(std::count(done.begin(), done.end(), type));
    }
};

TEST_F(TutorialRoundTest, TheMainTutorialHoldsLevelOneUntilPlayedAndNeverComesBack) {
    Boot();
    ASSERT_TRUE(WaitForTutorial(TutorialType::Main)) << "a fresh store starts level 1 with the main tutorial";
    Tick(5);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(PopupHeader("main"), "Move");
    EXPECT_FALSE(TimerShown());
    EXPECT_EQ(BoostersShown(), 0);
    const float frozen = GameTimeLeft();
    Tick(120);
    EXPECT_EQ(GameTimeLeft(), frozen) << "the level waits for the first drag";

    DragStart();
    Tick(2);
    EXPECT_EQ(Progress().CurrentActiveTutorStep, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Lifted before the next step shows: it does not count.
    Lift();
    Tick(70);
    EXPECT_EQ(Progress().CurrentActiveTutorStep, 1);
    EXPECT_EQ(PopupHeader("main"), "Release your finger");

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
        if (TickUntil(hit, 150)) break;
        DragStart();
        Tick(10);
        Lift();
    }
    TickUntil(hit, 150);
    ASSERT_EQ(Progress().CurrentActiveTutorStep, 3) << "no stick hit a building";
    EXPECT_TRUE(view->CurrentArrowsInstances().empty()) << "the arrows go with the first hit";
    Tick(70);
    EXPECT_EQ(PopupHeader("alternative"), "Collect");
    EXPECT_EQ(PopupHeader("main"), "");

    const int savesBefore = Count("Progress has been saved");
    TapScreen();
    Tick(2);
    EXPECT_EQ(Completions(TutorialType::Main), 1);
    EXPECT_EQ(Count("Progress has been saved"), savesBefore + 1) << "recorded with one save";
    EXPECT_NE(engine_->store().GetString("SaveData").find("\"completedTutorials\":[0]"), std::string::npos)
        << engine_->store().GetString("SaveData");
    EXPECT_TRUE(TimerShown());
    EXPECT_EQ(BoostersShown(), 2);
    EXPECT_EQ(engine::FindObjectOfType<game::MainTutorialView>(true), nullptr) << "the tutorial is gone";

    // Level 1 again, as the next run of the program: no tutorial, the HUD complete from the start.
    Boot(CopyStore());
    ASSERT_TRUE(TickUntil([] { return engine::FindObjectOfType<game::GamePanelView>() != nullptr; }));
    Tick(150);
    EXPECT_EQ(Progress().CurrentActiveTutor, TutorialType::None);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(TimerShown());
    EXPECT_EQ(BoostersShown(), 2);
    EXPECT_EQ(Completions(TutorialType::Main), 1);
}

struct BoosterCase {
    const char* name;
    int level;
    TutorialType tutorial;
    BoosterType booster;
    BoosterType other;
    int count;
};

class BoosterTutorialRoundTest : public TutorialRoundTest, public ::testing::WithParamInterface<BoosterCase> {
protected:
    void BootCase() {
        const BoosterCase& c = GetParam();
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
    TapBooster(c.other);
    Tick(5);
    EXPECT_EQ(Progress().CurrentActiveTutor, c.tutorial) << "the other booster's button does nothing";
    TapBooster(c.booster);
    Tick(5);
    EXPECT_EQ(Progress().CurrentActiveTutor, TutorialType::None);
    EXPECT_EQ(Completions(c.tutorial), 1);
    EXPECT_EQ(Injection().Get<game::BoosterManager>().GetBoosterCount(c.booster), c.count - 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the game runs again, the booster's countdown with it";
    EXPECT_NE(engine_->store().GetString("SaveData").find(std::to_string(static_cast<int>(c.tutorial)) + "]"),
              std::string::npos);
}

TEST_P(BoosterTutorialRoundTest, WithNoneOwnedItIsSkippedWithAWarningAndNotRecorded) {
    const BoosterCase& c = GetParam();
    BootAt(c.level, "\"completedTutorials\":[\"Main\"],\"boosterCounts\":{\"" + std::string(game::ToString(c.booster)) +
                        "\":0}");
    ASSERT_TRUE(TickUntil([] { return engine::FindObjectOfType<game::GamePanelView>() != nullptr; }));
    Tick(150);
    EXPECT_EQ(Progress().CurrentActiveTutor, TutorialType::None);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "never frozen with no way out";
    EXPECT_EQ(Completions(c.tutorial), 0);
    EXPECT_EQ(Count(std::string("the ") + std::string(game::ToString(c.tutorial)) + " tutorial is skipped: no " +
                    std::string(game::ToString(c.booster)) + " is owned"),
              1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoosterTutorialRoundTest,
                         ::testing::Values(BoosterCase{"LevelUpOnLevel2", 1, TutorialType::LevelUpBooster,
                                                       BoosterType::LevelUpBooster, BoosterType::SpeedBooster, 2},
                                           BoosterCase{"SpeedOnLevel3", 2, TutorialType::SpeedBooster,
                                                       BoosterType::SpeedBooster, BoosterType::LevelUpBooster, 2}),
                         [](const ::testing::TestParamInfo<BoosterCase>& c) { return std::string(c.param.name); });

}  // namespace
