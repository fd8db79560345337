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
    EXPECT_EQ(sdk->CallsOf("ReportLevelStarted").at(1), (Call{"ReportLevelStarted", {"Test_A", "1"}}));
}

TEST_F(AnalyticsManagerTest, SoftIncomeReportsTheBalanceBeforeTheCredit) {
    auto& currency = injection().Get<game::CurrencyManager>();
    currency.SaveCurrencies();  // the progress model now shares the manager's live balances
    currency.AddCurrency(game::CurrencyType::Soft, 50);
    currency.AddCurrency(game::CurrencyType::Soft, 20);
    EXPECT_EQ(AnalyticsLines(), (std::vector<std::string>{"[Analytics] Tracked event soft_income, 50, 0",
                                                          "[Analytics] Tracked event soft_income, 20, 50"}));
    EXPECT_EQ(sdk->CallsOf("ReportSoftIncome").at(1), (Call{"ReportSoftIncome", {"20", "50"}}));
}

TEST_F(AnalyticsManagerTest, IncomeOfAnotherCurrencySendsNothingButCreatesTheSoftEntry) {
    progress->Currencies = std::make_shared<game::CurrencyMap>();
    Dispatch<game::CurrencyAddedSignal>(static_cast<game::CurrencyType>(3), 10);
    EXPECT_TRUE(AnalyticsLines().empty());
    EXPECT_EQ(sdk->CountOf("ReportSoftIncome"), 0u);
    ASSERT_NE(progress->Currencies->Find(game::CurrencyType::Soft), nullptr);
    EXPECT_EQ(*progress->Currencies->Find(game::CurrencyType::Soft), 0);
}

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
        other.Get<game::AnalyticsManager>().Init();
    }
    Dispatch<game::GameInitedSignal>();
    EXPECT_EQ(sdk->CountOf("ReportApplicationLoaded"), 1u);  // the fixture's manager only
}

}  // namespace
