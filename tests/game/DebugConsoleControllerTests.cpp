// The console's controller, items and pinned strip over their shipped templates, showing a
// member table of the test's own, so every kind of member (fields, values, actions, results)
// and every way of tagging one is exercised.

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/DebugConsole/BriselDebugger.h"
#include "game/DebugConsole/BriselDebuggerController.h"
#include "game/DebugConsole/DebugButton.h"
#include "game/DebugConsole/DebugConsoleComponents.h"
#include "game/DebugConsole/DebugField.h"
#include "game/DebugConsole/DebugMembers.h"
#include "game/DebugConsole/DebugPinnedButton.h"
#include "game/DebugConsole/DebugPropertyItem.h"
#include "game/DebugConsole/DebugReturnMethodItem.h"
#include "game/DebugConsole/PinnedButtonsLayout.h"
#include "game/Utils/SafeAreaHelper.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"

namespace {

using game::DebugTags;
using game::Description;
using game::MultipleDecription;

// Passing nullopt leaves the single description unset, which differs from an empty one: the
// category then has to come from the repeated tags.
DebugTags Tags(std::optional<std::string> description, std::vector<std::string> multiple = {}) {
    DebugTags tags;
    if (description) tags.description = Description{*description};
    for (auto& text : multiple) tags.multiple.push_back(MultipleDecription{text});
    return tags;
}

// An object with one member of each kind on the "Infos" page, and members tagged in every other
// way the console must handle.
struct TestTarget {
    // The starting 3 is what the page tests expect to see: "3" in the field, "Speed : 3" as the
    // value and "Double : 6" as the result.
    int speed = 3;
    int level = 1;
    // Counts the runs of "Recalc", the after-change action of "speed", so a test can tell how many
    // times a change was applied.
    int recalcCalls = 0;
    game::DebugMemberTable table;

    // The lambdas capture this, so the object must stay where it was built for as long as the
    // table is in use. A copy would carry a table that still reads and writes the original's
    // numbers.
    TestTarget() {
        table.fields = {
            {"speed", Tags("Infos", {"Recalc"}), [this] { return speed; }, [this](int v) { speed = v; }},
            // Category from a repeated tag; the first tag left names the after-change action.
            {"level", Tags(std::nullopt, {"NoSuchAction", "LevelActions"}), [this] { return level; },
             [this](int v) { level = v; }},
            {"hidden", Tags("NotACategory"), [] { return 0; }, [](int) {}},
        };
        table.properties = {
            {"Speed", Tags("Infos"), [this] { return std::to_string(speed); }},
            {"Secret", Tags("Ignore"), [] { return std::string("x"); }},
        };
        // "Recalc" is tagged "Ignore" and so gets no button, but it can still be found by name
        // when the "speed" field changes.
        table.methods = {
            {"Recalc", Tags("Ignore"), [this] { ++recalcCalls; }},
            {"Boost", Tags("Infos"), [this] { speed += 10; }},
            {"Reset", Tags("Infos"), [this] { speed = 0; }},
        };
        // Widened before doubling, because a test sets speed to 2147483647 and the result,
        // 4294967294, does not fit an int.
        table.returnMethods = {{"Double", Tags("Infos"), [this] { return std::to_string(static_cast<long long>(speed) * 2); }}};
    }
};

// Looks at direct children only, in sibling order, and skips inactive ones and those without a T.
// Index 0 is therefore the first such item shown, which is what the tests rely on when they pick
// an item by position.
template <class T>
std::vector<T*> ActiveItems(engine::GameObject& parent) {
    std::vector<T*> out;
    engine::Transform& t = parent.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& child = t.GetChild(i)->gameObject();
        if (!child.activeSelf()) continue;
        if (T* item = child.GetComponent<T>()) out.push_back(item);
    }
    return out;
}

// Counts active children of every kind by adding up the flags as 0 or 1. Compared with the size of
// an ActiveItems list, it shows whether anything else is on the page.
int ActiveChildren(engine::GameObject& parent) {
    int n = 0;
    for (int i = 0; i < parent.transform().childCount(); ++i) n += parent.transform().GetChild(i)->gameObject().activeSelf();
    return n;
}

class DebugConsoleControllerTest : public testsupport::EngineTest {
protected:
    // The component types are registered before OpenConsole or MakeStrip builds a template that
    // uses them.
    DebugConsoleControllerTest() {
        game::RegisterSafeAreaHelper();
        game::RegisterDebugConsole();
    }

    // The console's template with the test's table, after its first run.
    game::BriselDebuggerController& OpenConsole() {
        auto prefab = engine::Resources::Load<engine::Prefab>("Prefabs/UI/Debug/BriselDebugScene");
        EXPECT_TRUE(prefab);
        engine::GameObject& root = engine::Instantiate(*prefab);
        auto* controller = root.GetComponent<game::BriselDebuggerController>();
        // The table is handed over between building the template and the first Tick, because the
        // first run sorts the members into categories.
        controller->members = &target.table;
        Tick();
        return *controller;
    }
    // The Tick gives the strip its first run, in which it takes up the stored side. A test that
    // wants a certain side must therefore write "PIN_BUTTONS_SIDE" before calling this.
    game::PinnedButtonsLayout& MakeStrip() {
        auto prefab = engine::Resources::Load<engine::Prefab>("Prefabs/UI/Debug/PinnedButtonsLayout");
        EXPECT_TRUE(prefab);
        auto* strip = engine::Instantiate(*prefab).GetComponent<game::PinnedButtonsLayout>();
        Tick();
        return *strip;
    }
    engine::KeyValueStore& store() { return engine().store(); }

    TestTarget target;
};

// "Exit" exists only as a button: it is the last label in the list but has no entry in
// categoryInfos, and "Ignore" appears in neither.
TEST_F(DebugConsoleControllerTest, CategoriesFollowTheConstantsWithoutIgnoreThenExit) {
    auto& console = OpenConsole();
    const std::vector<std::string> expected = {"CommonActions", "LevelActions", "AbConfigs", "AdsActions",
                                               "RandomLevels",  "Currencies",   "Inventory", "Notifs",
                                               "Infos",         "Console",      "DebugFiles", "Other"};
    std::vector<std::string> infos;
    for (const auto& info : console.categoryInfos) infos.push_back(info.CategoryName);
    EXPECT_EQ(infos, expected);

    std::vector<std::string> labels;
    for (auto* button : ActiveItems<game::DebugButton>(*console.categoriesParent.Get())) {
        labels.push_back(button->buttonText->text);
        // Passes both when a category button has no pin button at all and when it has one that is
        // switched off.
        EXPECT_FALSE(button->pinButton && button->pinButton->gameObject().activeSelf()) << button->ButtonName;
    }
    auto withExit = expected;
    withExit.push_back("Exit");
    EXPECT_EQ(labels, withExit);
}

TEST_F(DebugConsoleControllerTest, TheFirstPageAsksForACategoryAndTheChosenOneStandsOut) {
    auto& console = OpenConsole();
    engine::GameObject& page = *console.buttonsParent.Get();
    auto hint = ActiveItems<game::DebugPropertyItem>(page);
    // One active child and one property item together mean that the hint is the only thing on the
    // page.
    ASSERT_EQ(ActiveChildren(page), 1);
    ASSERT_EQ(hint.size(), 1u);
    EXPECT_EQ(hint[0]->text->text, game::BriselDebuggerController::kChooseCategoryHint);

    // Two choices are made in a row so that the second round also proves that the first button
    // lost its highlight.
    for (const char* chosen : {"Infos", "Other"}) {
        console.SwitchCategory(chosen);
        Tick();
        int standingOut = 0;
        const auto buttons = ActiveItems<game::DebugButton>(*console.categoriesParent.Get());
        const glm::vec4 plain = buttons.back()->buttonText->color;  // "Exit" is never chosen
        // The highlight colour itself is not fixed here. A button counts as standing out when its
        // label differs from that of "Exit", and exactly one may do so.
        for (auto* button : buttons) {
            if (button->buttonText->color != plain) {
                ++standingOut;
                EXPECT_EQ(button->ButtonName, chosen);
            }
        }
        EXPECT_EQ(standingOut, 1) << chosen;
    }
    // By now the page is that of "Other", which no member of the test's table is tagged with. Even
    // on such an empty page the hint must not return.
    for (auto* item : ActiveItems<game::DebugPropertyItem>(page)) {
        EXPECT_NE(item->text->text, game::BriselDebuggerController::kChooseCategoryHint);
    }
}

TEST_F(DebugConsoleControllerTest, MembersGoToTheCategoryTheirTagsName) {
    auto& console = OpenConsole();
    const game::CategoryInfo* infos = console.FindCategory("Infos");
    ASSERT_TRUE(infos);
    // "speed" the field and "Speed" the value differ only in case and share a page, but they are
    // kept in separate lists.
    EXPECT_EQ(infos->FieldNames, std::vector<std::string>{"speed"});
    EXPECT_EQ(infos->PropertyNames, std::vector<std::string>{"Speed"});
    EXPECT_EQ(infos->MethodNames, (std::vector<std::string>{"Boost", "Reset"}));
    EXPECT_EQ(infos->ReturnMethodNames, std::vector<std::string>{"Double"});
    EXPECT_EQ(console.FindCategory("LevelActions")->FieldNames, std::vector<std::string>{"level"});
    // The map goes from a field to its after-change action. The name is kept even when no such
    // action exists, as with "level"; that is only found out when the action is to run.
    EXPECT_EQ(console.fieldMethodsDictionary,
              (std::map<std::string, std::string>{{"level", "NoSuchAction"}, {"speed", "Recalc"}}));
    // Members tagged with no category (or "Ignore") are on no page.
    for (const auto& info : console.categoryInfos) {
        for (const auto* list : {&info.FieldNames, &info.PropertyNames, &info.MethodNames}) {
            for (const char* hidden : {"hidden", "Secret", "Recalc"}) {
                EXPECT_EQ(std::count(list->begin(), list->end(), hidden), 0) << hidden << " on " << info.CategoryName;
            }
        }
    }
    EXPECT_FALSE(console.FindCategory("Ignore"));
}

TEST_F(DebugConsoleControllerTest, APageShowsFieldsThenValuesThenActionsThenResults) {
    auto& console = OpenConsole();
    engine::GameObject& page = *console.buttonsParent.Get();
    // The count is taken right after the switch and before any Tick. In the second round the old
    // items must therefore stop being active within SwitchCategory itself, or there would be more
    // than the five expected: one field, one value, two actions and one result.
    for (int round = 0; round < 2; ++round) {  // a second switch replaces the page
        console.SwitchCategory("Infos");
        ASSERT_EQ(ActiveChildren(page), 5);
        engine::Transform& t = page.transform();
        std::vector<engine::GameObject*> shown;
        for (int i = 0; i < t.childCount(); ++i) {
            if (t.GetChild(i)->gameObject().activeSelf()) shown.push_back(&t.GetChild(i)->gameObject());
        }
        // Asserted rather than expected, because the next lines dereference the component and a
        // null one would crash the test run.
        ASSERT_TRUE(shown[0]->GetComponent<game::DebugField>());
        EXPECT_EQ(shown[0]->GetComponent<game::DebugField>()->fieldName, "speed");
        EXPECT_EQ(shown[0]->GetComponent<game::DebugField>()->inputField->text(), "3");
        ASSERT_TRUE(shown[1]->GetComponent<game::DebugPropertyItem>());
        EXPECT_EQ(shown[1]->GetComponent<game::DebugPropertyItem>()->text->text, "Speed : 3");
        EXPECT_EQ(shown[2]->GetComponent<game::DebugButton>()->ButtonName, "Boost");
        EXPECT_EQ(shown[3]->GetComponent<game::DebugButton>()->ButtonName, "Reset");
        ASSERT_TRUE(shown[4]->GetComponent<game::DebugReturnMethodItem>());
        EXPECT_EQ(shown[4]->GetComponent<game::DebugReturnMethodItem>()->fieldText->text, "Double : 6");
        Tick();
    }
    EXPECT_EQ(console.currentCategory, "Infos");
    EXPECT_FALSE(console.console->activeSelf());

    // An action button runs its action.
    ActiveItems<game::DebugButton>(page)[0]->button->onClick.Invoke();
    // Boost adds 10 to the starting 3, and it is the first button because actions keep the order
    // of the table.
    EXPECT_EQ(target.speed, 13);
}

TEST_F(DebugConsoleControllerTest, TheConsolePageShowsTheLogAloneAndAnUnknownNameChangesNothing) {
    auto& console = OpenConsole();
    engine::GameObject& page = *console.buttonsParent.Get();
    console.SwitchCategory("Infos");
    // An unknown name must leave both the current category and its five items as they were, not
    // clear the page.
    console.SwitchCategory("NoSuchCategory");
    EXPECT_EQ(console.currentCategory, "Infos");
    EXPECT_EQ(ActiveChildren(page), 5);

    // The log panel is a separate object beside the page, so opening this category shows the panel
    // and empties the page. Leaving it hides the panel again and shows the single "level" field.
    console.SwitchCategory("Console");
    EXPECT_TRUE(console.console->activeSelf());
    EXPECT_EQ(ActiveChildren(page), 0);
    console.SwitchCategory("LevelActions");
    EXPECT_FALSE(console.console->activeSelf());
    EXPECT_EQ(ActiveChildren(page), 1);
}

struct ParseCase {
    std::string typed;
    int expected;
};
// Used in failure messages. The quotes make the spaces in " 7 " and the empty text visible.
std::ostream& operator<<(std::ostream& out, const ParseCase& c) { return out << '"' << c.typed << '"'; }

class DebugFieldEditTest : public DebugConsoleControllerTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(DebugFieldEditTest, TheEndOfEditingAppliesTheNumberOrZero) {
    auto& console = OpenConsole();
    console.SwitchCategory("Infos");
    engine::GameObject& page = *console.buttonsParent.Get();
    auto* field = ActiveItems<game::DebugField>(page).at(0);
    // Fetched before the edit and read after it, so the test also needs the page to refresh its
    // items in place rather than build new ones.
    auto* result = ActiveItems<game::DebugReturnMethodItem>(page).at(0);

    engine::InputField& input = *field->inputField.Get();
    // The typed text is applied when editing ends, so the input is activated, filled and then
    // deactivated, in that order.
    input.ActivateInputField();
    input.SetText(GetParam().typed);
    input.DeactivateInputField();

    EXPECT_EQ(target.speed, GetParam().expected);
    // The input is rewritten with the applied number, so "+3" turns into "3" and "abc" into "0".
    EXPECT_EQ(field->currentValue, GetParam().expected);
    EXPECT_EQ(input.text(), std::to_string(GetParam().expected));
    // The result item follows the field, and the field's after-change action ran.
    EXPECT_EQ(result->fieldText->text, "Double : " + std::to_string(static_cast<long long>(GetParam().expected) * 2));
    // One edit runs the action once, even when it changes nothing: "+3" gives the 3 that speed
    // already had, and the count is still 1.
    EXPECT_EQ(target.recalcCalls, 1);
}

// Spaces around the number and a leading sign are accepted, but the rest of the text must be one
// whole number, so "12x" and "1.5" give 0. A number outside the int range also gives 0 and is not
// held at the limit: 2147483647 is kept, while 2147483648 is not.
INSTANTIATE_TEST_SUITE_P(Texts, DebugFieldEditTest,
                         ::testing::Values(ParseCase{"12", 12}, ParseCase{"-5", -5}, ParseCase{" 7 ", 7},
                                           ParseCase{"+3", 3}, ParseCase{"abc", 0}, ParseCase{"", 0},
                                           ParseCase{"12x", 0}, ParseCase{"1.5", 0}, ParseCase{"2147483648", 0},
                                           ParseCase{"-2147483649", 0}, ParseCase{"2147483647", 2147483647},
                                           ParseCase{"99999999999999999999", 0}),
                         [](const ::testing::TestParamInfo<ParseCase>& tested) {
                             // The index keeps the names unique, which gtest requires, even if two
                             // texts come out as the same name. The empty text gets a word of its
                             // own.
                             return "case" + std::to_string(tested.index) + "_" +
                                    (tested.param.typed.empty() ? std::string("empty") : testsupport::CaseName(tested.param.typed));
                         });

TEST_F(DebugConsoleControllerTest, NextAndPreviousStepTheValueAndApplyIt) {
    auto& console = OpenConsole();
    console.SwitchCategory("Infos");
    auto* field = ActiveItems<game::DebugField>(*console.buttonsParent.Get()).at(0);
    // The value goes 3, 4, 5 and back to 4. Each press is applied at once, so Recalc has run three
    // times by the end.
    field->nextButton->onClick.Invoke();
    field->nextButton->onClick.Invoke();
    EXPECT_EQ(target.speed, 5);
    field->previousButton->onClick.Invoke();
    EXPECT_EQ(target.speed, 4);
    EXPECT_EQ(field->inputField->text(), "4");
    EXPECT_EQ(target.recalcCalls, 3);

    // An after-change action naming nothing does nothing.
    console.SwitchCategory("LevelActions");
    auto* level = ActiveItems<game::DebugField>(*console.buttonsParent.Get()).at(0);
    EXPECT_EQ(level->methodName, "NoSuchAction");
    // The missing action does not hold back the change itself: level still goes from 1 to 2.
    level->nextButton->onClick.Invoke();
    EXPECT_EQ(target.level, 2);
}

TEST_F(DebugConsoleControllerTest, PinningFromTheConsoleStoresThePinAndAddsOneStripButton) {
    // The strip is made before the console so that it is there to react when the pin button is
    // pressed.
    auto& strip = MakeStrip();
    auto& console = OpenConsole();
    console.SwitchCategory("Infos");
    auto* boost = ActiveItems<game::DebugButton>(*console.buttonsParent.Get()).at(0);
    EXPECT_EQ(boost->pinButtonText->text, "pin");
    boost->pinButton->onClick.Invoke();

    // The fallback of -1 separates a missing key from a stored 0. The difference matters here, as
    // unpinning from the console stores 0 instead of removing the key.
    EXPECT_EQ(store().GetInt("IS_PINNED_Boost", -1), 1);
    EXPECT_EQ(boost->pinButtonText->text, "unpin");
    ASSERT_EQ(strip.pinnedButtons.size(), 1u);
    game::DebugPinnedButton* pinned = strip.Find("Boost");
    ASSERT_TRUE(pinned);
    EXPECT_EQ(pinned->buttonText->text, "Boost");
    // No side has been stored, so the strip is on its default, the left, and that side uses the
    // vertical group.
    EXPECT_EQ(&pinned->transform().parent()->gameObject(), &strip.verticalLayout->gameObject());

    // The page opens again with the pin shown, and the strip makes no second button.
    console.SwitchCategory("Infos");
    // The item is looked up again because the second switch replaced the page, so the earlier
    // boost pointer must not be used any more.
    EXPECT_EQ(ActiveItems<game::DebugButton>(*console.buttonsParent.Get()).at(0)->pinButtonText->text, "unpin");
    EXPECT_EQ(strip.pinnedButtons.size(), 1u);

    // The strip's button runs the action through the debugger; without one it only warns.
    pinned->button->onClick.Invoke();
    // This test creates no BriselDebugger, so the strip's button has nothing to call. Had the
    // action run, speed would be 13.
    EXPECT_EQ(target.speed, 3);
    EXPECT_TRUE(log().Contains("No debugger for Boost"));

    // Unpinned from the console: 0 stored, button gone.
    ActiveItems<game::DebugButton>(*console.buttonsParent.Get()).at(0)->pinButton->onClick.Invoke();
    EXPECT_EQ(store().GetInt("IS_PINNED_Boost", -1), 0);
    EXPECT_TRUE(strip.pinnedButtons.empty());
}

TEST_F(DebugConsoleControllerTest, UnpinningFromTheStripDeletesTheKey) {
    auto& strip = MakeStrip();
    // The key and the call below stand in for a pin made from the console, which this test never
    // opens.
    store().SetInt("IS_PINNED_Reset", 1);
    strip.PinnedStatusChanged("Reset", true);
    ASSERT_TRUE(strip.Find("Reset"));
    strip.Find("Reset")->unPinButton->onClick.Invoke();
    // The strip removes the key altogether, whereas the console's own pin button would leave a 0
    // behind.
    EXPECT_FALSE(store().HasKey("IS_PINNED_Reset"));
    EXPECT_FALSE(strip.Find("Reset"));
    EXPECT_TRUE(strip.pinnedButtons.empty());
    // Unpinning what is not there is nothing.
    strip.PinnedStatusChanged("Reset", false);
    EXPECT_TRUE(strip.pinnedButtons.empty());
}

struct SideCase {
    game::PinSide side;
    bool vertical;
    engine::TextAnchor alignment;
};
// Names the side in failure messages instead of a dump of the bytes.
std::ostream& operator<<(std::ostream& out, const SideCase& c) { return out << game::ToString(c.side); }

class PinnedStripSideTest : public DebugConsoleControllerTest, public ::testing::WithParamInterface<SideCase> {};

// Two buttons are pinned first so that the change of side has something to move and an order to
// keep.
TEST_P(PinnedStripSideTest, TheSidePicksTheGroupAndAlignmentAndIsStoredWhenAsked) {
    const SideCase& c = GetParam();
    auto& strip = MakeStrip();
    strip.PinnedStatusChanged("Boost", true);
    strip.PinnedStatusChanged("Reset", true);

    strip.RefreshPinSide(c.side, false);
    // This also shows that starting the strip and pinning buttons wrote no side of their own.
    EXPECT_FALSE(store().HasKey("PIN_BUTTONS_SIDE"));
    // The two groups are different types, so both branches are cast to their common base to give
    // the conditional one type.
    engine::LayoutGroup* group = c.vertical ? static_cast<engine::LayoutGroup*>(strip.verticalLayout.Get())
                                            : static_cast<engine::LayoutGroup*>(strip.horizontalLayout.Get());
    EXPECT_EQ(strip.currentLayoutGroup, group);
    EXPECT_EQ(group->childAlignment, c.alignment);
    // Every button moved, in list order.
    ASSERT_EQ(group->transform().childCount(), 2);
    EXPECT_EQ(group->transform().GetChild(0)->gameObject().GetComponent<game::DebugPinnedButton>()->ButtonName, "Boost");
    EXPECT_EQ(group->transform().GetChild(1)->gameObject().GetComponent<game::DebugPinnedButton>()->ButtonName, "Reset");

    strip.RefreshPinSide(c.side, true);
    EXPECT_EQ(store().GetString("PIN_BUTTONS_SIDE"), std::string(game::ToString(c.side)));
}

// Left and right use the vertical group, top and bottom the horizontal one; the alignment pushes
// the buttons against the chosen edge.
INSTANTIATE_TEST_SUITE_P(Sides, PinnedStripSideTest,
                         ::testing::Values(SideCase{game::PinSide::Left, true, engine::TextAnchor::MiddleLeft},
                                           SideCase{game::PinSide::Right, true, engine::TextAnchor::MiddleRight},
                                           SideCase{game::PinSide::Top, false, engine::TextAnchor::UpperCenter},
                                           SideCase{game::PinSide::Bottom, false, engine::TextAnchor::LowerCenter}),
                         [](const ::testing::TestParamInfo<SideCase>& tested) {
                             return std::string(game::ToString(tested.param.side));
                         });

TEST_F(DebugConsoleControllerTest, TheStripStartsOnTheStoredSideOrOnTheLeft) {
    for (const char* stored : {"Bottom", "Diagonal"}) {
        // "Diagonal" names no side, so the strip falls back to the left, yet the stored text must
        // stay untouched. It is written before MakeStrip because the strip reads it on its first
        // run.
        store().SetString("PIN_BUTTONS_SIDE", stored);
        auto& strip = MakeStrip();
        EXPECT_EQ(strip.side(), std::string(stored) == "Bottom" ? game::PinSide::Bottom : game::PinSide::Left) << stored;
        // Applied without being stored again.
        EXPECT_EQ(store().GetString("PIN_BUTTONS_SIDE"), stored);
        // Destruction is complete only after the Tick. The static pointer must be null by then,
        // since the next round makes a new strip.
        engine::Destroy(strip.gameObject());
        Tick();
        EXPECT_EQ(game::PinnedButtonsLayout::I, nullptr) << "the static instance outlived its object";
    }
}

TEST_F(DebugConsoleControllerTest, WithoutTheGameTheConsoleFreezesTimeAndGivesBackWhatItFound) {
    // The 0.5 shows that the value found is given back and not a fixed 1. With 0 the game was
    // already frozen, so the console marks that there is nothing to restore and time stays stopped
    // after it closes.
    for (float before : {1.0f, 0.0f, 0.5f}) {
        engine::Time::SetTimeScale(before);
        auto& console = OpenConsole();
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_EQ(console.dontRestoreTimeScale, before == 0.0f);
        engine::Destroy(console.gameObject());
        Tick();
        EXPECT_EQ(engine::Time::timeScale(), before);
    }
}

TEST_F(DebugConsoleControllerTest, TheDebuggerIsOneInstanceAndActsOnlyThroughALiveGame) {
    auto& first = engine::GameObject::Create("BriselDebugger").AddComponent<game::BriselDebugger>();
    // The instance is set as soon as the component is added, before any Tick.
    EXPECT_EQ(game::BriselDebugger::I, &first);
    auto& second = engine::GameObject::Create("BriselDebugger").AddComponent<game::BriselDebugger>();
    // The handle turns false once its object is destroyed, so it can be tested after the Tick,
    // when the plain reference may no longer be used.
    engine::Handle<engine::GameObject> secondObject(&second.gameObject());
    Tick();
    EXPECT_FALSE(secondObject) << "a second debugger keeps its object";
    EXPECT_EQ(game::BriselDebugger::I, &first);

    for (const char* action : {"WinLevel", "LoseLevel", "Add100XP", "ShakeCamera"}) {
        // Cleared for each action so that the message found belongs to this call and not to an
        // earlier one.
        log().Clear();
        first.Call(action);
        EXPECT_TRUE(log().Contains(std::string(action) + " needs the game running")) << action;
    }
    // An unknown name gets a message of its own, so a misspelt action can be told from one that
    // lacks a running game.
    first.Call("NoSuchAction");
    EXPECT_TRUE(log().Contains("No action named NoSuchAction"));

    engine::Destroy(first.gameObject());
    Tick();
    EXPECT_EQ(game::BriselDebugger::I, nullptr);
}

}  // namespace
