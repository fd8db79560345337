/*
 * Builds a booster button from JSON and checks its face, its taps and its slider against the
 * stored counts, the player's level and the active tutorial. Tests set the progress first and
 * build the button afterwards, so the view takes its first face from that state; later changes
 * reach it through taps, dispatched signals or the booster manager. The result of a tap is read
 * from the activation signals collected in `activated`, from the stored count, and from the
 * requests for the BuyBooster scene.
 */
#include <any>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/core/Find.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Views/UI/BoostButtonView.h"

namespace {

using game::BoosterType;
using game::TutorialType;
using levelflow::kStep;

// The booster catalogue of the fixture: speed opens at level index 2 (start amount 2), level-up
// at 1 (3), freezing never (9999, 0), compass at 0 (1).
std::string ButtonJson(BoosterType type) {
    // Doubled braces are the formatter's escape for literal ones, and {0} is the booster's name,
    // used for both the object and its boosterType. The view's fields hold paths from the button's
    // own object, with "." for that object itself. They must match the children listed below and
    // the paths used by the helpers and tests.
    return fmt::format(R"({{
  "name": "{0}", "rectTransform": {{}},
  "components": [{{"type": "Button"}},
                 {{"type": "BoostButtonView", "boosterType": "{0}", "button": ".", "boosterSlider": "Unlocked/Slider",
                  "unlockedPanel": "Unlocked", "lockedPanel": "Locked", "boosterCountText": "Unlocked/Count/Text",
                  "boosterCountPanel": "Unlocked/Count", "purchaseBoosterPanel": "Unlocked/Buy",
                  "openLvlText": "Locked/Level"}}],
  "children": [
    {{"name": "Unlocked", "rectTransform": {{}}, "children": [
      {{"name": "Slider", "rectTransform": {{}}, "components": [{{"type": "Slider"}}]}},
      {{"name": "Count", "rectTransform": {{}}, "children": [
        {{"name": "Text", "rectTransform": {{}}, "components": [{{"type": "Text"}}]}}]}},
      {{"name": "Buy", "rectTransform": {{}}}}]}},
    {{"name": "Locked", "rectTransform": {{}}, "children": [
      {{"name": "Level", "rectTransform": {{}}, "components": [{{"type": "Text"}}]}}]}}]}})",
                       game::ToString(type));
}

class BoostButtonTest : public hudtest::HudTest {
protected:
    BoostButtonTest() {
        // Without this the view would keep the button hidden, as the test of the main tutorial
        // shows.
        CompleteMainTutorial();
        Get<game::BoosterActivatedSignal>().AddListener([this](BoosterType t) { activated.push_back(t); });
    }
    // Also stores the button in the member that the helpers below read, so none of them may be
    // used before a build or after that button is destroyed.
    engine::GameObject& BuildButton(BoosterType type) { return *(button = &Build(ButtonJson(type))); }
    // Calls the click listeners directly, with no pointer input involved.
    void Tap() { button->GetComponent<engine::Button>()->onClick.Invoke(); }
    // Reads the object's own flag only: a child switched on inside a hidden panel still counts as
    // shown.
    bool Shows(const char* path) { return Object(*button, path).activeSelf(); }
    std::string CountText() { return At<engine::Text>(*button, "Unlocked/Count/Text").text; }
    engine::Slider& Slider() { return At<engine::Slider>(*button, "Unlocked/Slider"); }
    size_t BuyRequests(BoosterType type) {
        size_t n = 0;
        for (const std::any& data : Requests(game::SceneType::BuyBooster)) {
            // The cast throws when a request carries anything but a booster type, so such a
            // request fails the test instead of being skipped.
            if (std::any_cast<BoosterType>(data) == type) ++n;
        }
        return n;
    }

    engine::GameObject* button = nullptr;
    std::vector<BoosterType> activated;
};

// Covers the locked face, with and without its level text, and the unlocked face, where the count
// panel gives way to the buy panel at zero.
TEST_F(BoostButtonTest, FacesByOpenLevelAndCount) {
    struct Case {
        const char* name;
        BoosterType type;
        int level;
        std::optional<int> stored;
        bool locked;
        bool levelTextShown;
        const char* levelText;
        const char* count;
        bool countPanel;
    };
    // Levels are indices while the text counts from 1, so opening at index 2 reads "lvl 3". A
    // booster that never opens shows no level text, even with 5 in store.
    const Case cases[] = {
        {"speed on level index 0", BoosterType::SpeedBooster, 0, 2, true, true, "lvl 3", "", false},
        {"speed on level index 1", BoosterType::SpeedBooster, 1, 2, true, true, "lvl 3", "", false},
        {"speed on level index 2", BoosterType::SpeedBooster, 2, 2, false, false, "", "2", true},
        {"freezing never opens", BoosterType::FreezingBooster, 1, 5, true, false, "", "", false},
        {"level-up, none left", BoosterType::LevelUpBooster, 1, 0, false, false, "", "0", false},
        {"level-up, never stored", BoosterType::LevelUpBooster, 1, std::nullopt, false, false, "", "3", true},
        {"compass on level index 0", BoosterType::CompassBooster, 0, 4, false, false, "", "4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        progress->Level = c.level;
        progress->BoosterCounts->clear();
        // With no stored entry the button shows the start amount, 3 for the level-up booster; a
        // stored 0 stays 0.
        if (c.stored) SetCount(c.type, *c.stored);
        BuildButton(c.type);
        EXPECT_EQ(Shows("Locked"), c.locked);
        EXPECT_EQ(Shows("Unlocked"), !c.locked);
        if (c.locked) {
            EXPECT_EQ(Shows("Locked/Level"), c.levelTextShown);
            if (c.levelTextShown) {
                EXPECT_EQ(At<engine::Text>(*button, "Locked/Level").text, c.levelText);
            }
            Tap();  // a locked button has no tap
            EXPECT_TRUE(activated.empty());
            EXPECT_EQ(BuyRequests(c.type), 0u);
        } else {
            EXPECT_EQ(CountText(), c.count);
            EXPECT_EQ(Shows("Unlocked/Count"), c.countPanel);
            EXPECT_EQ(Shows("Unlocked/Buy"), !c.countPanel);
            EXPECT_FLOAT_EQ(Slider().maxValue(), assets->boosterConfig->GetBooster(c.type).Duration());
        }
        // The frame that follows lets the old button go before the next case builds its own.
        engine::Destroy(*button);
        Tick(1, kStep);
    }
}

// With a duration of 10 s the slider reads 10 after the tap and 6 after 4 s. At 4 + 6.5 = 10.5 s
// the booster is over and the slider is at 0.
TEST_F(BoostButtonTest, ATapSpendsTheLastBoosterAndTheSliderDrainsOverItsDuration) {
    progress->Level = 2;
    SetCount(BoosterType::SpeedBooster, 1);
    BuildButton(BoosterType::SpeedBooster);
    Tap();
    EXPECT_EQ(activated, std::vector<BoosterType>{BoosterType::SpeedBooster});
    EXPECT_EQ(*progress->BoosterCounts->Find(BoosterType::SpeedBooster), 0);
    EXPECT_EQ(CountText(), "0");
    EXPECT_FALSE(Shows("Unlocked/Count"));
    EXPECT_TRUE(Shows("Unlocked/Buy"));
    // The tap that spends the last booster does not also open the shop, although the buy panel now
    // shows.
    EXPECT_EQ(BuyRequests(BoosterType::SpeedBooster), 0u);

    // Within a frame of the booster's own countdown.
    Tick(1, kStep);
    EXPECT_NEAR(Slider().value(), 10.0f, 2 * kStep);
    GameSeconds(4.0f);
    EXPECT_NEAR(Slider().value(), 6.0f, 2 * kStep);
    // The count is already 0 here, so this tap would open the shop if the booster were not
    // running.
    Tap();  // while active: nothing is spent, the shop is not offered
    EXPECT_EQ(activated.size(), 1u);
    EXPECT_EQ(BuyRequests(BoosterType::SpeedBooster), 0u);
    EXPECT_EQ(*progress->BoosterCounts->Find(BoosterType::SpeedBooster), 0);
    GameSeconds(6.5f);
    EXPECT_FALSE(boosters().IsActive(BoosterType::SpeedBooster));
    EXPECT_FLOAT_EQ(Slider().value(), 0.0f);
}

TEST_F(BoostButtonTest, ATapWithNoneLeftOpensTheShopForThatBooster) {
    progress->Level = 2;
    SetCount(BoosterType::SpeedBooster, 0);
    // Both kinds stand at 0, so the request must name the tapped kind, and a purchase of the other
    // kind must not change this button.
    SetCount(BoosterType::LevelUpBooster, 0);
    BuildButton(BoosterType::LevelUpBooster);
    Tap();
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(BuyRequests(BoosterType::LevelUpBooster), 1u);
    // The total is 1 as well, which rules out a second request for another booster.
    EXPECT_EQ(Requests(game::SceneType::BuyBooster).size(), 1u);

    // A purchase there shows on this button, and only on this one.
    boosters().AddBoosters(BoosterType::SpeedBooster, 3);
    EXPECT_EQ(CountText(), "0");
    boosters().AddBoosters(BoosterType::LevelUpBooster, 3);
    EXPECT_EQ(CountText(), "3");
    EXPECT_TRUE(Shows("Unlocked/Count"));
    EXPECT_FALSE(Shows("Unlocked/Buy"));
}

// The shop is for an empty count only: a refusal with boosters left is no reason to sell more.
TEST_F(BoostButtonTest, ARefusalWithBoostersLeftDoesNotOpenTheShop) {
    progress->Level = 2;
    SetCount(BoosterType::SpeedBooster, 2);
    BuildButton(BoosterType::SpeedBooster);
    // The manager needs the runner for its countdown. Without it the activation is refused
    // although two boosters are left, which separates a refusal from an empty count.
    engine::Destroy(runner->gameObject());
    Tick(1, kStep);
    Tap();
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(CountText(), "2");
    EXPECT_EQ(BuyRequests(BoosterType::SpeedBooster), 0u);
    EXPECT_EQ(log().warnings(), std::vector<std::string>{"BoosterManager: Executor not injected"});
}

// A booster that could be bought but never run is neither: its tap only says why.
TEST_F(BoostButtonTest, ABoosterWithoutAPositiveDurationIsNotActivatedNorOffered) {
    // With 2 in store the tap must not spend one, and with 0 it must not offer to sell one.
    for (int count : {2, 0}) {
        SCOPED_TRACE(count);
        log().Clear();
        // A record is overwritten rather than appended, because a lookup returns the first record
        // of its type.
        assets->boosterConfig->boosters[3] = {BoosterType::CompassBooster, 0.0f, 250, 0, 1};
        SetCount(BoosterType::CompassBooster, count);
        BuildButton(BoosterType::CompassBooster);
        EXPECT_EQ(CountText(), std::to_string(count));
        Tap();
        EXPECT_TRUE(activated.empty());
        EXPECT_EQ(*progress->BoosterCounts->Find(BoosterType::CompassBooster), count);
        EXPECT_EQ(BuyRequests(BoosterType::CompassBooster), 0u);
        EXPECT_EQ(log().warnings(), std::vector<std::string>{
                                        "BoostButtonView: CompassBooster has no positive duration and cannot be activated"});
        engine::Destroy(*button);
        Tick(1, kStep);
    }
}

// With no tutorial running a tap works, the main tutorial blocks both boosters tried here, and a
// booster's own tutorial lets only that booster through.
TEST_F(BoostButtonTest, TutorialsLetOnlyTheBoosterTheyTeachBeTapped) {
    struct Case {
        TutorialType tutor;
        BoosterType type;
        bool activates;
    };
    const Case cases[] = {
        {TutorialType::None, BoosterType::SpeedBooster, true},
        {TutorialType::Main, BoosterType::SpeedBooster, false},
        {TutorialType::Main, BoosterType::LevelUpBooster, false},
        {TutorialType::SpeedBooster, BoosterType::SpeedBooster, true},
        {TutorialType::SpeedBooster, BoosterType::LevelUpBooster, false},
        {TutorialType::LevelUpBooster, BoosterType::LevelUpBooster, true},
        {TutorialType::LevelUpBooster, BoosterType::SpeedBooster, false},
    };
    progress->Level = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(game::ToString(c.tutor)) + " / " + std::string(game::ToString(c.type)));
        activated.clear();
        // A booster left running by an earlier case would make the next tap spend nothing, and an
        // allowed tap would look like a blocked one.
        boosters().ResetAll();
        // One in store keeps the shop out of play: a blocked tap leaves 1, an allowed one leaves
        // 0.
        SetCount(c.type, 1);
        progress->CurrentActiveTutor = c.tutor;
        BuildButton(c.type);
        Tap();
        EXPECT_EQ(activated.size(), c.activates ? 1u : 0u);
        EXPECT_EQ(*progress->BoosterCounts->Find(c.type), c.activates ? 0 : 1);
        EXPECT_EQ(BuyRequests(c.type), 0u);
        engine::Destroy(*button);
        Tick(1, kStep);
    }
}

TEST_F(BoostButtonTest, HiddenUntilTheMainTutorialIsDoneAndWhileItRuns) {
    progress->Level = 2;
    // Undoes the completion set up by the fixture's constructor.
    progress->CompletedTutorials.clear();
    BuildButton(BoosterType::SpeedBooster);
    EXPECT_FALSE(button->activeSelf()) << "main tutorial not completed";
    // The test does not touch CompletedTutorials again; dispatching the signal is enough to show
    // the button.
    Dispatch<game::TutorFinishedSignal>();
    EXPECT_TRUE(button->activeSelf());
    progress->CurrentActiveTutor = TutorialType::SpeedBooster;
    // The tutorial field was set directly, so this signal is what prompts the view to look at it
    // again.
    Dispatch<game::TutorStepChangedSignal>();
    EXPECT_TRUE(button->activeSelf()) << "a booster tutorial shows its buttons";
    progress->CurrentActiveTutor = TutorialType::Main;
    Dispatch<game::TutorStepChangedSignal>();
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(BoostButtonTest, MissingReferencesAreReportedOnceAndSkipped) {
    progress->Level = 2;
    SetCount(BoosterType::SpeedBooster, 0);
    Build(R"({"name": "Bare", "rectTransform": {},
              "components": [{"type": "BoostButtonView", "boosterType": "SpeedBooster"}]})");
    // Several frames, so that a report made on each update would show up as repeated warnings.
    Tick(3, kStep);
    auto& view = *engine::FindObjectOfType<game::BoostButtonView>();
    // Called on the view itself, since there is no Button to invoke. With a count of 0 the click
    // must still reach the shop request.
    view.OnClick();
    EXPECT_EQ(BuyRequests(BoosterType::SpeedBooster), 1u);
    // Goes through the locked face too, whose panel and text are also unset; the list below must
    // still hold each warning once.
    view.SetLockedBooster(4);
    const std::vector<std::string> expected = {
        R"(BoostButtonView on "Bare": lockedPanel is not set)",
        R"(BoostButtonView on "Bare": unlockedPanel is not set)",
        R"(BoostButtonView on "Bare": button is not set)",
        R"(BoostButtonView on "Bare": boosterSlider is not set)",
        R"(BoostButtonView on "Bare": boosterCountText is not set)",
        R"(BoostButtonView on "Bare": boosterCountPanel is not set)",
        R"(BoostButtonView on "Bare": purchaseBoosterPanel is not set)",
        R"(BoostButtonView on "Bare": openLvlText is not set)",
    };
    EXPECT_EQ(log().warnings(), expected);
}

}  // namespace
