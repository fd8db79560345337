/*
 * Checks which reports reach the analytics SDK, and which lines reach the log, when game signals
 * are dispatched. A signal goes out through the fixture's binder, the manager answers it, the
 * scripted SDK records the calls and AnalyticsLines gives back the logged text. Both records are
 * compared whole, so order and count matter as much as content. Single tests cover start-up order,
 * live balances and the manager's lifetime, and a table then runs one row for each signal. The
 * reports draw on the shared progress model, so it has to be filled before the dispatch.
 */
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelFlowFixture.h"

namespace {

using AnalyticsManagerTest = levelflow::LevelFlowTest;
using Call = engine::ScriptedPublisherSdk::Call;

TEST_F(AnalyticsManagerTest, StartUpAndEveryLevelStartAreReportedAndLogged) {
    // On the first level GameInitedCommand, bound before the manager listens, starts the level
    // inside the dispatch; the level builder then sends the second start of a direct start.
    Dispatch<game::GameInitedSignal>();
    Dispatch<game::LevelStartedSignal>();
    EXPECT_EQ(AnalyticsLines(), (std::vector<std::string>{"[Analytics] Tracked event level_started, Test_A, 1",
                                                          "[Analytics] Tracked event application_loaded",
                                                          "[Analytics] Tracked event level_started, Test_A, 1"}));
    EXPECT_EQ(sdk->CountOf("ReportApplicationLoaded"), 1u);
    EXPECT_EQ(sdk->CountOf("ReportLevelStarted"), 2u);
    // Index 1 is the second start, so its arguments are checked apart from those of the start
    // nested in the dispatch.
    EXPECT_EQ(sdk->CallsOf("ReportLevelStarted").at(1), (Call{"ReportLevelStarted", {"Test_A", "1"}}));
}

TEST_F(AnalyticsManagerTest, SoftIncomeReportsTheBalanceBeforeTheCredit) {
    auto& currency = injection().Get<game::CurrencyManager>();
    currency.SaveCurrencies();  // the progress model now shares the manager's live balances
    // The balance goes 0, 50, 70, and the reports must carry 0 and 50. Because the model shares
    // the live map, a report sent after the credit would read 50 and 70 instead.
    currency.AddCurrency(game::CurrencyType::Soft, 50);
    currency.AddCurrency(game::CurrencyType::Soft, 20);
    EXPECT_EQ(AnalyticsLines(), (std::vector<std::string>{"[Analytics] Tracked event soft_income, 50, 0",
                                                          "[Analytics] Tracked event soft_income, 20, 50"}));
    EXPECT_EQ(sdk->CallsOf("ReportSoftIncome").at(1), (Call{"ReportSoftIncome", {"20", "50"}}));
}

TEST_F(AnalyticsManagerTest, IncomeOfAnotherCurrencySendsNothingButCreatesTheSoftEntry) {
    // The map starts empty, so a soft entry found afterwards can only have been added while the
    // signal was handled.
    progress->Currencies = std::make_shared<game::CurrencyMap>();
    Dispatch<game::CurrencyAddedSignal>(static_cast<game::CurrencyType>(3), 10);
    EXPECT_TRUE(AnalyticsLines().empty());
    EXPECT_EQ(sdk->CountOf("ReportSoftIncome"), 0u);
    // Stops the test here if the entry is absent, since the next line dereferences the result.
    ASSERT_NE(progress->Currencies->Find(game::CurrencyType::Soft), nullptr);
    EXPECT_EQ(*progress->Currencies->Find(game::CurrencyType::Soft), 0);
}

// Gives a second manager the fixture's signals, then lets its binder go out of scope before
// anything is dispatched.
TEST_F(AnalyticsManagerTest, AManagerThatIsGoneHearsNothing) {
    {
        ioc::InjectionBinder other;
        other.Bind<game::Config>().ToValue(*config);
        for (auto* binder : {&other}) {
            binder->Bind<game::LevelStartedSignal>().ToValue(injection().Get<game::LevelStartedSignal>());
            binder->Bind<game::LevelPassedSignal>().ToValue(injection().Get<game::LevelPassedSignal>());
            binder->Bind<game::LoseLevelSignal>().ToValue(injection().Get<game::LoseLevelSignal>());
            binder->Bind<game::CurrencyAddedSignal>().ToValue(injection().Get<game::CurrencyAddedSignal>());
            binder->Bind<game::GameInitedSignal>().ToValue(injection().Get<game::GameInitedSignal>());
            binder->Bind<game::ProgressManager>().ToValue(*progress);
            binder->Bind<game::AnalyticsManager>().ToSingleton();
        }
        // The manager has to exist and be initialised inside this block, or its silence afterwards
        // would prove nothing.
        other.Get<game::AnalyticsManager>().Init();
    }
    Dispatch<game::GameInitedSignal>();
    // A count of 2 would mean that the second manager was still listening.
    EXPECT_EQ(sdk->CountOf("ReportApplicationLoaded"), 1u);  // the fixture's manager only
}

}  // namespace

namespace {

// Declared early because ReportCase names the fixture in a function type, while the fixture in
// turn takes ReportCase as its parameter.
class AnalyticsReportTest;

// Every report the manager sends, from the signal that causes it, with its log lines and SDK
// calls. The player is on level index `level` after 4 passed levels, holding 30 coins.
struct ReportCase {
    const char* name;
    int level;
    // Takes the fixture as an argument because the table is built before any fixture object
    // exists.
    std::function<void(AnalyticsReportTest&)> cause;
    std::vector<std::string> lines;
    std::vector<Call> calls;  // the SDK's Report... calls, in order
};

// GoogleTest finds this by argument lookup and prints the row's name in place of its raw bytes.
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class AnalyticsReportTest : public levelflow::LevelFlowTest, public ::testing::WithParamInterface<ReportCase> {
public:
    // The signal type is given explicitly and the argument types are deduced. It is public because
    // the table outside the class calls it.
    template <class S, class... A>
    static std::function<void(AnalyticsReportTest&)> Send(A... args) {
        // The arguments are captured by value, as the function runs long after the call that built
        // it has returned.
        return [=](AnalyticsReportTest& t) { t.Get<S>().Dispatch(args...); };
    }

protected:
    std::vector<Call> Reports() const {
        std::vector<Call> out;
        for (const Call& c : sdk->calls()) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            if (c.name.rfind("Report", 0) == 0) out.push_back(c);
        }
        return out;
    }
};

TEST_P(AnalyticsReportTest, TheSignalSendsItsReportsAndLogsTheirText) {
    const ReportCase& c = GetParam();
    progress->Level = c.level;
    progress->GameNum = 4;
    // A fresh map leaves 30 soft coins as the only balance, whatever the fixture had set up.
    progress->Currencies = std::make_shared<game::CurrencyMap>();
    (*progress->Currencies)[game::CurrencyType::Soft] = 30;
    // Drops what the fixture's own set-up recorded, so that only the effects of the row's signal
    // are compared.
    sdk->ClearCalls();
    log().Clear();
    c.cause(*this);
    EXPECT_EQ(AnalyticsLines(), c.lines);
    EXPECT_EQ(Reports(), c.calls);
}

using T = AnalyticsReportTest;
// GameNum 4 is reported as 5, the number of the game being played, and the level index picks the
// name: 0 gives Test_A, 1 gives Test_B. A lost level sends two reports, the stage first with 0 in
// the number's place.
const ReportCase kReports[] = {
    {"application_loaded", 1, T::Send<game::GameInitedSignal>(), {"[Analytics] Tracked event application_loaded"},
     {{"ReportApplicationLoaded", {}}}},
    {"level_started", 1, T::Send<game::LevelStartedSignal>(), {"[Analytics] Tracked event level_started, Test_B, 5"},
     {{"ReportLevelStarted", {"Test_B", "5"}}}},
    {"level_completed", 1, T::Send<game::LevelPassedSignal>(),
     {"[Analytics] Tracked event level_completed, Test_B, 5, 30"},
     {{"ReportLevelCompleted", {"Test_B", "5", "30"}}}},
    // On the first level the tutorial's report goes first, and is not logged.
    {"tutorial_completed", 0, T::Send<game::LevelPassedSignal>(),
     {"[Analytics] Tracked event level_completed, Test_A, 5, 30"},
     {{"ReportTutorialCompleted", {}}, {"ReportLevelCompleted", {"Test_A", "5", "30"}}}},
    {"level_failed", 1, T::Send<game::LoseLevelSignal>(game::LoseReason::EndTime),
     {"[Analytics] Tracked event level_stage_failed, Test_B, 0, 30",
      "[Analytics] Tracked event level_failed, Test_B, 5, 30"},
     {{"ReportLevelStageFailed", {"Test_B", "0", "30"}}, {"ReportLevelFailed", {"Test_B", "5", "30"}}}},
    {"soft_income", 1, T::Send<game::CurrencyAddedSignal>(game::CurrencyType::Soft, 25),
     {"[Analytics] Tracked event soft_income, 25, 30"},
     {{"ReportSoftIncome", {"25", "30"}}}},
    {"income_of_another_currency", 1, T::Send<game::CurrencyAddedSignal>(static_cast<game::CurrencyType>(3), 25), {},
     {}},
};

// The row's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Reports, AnalyticsReportTest, ::testing::ValuesIn(kReports),
                         [](const ::testing::TestParamInfo<ReportCase>& c) { return std::string(c.param.name); });

}  // namespace
