/*
 * Runs tutorials from start signal to recorded completion, on views built from JSON over the HUD
 * fixture. A start signal shows the matching view, and input, damage or booster events then move
 * it on until it is recorded in progress and saved. In the main tutorial these are a drag, a
 * release, a hit on a building and a last pointer-up, with a wait of about a second before the
 * second and fourth steps show. Booster tutorials have conditions to meet and queue behind one
 * already running.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/core/Find.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Tutorial/LevelUpBoosterTutorialView.h"
#include "game/Tutorial/MainTutorialView.h"
#include "game/Tutorial/TutoriableObject.h"
#include "game/Tutorial/TutorialComponents.h"
#include "game/Tutorial/TutorialPopupText.h"
#include "game/Tutorial/TutorialStepBase.h"
#include "game/Tutorial/TutorialSteps.h"
#include "game/Views/World/EnemyBuildingView.h"
#include "game/Views/World/ObjectPart.h"

namespace {

using game::BoosterType;
using game::TutoriableObjectType;
using game::TutorialType;

// A tutorial view over the fixture's canvas: a main and an alternative popup, each with a header
// and a body text, sharing one pointer.
std::string TutorialJson(const char* view, const char* type) {
    // The component fields refer to child objects by path, such as Popup/Header, so renaming a
    // child means changing its path too. The alternative popup has a header and no body text.
    return std::string(R"({"name": "Tutorial", "rectTransform": {},
  "components": [{"type": ")") + view + R"(", "tutorialType": ")" + type + R"(",
                  "tutorialPopupText": "Popup", "alternativeTutorialPopupText": "Alternative"}],
  "children": [
    {"name": "Popup", "rectTransform": {}, "components": [{"type": "TutorialPopupText", "headerText": "Popup/Header",
      "bodyText": "Popup/Body", "pointer": "Pointer"}],
     "children": [{"name": "Header", "rectTransform": {}, "components": [{"type": "Text"}]},
                  {"name": "Body", "rectTransform": {}, "components": [{"type": "Text"}]}]},
    {"name": "Alternative", "rectTransform": {}, "components": [{"type": "TutorialPopupText",
      "headerText": "Alternative/Header", "pointer": "Pointer"}],
     "children": [{"name": "Header", "rectTransform": {}, "components": [{"type": "Text"}]}]},
    {"name": "Pointer", "rectTransform": {}}]})";
}

// Registers the tutorial components before a test builds JSON that names them, and counts the two
// signals from the start, so that tests can tell a step that was chosen from one that was
// announced.
class TutorialTest : public hudtest::HudTest {
protected:
    TutorialTest() {
        game::RegisterTutorialComponents();
        Get<game::TutorStepChangedSignal>().AddListener([this] { ++stepChanges; });
        Get<game::TutorFinishedSignal>().AddListener([this] { ++finishes; });
    }

    engine::GameObject& BuildTutorial(const char* view = "MainTutorialView", const char* type = "Main") {
        engine::GameObject& root = Build(TutorialJson(view, type));
        for (const char* path : {"Popup", "Alternative"}) {
            At<game::TutorialPopupText>(root, path).canvas = hud->GetComponent<engine::Canvas>();
        }
        return root;
    }
    game::TutorialViewBase& View(engine::GameObject& root) { return *root.GetComponent<game::TutorialViewBase>(); }
    void Start(TutorialType type) { Dispatch<game::StartTutorialSignal>(type); }
    // Sends the signal S directly with default event data, skipping the input system; the steps
    // are tested on the signal, not on where a finger is.
    template <class S>
    void Pointer() {
        engine::PointerEventData data;
        Get<S>().Dispatch(data);
    }
    // Real seconds with the game frozen or not: the tutorial's waits run on real time.
    void RealSeconds(float seconds) { Tick(static_cast<int>(seconds / levelflow::kStep), levelflow::kStep); }
    // Counts entries instead of looking for one, so a tutorial recorded twice shows as 2.
    int Completions(TutorialType type) {
        int n = 0;
        for (TutorialType t : progress->CompletedTutorials) n += t == type ? 1 : 0;
        return n;
    }
    engine::GameObject& Marker(TutoriableObjectType type, glm::vec2 anchored) {
        auto& object = engine::GameObject::Create<engine::RectTransform>("Marker", &hud->transform());
        engine::RectTransform::Cast(&object.transform())->SetAnchoredPosition(anchored);
        object.AddComponent<game::TutoriableObject>().type = type;
        return object;
    }

    int stepChanges = 0;
    int finishes = 0;
};

TEST_F(TutorialTest, HiddenUntilItsOwnStartAndThenFirstStepShowsAtOnce) {
    engine::GameObject& root = BuildTutorial();
    EXPECT_FALSE(root.activeSelf()) << "registered tutorials wait hidden";
    Start(TutorialType::SpeedBooster);
    EXPECT_FALSE(root.activeSelf()) << "another tutorial's start";
    Start(TutorialType::Main);
    EXPECT_TRUE(root.activeSelf());
    EXPECT_EQ(progress->CurrentActiveTutor, TutorialType::Main);
    EXPECT_EQ(stepChanges, 1);
    EXPECT_EQ(At<engine::Text>(root, "Popup/Header").text, "Move");
    EXPECT_EQ(At<engine::Text>(root, "Popup/Body").text, "your plane");
    EXPECT_TRUE(Object(root, "Pointer").activeSelf());
}

TEST_F(TutorialTest, PausingStepFreezesTheGameUntilItsDragReleasesIt) {
    BuildTutorial();
    Start(TutorialType::Main);
    Tick(2, levelflow::kStep);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // These three belong to later steps: the release to the second, the hit to the third and the
    // pointer-up to the fourth. Sent early, they must neither advance the step nor lift the
    // freeze.
    Pointer<game::EndDragSignal>();
    Pointer<game::PointerUpSignal>();
    Dispatch<game::BuildingTakenDamageSignal>();
    Tick(2, levelflow::kStep);
    EXPECT_EQ(progress->CurrentActiveTutorStep, 0) << "only a drag completes the first step";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Pointer<game::DragSignal>();
    Tick(2, levelflow::kStep);
    EXPECT_EQ(progress->CurrentActiveTutorStep, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(TutorialTest, DelayedStepActivatesOnRealTimeAndAnnouncesItThen) {
    engine::GameObject& root = BuildTutorial();
    Start(TutorialType::Main);
    Pointer<game::DragSignal>();
    EXPECT_EQ(progress->CurrentActiveTutorStep, 1) << "chosen at once";
    EXPECT_EQ(stepChanges, 1) << "announced only when it shows";
    // The release reaches a step that has been chosen but does not react yet, so the index must
    // stay at 1 for the rest of the wait.
    Pointer<game::EndDragSignal>();
    RealSeconds(0.5f);
    EXPECT_EQ(stepChanges, 1);
    EXPECT_EQ(progress->CurrentActiveTutorStep, 1) << "a release before the step shows does not count";
    RealSeconds(0.75f);
    EXPECT_EQ(stepChanges, 2);
    EXPECT_EQ(At<engine::Text>(root, "Popup/Header").text, "Release your finger");
    Pointer<game::EndDragSignal>();
    EXPECT_EQ(progress->CurrentActiveTutorStep, 2);
    EXPECT_EQ(stepChanges, 3) << "the next step has no delay";
}

TEST_F(TutorialTest, FinishRecordsAndSavesOnceAndARestartDoesNothing) {
    engine::GameObject& root = BuildTutorial();
    Start(TutorialType::Main);
    Pointer<game::DragSignal>();
    RealSeconds(1.25f);
    Pointer<game::EndDragSignal>();
    Dispatch<game::BuildingTakenDamageSignal>();
    EXPECT_TRUE(At<engine::Text>(root, "Alternative/Header").text.empty()) << "its popup waits a second";
    RealSeconds(1.25f);
    EXPECT_EQ(At<engine::Text>(root, "Alternative/Header").text, "Collect");
    EXPECT_FALSE(Object(root, "Popup").activeSelf()) << "the main popup makes way";
    EXPECT_EQ(Completions(TutorialType::Main), 0);
    Pointer<game::PointerUpSignal>();
    EXPECT_EQ(Completions(TutorialType::Main), 1);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(progress->CurrentActiveTutor, TutorialType::None);
    EXPECT_EQ(progress->CurrentActiveTutorStep, 0);
    // The save is read back from the store as text, which shows that finishing writes it without
    // the test asking for a save.
    const std::string saved = engine().store().GetString("SaveData");
    EXPECT_NE(saved.find("completedTutorials"), std::string::npos) << saved;
    // A second pointer-up after the finish must not record the tutorial again; the counts at the
    // end of the test still read 1.
    Pointer<game::PointerUpSignal>();
    Tick(1);
    EXPECT_TRUE(engine::FindObjectsOfType<game::MainTutorialView>(true).empty()) << "the view is gone";
    BuildTutorial();
    Start(TutorialType::Main);
    EXPECT_EQ(progress->CurrentActiveTutor, TutorialType::None) << "a completed tutorial never shows again";
    EXPECT_EQ(Completions(TutorialType::Main), 1);
    EXPECT_EQ(finishes, 1);
}

TEST_F(TutorialTest, BoosterStepCompletesOnAnActivationOnlyNotOnAFailedTap) {
    CompleteMainTutorial();
    // Both conditions are met before the start: the main tutorial done and one booster owned.
    // Otherwise the tutorial is skipped and the steps below have nothing to act on.
    SetCount(BoosterType::LevelUpBooster, 1);
    BuildTutorial("LevelUpBoosterTutorialView", "LevelUpBooster");
    Start(TutorialType::LevelUpBooster);
    ASSERT_EQ(progress->CurrentActiveTutor, TutorialType::LevelUpBooster);
    Tick(2, levelflow::kStep);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // A tap with none owned asks for the shop and activates nothing.
    SetCount(BoosterType::SpeedBooster, 0);
    // The failed tap uses the other booster, so the one LevelUpBooster is still there for the
    // activation that completes the step.
    EXPECT_FALSE(boosters().ActivateBooster(BoosterType::SpeedBooster, 20.0f, 1, true));
    Pointer<game::PointerUpSignal>();
    EXPECT_EQ(progress->CurrentActiveTutor, TutorialType::LevelUpBooster);
    ASSERT_TRUE(boosters().ActivateBooster(BoosterType::LevelUpBooster, 10.0f, 1, true));
    EXPECT_EQ(Completions(TutorialType::LevelUpBooster), 1);
    Tick(2, levelflow::kStep);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

struct GateCase {
    const char* name;
    bool mainCompleted;
    int count;
    bool shows;
    const char* warning;
};

class TutorialGateTest : public TutorialTest, public ::testing::WithParamInterface<GateCase> {};

// Both conditions are tried in turn with the other one met, so each skip has a single cause and
// its own log line.
TEST_P(TutorialGateTest, BoosterTutorialNeedsTheMainTutorialAndOneBooster) {
    const GateCase& c = GetParam();
    if (c.mainCompleted) CompleteMainTutorial();
    SetCount(BoosterType::LevelUpBooster, c.count);
    engine::GameObject& root = BuildTutorial("LevelUpBoosterTutorialView", "LevelUpBooster");
    Start(TutorialType::LevelUpBooster);
    Tick(2, levelflow::kStep);
    EXPECT_EQ(root.activeSelf(), c.shows);
    EXPECT_EQ(engine::Time::timeScale(), c.shows ? 0.0f : 1.0f) << "a skipped tutorial never freezes the game";
    // Zero also holds for the ready row, where the step shows but no booster is activated to
    // complete it.
    EXPECT_EQ(Completions(TutorialType::LevelUpBooster), 0) << "skipped, not recorded";
    if (c.warning) {
        EXPECT_TRUE(log().Contains(c.warning)) << c.warning;
    }
}

// The last argument turns each row's name into part of the test name. Googletest wants such names
// unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialGateTest,
    ::testing::Values(GateCase{"ready", true, 1, true, nullptr},
                      GateCase{"no_booster", true, 0, false, "the LevelUpBooster tutorial is skipped: no LevelUpBooster"},
                      GateCase{"main_not_completed", false, 1, false,
                               "the LevelUpBooster tutorial is skipped: the main tutorial is not completed"}),
    [](const ::testing::TestParamInfo<GateCase>& c) { return std::string(c.param.name); });

TEST_F(TutorialTest, TwoTutorialsOnOneLevelRunOneAfterTheOther) {
    CompleteMainTutorial();
    SetCount(BoosterType::LevelUpBooster, 1);
    SetCount(BoosterType::SpeedBooster, 1);
    engine::GameObject& levelUp = BuildTutorial("LevelUpBoosterTutorialView", "LevelUpBooster");
    engine::GameObject& speed = BuildTutorial("SpeedUpBoosterTutorialView", "SpeedBooster");
    Start(TutorialType::LevelUpBooster);
    // The second start is neither lost nor shown over the first: it is held until the activation
    // below completes the first, and that same call brings the second view up with no tick in
    // between.
    Start(TutorialType::SpeedBooster);
    EXPECT_TRUE(levelUp.activeSelf());
    EXPECT_FALSE(speed.activeSelf()) << "waits for the first";
    ASSERT_TRUE(boosters().ActivateBooster(BoosterType::LevelUpBooster, 10.0f, 1, true));
    EXPECT_EQ(Completions(TutorialType::LevelUpBooster), 1);
    EXPECT_TRUE(speed.activeSelf());
    EXPECT_EQ(progress->CurrentActiveTutor, TutorialType::SpeedBooster);
    ASSERT_TRUE(boosters().ActivateBooster(BoosterType::SpeedBooster, 20.0f, 1, true));
    EXPECT_EQ(Completions(TutorialType::SpeedBooster), 1);
}

TEST_F(TutorialTest, QueuedBoosterTutorialIsCheckedWhenItLeavesTheQueue) {
    CompleteMainTutorial();
    SetCount(BoosterType::LevelUpBooster, 1);
    SetCount(BoosterType::SpeedBooster, 1);
    BuildTutorial("LevelUpBoosterTutorialView", "LevelUpBooster");
    engine::GameObject& speed = BuildTutorial("SpeedUpBoosterTutorialView", "SpeedBooster");
    Start(TutorialType::LevelUpBooster);
    Start(TutorialType::SpeedBooster);
    // The booster was there when the start was queued and is gone before its turn. The count that
    // matters is the one at that moment, so the view stays hidden and the active tutorial goes
    // back to None.
    SetCount(BoosterType::SpeedBooster, 0);
    ASSERT_TRUE(boosters().ActivateBooster(BoosterType::LevelUpBooster, 10.0f, 1, true));
    EXPECT_FALSE(speed.activeSelf());
    EXPECT_EQ(progress->CurrentActiveTutor, TutorialType::None);
    EXPECT_TRUE(log().Contains("the SpeedBooster tutorial is skipped: no SpeedBooster"));
}

TEST_F(TutorialTest, PopupGoesToTheFirstMarkerOfItsTypeAndStaysWithoutOne) {
    engine::GameObject& root = BuildTutorial();
    // Markers are in place before the start, which positions popup and pointer within that call.
    // The popup takes the first ScreenCenter one at (120, -80), not the second at (-300, 300),
    // while the pointer goes to ScreenBottom at (40, -500).
    Marker(TutoriableObjectType::ScreenCenter, {120.0f, -80.0f});
    Marker(TutoriableObjectType::ScreenCenter, {-300.0f, 300.0f});
    Marker(TutoriableObjectType::ScreenBottom, {40.0f, -500.0f});
    auto* popup = engine::RectTransform::Cast(&Object(root, "Popup").transform());
    auto* hand = engine::RectTransform::Cast(&Object(root, "Pointer").transform());
    Start(TutorialType::Main);
    EXPECT_NEAR(popup->anchoredPosition().x, 120.0f, 0.5f);
    EXPECT_NEAR(popup->anchoredPosition().y, -80.0f, 0.5f);
    EXPECT_NEAR(hand->anchoredPosition().x, 40.0f, 0.5f);
    EXPECT_NEAR(hand->anchoredPosition().y, -500.0f, 0.5f);
    // The next step's markers are missing: both stay where they were.
    Pointer<game::DragSignal>();
    RealSeconds(1.25f);
    EXPECT_EQ(At<engine::Text>(root, "Popup/Header").text, "Release your finger");
    EXPECT_NEAR(popup->anchoredPosition().x, 120.0f, 0.5f);
    EXPECT_NEAR(hand->anchoredPosition().y, -500.0f, 0.5f);
}

// Buildings with parts at the given heights; an empty list is a building whose parts are gone.
class TutorialArrowsTest : public TutorialTest {
protected:
    TutorialArrowsTest() {
        // Makes a bare object named Arrow. The name matters, as the last check searches the scene
        // for it.
        arrow = std::make_shared<engine::CodePrefab>(
            [](engine::Transform* parent) -> engine::GameObject& { return engine::GameObject::Create("Arrow", parent); });
    }
    // The view is added after the parts, so that they are already children of the building when it
    // is attached. With an empty list the building has no part to take a mean of.
    void AddBuilding(glm::vec3 at, const std::vector<glm::vec3>& parts) {
        auto& building = engine::GameObject::Create("Building");
        building.transform().SetPosition(at);
        for (const glm::vec3& p : parts) {
            auto& part = engine::GameObject::Create("Part", &building.transform());
            part.transform().SetPosition(p);
            part.AddComponent<game::ObjectPart>();
        }
        building.AddComponent<game::EnemyBuildingView>();
    }
    // Reads positions through handles and skips those whose object is gone. The test must set view
    // first, as it starts out null.
    std::vector<glm::vec3> ArrowPositions() {
        std::vector<glm::vec3> out;
        for (const auto& handle : view->CurrentArrowsInstances()) {
            if (engine::GameObject* a = handle.Get()) out.push_back(a->transform().position());
        }
        return out;
    }
    std::shared_ptr<engine::CodePrefab> arrow;
    game::TutorialViewBase* view = nullptr;
};

TEST_F(TutorialArrowsTest, ArrowsHangOverLiveBuildingsAndVanishOnTheFirstHit) {
    AddBuilding({0, 0, 0}, {{0, 0, 0}, {2, 2, 0}});
    AddBuilding({10, 0, 0}, {});
    engine::GameObject& root = BuildTutorial();
    view = &View(root);
    // The prefab has to be set before the steps run, since the JSON has none and the third step
    // makes its arrows from it.
    view->buildingArrowPrefab = arrow;
    Start(TutorialType::Main);
    Pointer<game::DragSignal>();
    RealSeconds(1.25f);
    // The release completes the second step, and the third shows at once with its arrows, so they
    // can be read without a tick.
    Pointer<game::EndDragSignal>();
    const std::vector<glm::vec3> at = ArrowPositions();
    ASSERT_EQ(at.size(), 1u) << "a building without parts gets none";
    EXPECT_FLOAT_EQ(at[0].x, 1.0f);
    // The parts at (0, 0, 0) and (2, 2, 0) have their mean at (1, 1, 0), and 5 more in height
    // gives y = 6.
    EXPECT_FLOAT_EQ(at[0].y, 6.0f) << "5 above the mean of its parts";
    EXPECT_FALSE(std::isnan(at[0].z));
    Dispatch<game::BuildingTakenDamageSignal>();
    EXPECT_TRUE(view->CurrentArrowsInstances().empty());
    Tick(1);
    EXPECT_EQ(engine::FindGameObject("Arrow"), nullptr) << "gone at once";
}

}  // namespace
