/*
 * Checks a currency counter that counts its text up to a target, first alone and then connected to
 * the real managers. Setting an amount may jump the text, start a count or do both, and the count
 * then advances with each tick until the text reaches the target. The text is what the player
 * sees, while realMoney holds the target, and the two can differ on purpose. Tests therefore check
 * both, along with the values seen on the way.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MainContextFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/Signals.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/ProgressManager.h"
#include "game/Views/UI/CurrencyPanelView.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"

namespace {

constexpr float kFrame = 0.1f;

// A counter as a template makes it: the view on a plate, its text on a child, set before it wakes.
game::CurrencyPanelView& MakeCounter() {
    auto& plate = engine::GameObject::Create<engine::RectTransform>("Coins");
    // Adding a component to an active object would wake the view at once, while currencyText is
    // still unset.
    plate.SetActive(false);
    auto& label = engine::GameObject::Create<engine::RectTransform>("Count", &plate.transform());
    auto& view = plate.AddComponent<game::CurrencyPanelView>();
    view.currencyText = &label.AddComponent<engine::Text>();
    view.currencyText->text = "0";
    // The view wakes here, and in the mediator tests it is also registered here, so its first
    // amount is visible without a tick.
    plate.SetActive(true);
    return view;
}

std::string Shown(const game::CurrencyPanelView& view) { return view.currencyText->text; }

class CurrencyCounterTest : public testsupport::EngineTest {
protected:
    CurrencyCounterTest() : view(MakeCounter()) { Tick(1, kFrame); }

    // Ticks until the count ends (or a generous cap), recording every value shown on the way.
    std::vector<int> CountToTheEnd() {
        std::vector<int> seen;
        // The cap equals 100 s of frames. A count that never ends leaves IsCounting true, so the
        // test fails instead of hanging. A view that is not counting gives an empty list.
        for (int frames = 0; view.IsCounting() && frames < 1000; ++frames) {
            Tick(1, kFrame);
            seen.push_back(std::stoi(Shown(view)));
        }
        return seen;
    }

    game::CurrencyPanelView& view;
};

// A gap larger than the curve's last key, 1000, is shortened by a jump: from 0 to 2500 the text
// starts at 2500 - 1000 = 1500. A gap of exactly 1000 does not jump.
struct CountCase {
    std::string name;
    int from;  // counted to first
    int to;
    bool noAnim;
    int atOnce;  // shown right after the call
    int end;     // shown once counting is over
    // Without animation just the text changes, so going from 100 to 700 leaves the target at 100.
    int target;  // realMoney then
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CountCase.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class CurrencyCountTest : public CurrencyCounterTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CurrencyCountTest, ACountJumpsWhereItShouldThenRisesStepByStepToItsEnd) {
    const CountCase& c = GetParam();
    // The starting values in the cases are worked out from this key, so a changed default curve is
    // reported here first.
    ASSERT_EQ(view.maxKeyValue, 1000.0f) << "the default curve's last key";
    // The start value is reached by a real count, so that realMoney holds it as well as the text.
    view.SetCurrencyText(c.from, false);
    CountToTheEnd();
    ASSERT_EQ(Shown(view), std::to_string(c.from));

    view.SetCurrencyText(c.to, c.noAnim);
    EXPECT_EQ(Shown(view), std::to_string(c.atOnce));
    const std::vector<int> seen = CountToTheEnd();
    EXPECT_EQ(Shown(view), std::to_string(c.end));
    EXPECT_EQ(view.realMoney, c.target);
    EXPECT_FALSE(view.IsCounting());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "a count only rises";
    // An empty list counts as sorted, so the rise alone would not prove that any counting took
    // place.
    if (c.atOnce != c.end) {
        EXPECT_GT(seen.size(), 2u) << "counted over several frames, not jumped";
    }
}

// GoogleTest does not accept spaces in case names, so the readable names go through CaseName.
INSTANTIATE_TEST_SUITE_P(Cases, CurrencyCountTest,
                         ::testing::Values(CountCase{"0 to 2500 starts from 1500", 0, 2500, false, 1500, 2500, 2500},
                                           CountCase{"0 to 300 counts all the way", 0, 300, false, 0, 300, 300},
                                           CountCase{"exactly the last key away", 0, 1000, false, 0, 1000, 1000},
                                           CountCase{"100 to 90 shows at once", 100, 90, false, 90, 90, 90},
                                           CountCase{"without animation the target stays", 100, 700, true, 700, 700, 100}),
                         [](const auto& testCase) { return testsupport::CaseName(testCase.param.name); });

TEST_F(CurrencyCounterTest, AHigherTargetDuringACountOnlyMovesTheTarget) {
    view.SetCurrencyText(300, false);
    Tick(3, kFrame);
    ASSERT_TRUE(view.IsCounting());
    const int midway = std::stoi(Shown(view));
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 300);

    // The text already shows more than 0, so the gap to 800 is below 1000 and the count goes on
    // from where it stands.
    view.SetCurrencyText(800, false);
    EXPECT_EQ(Shown(view), std::to_string(midway)) << "within reach: no jump";
    const std::vector<int> seen = CountToTheEnd();
    EXPECT_EQ(Shown(view), "800");
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(CurrencyCounterTest, TheTextPulsesWhileCountingAndSettlesBackToItsScale) {
    engine::Transform& text = view.currencyText->transform();
    ASSERT_EQ(view.startScale, glm::vec3(1.0f));
    view.SetCurrencyText(40, false);
    float largest = 0.0f;
    for (int frames = 0; view.IsCounting() && frames < 1000; ++frames) {
        Tick(1, kFrame);
        // The scale is sampled once per frame, so the peak is found only if the text stands at
        // full size at the end of some frame.
        largest = std::max(largest, text.localScale().x);
    }
    EXPECT_NEAR(largest, 1.2f, 1e-4f);
    // The last pulse takes 1 / speedOfDecreasingScale = 0.5 s of real time.
    Tick(8, kFrame);
    EXPECT_NEAR(text.localScale().x, 1.0f, 1e-4f);
}

TEST_F(CurrencyCounterTest, ACounterDestroyedWhileCountingStopsQuietly) {
    view.SetCurrencyText(500, false);
    Tick(2, kFrame);
    ASSERT_TRUE(view.IsCounting());
    engine::Destroy(view.gameObject());
    // The view reference is dangling once the object is gone, so from here on the log is the one
    // thing left to check.
    Tick(5, kFrame);
    EXPECT_TRUE(log().errors().empty());
}

// ---- its mediator, in the real context ----

class CurrencyMediatorTest : public contexttest::MainContextTest {
protected:
    CurrencyMediatorTest() {
        Get<game::CurrencyManager>().Init();
        Get<game::CurrencyManager>().AddCurrency(game::CurrencyType::Soft, 40);
        // The takings are kept apart from the balance and added for display: 40 + 15 = 55.
        Get<game::ProgressManager>().CollectedSoftCurrency = 15;
    }
};

TEST_F(CurrencyMediatorTest, ShowsTheBalanceWithTheLevelsTakingsAndFollowsEveryUpdate) {
    game::CurrencyPanelView& view = MakeCounter();
    EXPECT_EQ(Shown(view), "55") << "on registration";
    Tick(1, kFrame);

    Get<game::CurrencyManager>().AddCurrency(game::CurrencyType::Soft, 10);
    // Three seconds of frames give the count from 55 to 65 time to finish.
    Tick(30, kFrame);
    EXPECT_EQ(Shown(view), "65");
    EXPECT_EQ(view.realMoney, 65);

    // Out of the scene it shows the new amount at once and keeps the last target.
    view.gameObject().SetActive(false);
    // The inactive view still receives updates: the balance is now 150, and with the 15 taken in
    // the level the text shows 165.
    Get<game::CurrencyManager>().AddCurrency(game::CurrencyType::Soft, 100);
    EXPECT_EQ(Shown(view), "165");
    EXPECT_EQ(view.realMoney, 65);
}

}  // namespace
