/*
 * Runs the currency manager against real save documents and checks balances, signals, logged
 * errors and stored text. The fixture hooks a journal to both currency signals before it calls
 * Init, so a test can compare the order of signals and the balance seen at each. Tests usually put
 * a starting balance straight into the live map, change it through the manager, then read it back.
 * Whether anything was saved is judged from the "SaveData" entry of the store.
 */
#include <climits>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "ProgressFixture.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedPublisherSdk.h"

namespace {

using game::CurrencyType;

class CurrencyManagerTest : public progresstest::ProgressFixture {
protected:
    CurrencyManagerTest() {
        // Both listeners note the balance at the moment they are called, which is how a test can
        // tell that a signal came before or after the change.
        Get<game::CurrencyAddedSignal>().AddListener([this](CurrencyType type, int amount) {
            journal.Note("Added " + std::string(game::ToString(type)) + " " + std::to_string(amount) +
                         " balance=" + std::to_string(Soft()));
        });
        Get<game::OnCurrencyAmountUpdatedSignal>().AddListener(
            [this] { journal.Note("Updated balance=" + std::to_string(Soft())); });
        currency().Init();
    }
    game::CurrencyManager& currency() { return Get<game::CurrencyManager>(); }
    // Dereferences what Find returns, so the Soft entry must already be in the map.
    int Soft() { return *currency().Currencies()->Find(CurrencyType::Soft); }
    void LoadSave(const std::string& document) {
        // An empty document writes nothing, so with a cleared store Load runs without any
        // "SaveData" entry.
        if (!document.empty()) store().SetString("SaveData", document);
        Get<game::SavesManager>().Load();
    }

    progresstest::Journal journal;
};

TEST_F(CurrencyManagerTest, BalancesComeFromTheLoadedSave) {
    const std::pair<std::string, int> cases[] = {
        {"", 0},
        {R"({"progress":{}})", 0},
        {R"({"progress":{"currencies":{}}})", 0},
        {R"({"progress":{"currencies":{"Soft":500}}})", 500},
    };
    for (const auto& [document, expected] : cases) {
        // Every round starts with no stored save and a zero balance, so a case cannot pass on what
        // an earlier one left behind.
        store().DeleteAll();
        (*currency().Currencies())[CurrencyType::Soft] = 0;
        LoadSave(document);
        EXPECT_EQ(Soft(), expected) << document;
    }
    EXPECT_TRUE(journal.events.empty()) << "loading sends no currency signal";
}

// The constructor has already called Init, so the call here is the second one. It must leave the
// 70 alone, and a later load must still replace it with 5.
TEST_F(CurrencyManagerTest, InitHasEffectOnce) {
    (*currency().Currencies())[CurrencyType::Soft] = 70;
    currency().Init();
    EXPECT_EQ(Soft(), 70);
    LoadSave(R"({"progress":{"currencies":{"Soft":5}}})");
    EXPECT_EQ(Soft(), 5);
}

TEST_F(CurrencyManagerTest, CreditSignalsBeforeAndAfterTheChangeAndDoesNotSave) {
    currency().AddCurrency(CurrencyType::Soft, 50);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"Added Soft 50 balance=0", "Updated balance=50"}));
    EXPECT_FALSE(store().HasKey("SaveData"));
}

// Taking a cost of -5 from 10 gives 15. INT_MIN is the hard case: its negation does not fit an
// int, so the sum has to be held at INT_MAX instead of wrapping.
TEST_F(CurrencyManagerTest, ANegativeCostCreditsButHoldsAtTheIntegerLimit) {
    for (const auto& [balance, cost, expected] :
         {std::tuple{10, -5, 15}, std::tuple{INT_MAX - 1, -5, INT_MAX}, std::tuple{INT_MAX, INT_MIN, INT_MAX}}) {
        SCOPED_TRACE(std::to_string(balance) + " - " + std::to_string(cost));
        (*currency().Currencies())[CurrencyType::Soft] = balance;
        currency().RemoveCurrency(CurrencyType::Soft, cost);
        EXPECT_EQ(Soft(), expected);
    }
}

TEST_F(CurrencyManagerTest, CreditsHoldAtTheIntegerLimits) {
    struct Case {
        int balance;
        int amount;
        int expected;
    };
    // INT_MAX - 10 plus 50 stops at INT_MAX, and INT_MIN + 5 minus 10 stops at INT_MIN. The
    // "Added" signal still carries the requested 50, not the 10 that was really credited.
    const Case cases[] = {
        {100, 50, 150},
        {INT_MAX - 10, 50, INT_MAX},
        {INT_MAX, 1, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN + 5, -10, INT_MIN},
        {INT_MAX, -1, INT_MAX - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.amount));
        (*currency().Currencies())[CurrencyType::Soft] = c.balance;
        journal.events.clear();
        currency().AddCurrency(CurrencyType::Soft, c.amount);
        EXPECT_EQ(Soft(), c.expected);
        EXPECT_EQ(journal.events,
                  (std::vector<std::string>{
                      "Added Soft " + std::to_string(c.amount) + " balance=" + std::to_string(c.balance),
                      "Updated balance=" + std::to_string(c.expected)}));
    }
}

TEST_F(CurrencyManagerTest, DebitNeedsTheWholeCost) {
    struct Case {
        int balance;
        int expected;
        int updates;
        bool error;
    };
    // With a cost of 900, a balance of 899 stays whole and logs an error, 900 goes down to exactly
    // 0, and 1000 leaves 100. A refused debit sends no signal and a successful one sends a single
    // signal.
    for (const Case& c : {Case{899, 899, 0, true}, Case{900, 0, 1, false}, Case{1000, 100, 1, false}}) {
        (*currency().Currencies())[CurrencyType::Soft] = c.balance;
        journal.events.clear();
        log().Clear();
        EXPECT_EQ(currency().IsEnoughCurrency(CurrencyType::Soft, 900), !c.error);
        currency().RemoveCurrency(CurrencyType::Soft, 900);
        EXPECT_EQ(Soft(), c.expected) << c.balance;
        EXPECT_EQ(static_cast<int>(journal.events.size()), c.updates) << c.balance;
        EXPECT_EQ(log().errors(), c.error ? std::vector<std::string>{"Not Enough Currency"} : std::vector<std::string>{});
    }
    EXPECT_FALSE(store().HasKey("SaveData"));
}

TEST_F(CurrencyManagerTest, AfterSaveCurrenciesEverySaveWritesTheLiveBalance) {
    // The loaded 10 becomes a live 15, yet a plain Save still writes 10. Once SaveCurrencies has
    // run, a later save triggered by LevelPassed writes the live 115 without the test calling
    // SaveCurrencies again.
    LoadSave(R"({"progress":{"currencies":{"Soft":10}}})");
    currency().AddCurrency(CurrencyType::Soft, 5);
    Get<game::SavesManager>().Save();
    EXPECT_NE(store().GetString("SaveData").find(R"("currencies":{"Soft":10})"), std::string::npos)
        << "before the first hand-over a save writes the loaded map";

    currency().SaveCurrencies();
    EXPECT_NE(store().GetString("SaveData").find(R"("currencies":{"Soft":15})"), std::string::npos);
    currency().AddCurrency(CurrencyType::Soft, 100);
    SetLevels(3, {});
    engine::Platform::Install(std::make_unique<engine::ScriptedPublisherSdk>());
    progress().LevelPassed();
    EXPECT_NE(store().GetString("SaveData").find(R"("currencies":{"Soft":115})"), std::string::npos);
}

TEST_F(CurrencyManagerTest, CollectedSoftCurrency) {
    progress().CollectedSoftCurrency = 40;
    currency().IssueCollectedSoftCurrency();
    EXPECT_EQ(Soft(), 40);
    EXPECT_EQ(progress().CollectedSoftCurrency, 0);
    EXPECT_NE(store().GetString("SaveData").find(R"("Soft":40)"), std::string::npos);

    progress().CollectedSoftCurrency = 25;
    // The store is emptied so that the "SaveData" entry found at the end can only come from
    // ClearCollectedSoftCurrency. That call drops the 25 without crediting it, so the balance
    // stays at 40.
    store().DeleteAll();
    currency().ClearCollectedSoftCurrency();
    EXPECT_EQ(Soft(), 40);
    EXPECT_EQ(progress().CollectedSoftCurrency, 0);
    EXPECT_TRUE(store().HasKey("SaveData"));
}

}  // namespace
