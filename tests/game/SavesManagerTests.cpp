/*
 * Checks how player progress is written to and read from one JSON text under the "SaveData" key. A
 * load sends one loaded signal whatever it finds: nothing, a sound document, a partly wrong one or
 * one that cannot be read at all. Wrong members are skipped one by one with an error naming their
 * path, while an unreadable text leads to a first-launch start; in both cases the old text is
 * copied to "SaveData.corrupt". The tests put raw text into the store, load it, and compare the
 * fields, the log and the stored copies.
 */
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ProgressFixture.h"

namespace {

using game::BoosterType;
using game::CurrencyType;
using game::TutorialType;

// Compared byte for byte, so the order of members counts. The boosters come as LevelUp, Speed,
// Compass, Freezing, which is not the order of the fixture's config.
constexpr const char* kFirstLaunchDocument =
    R"({"progress":{"level":0,"firstLaunch":false,"isWinForReward":false,"currencies":{},)"
    R"("boosterCounts":{"LevelUpBooster":3,"SpeedBooster":2,"CompassBooster":1,"FreezingBooster":0},)"
    R"("game_num":0,"reward_in_lobby":0,"completedTutorials":[],"skipLobby":false}})";

class SavesManagerTest : public progresstest::ProgressFixture {
protected:
    SavesManagerTest() {
        Get<game::SavesLoadedSignal>().AddListener([this] { ++loadedSignals; });
    }
    // Loads and returns how many SavesLoadedSignals that load sent.
    int LoadedSignals() {
        // The difference is returned, not the sum, so a test can load several times in a loop and
        // still expect 1 each time.
        const int before = loadedSignals;
        Get<game::SavesManager>().Load();
        return loadedSignals - before;
    }
    int loadedSignals = 0;
    std::string Saved() { return store().GetString("SaveData"); }
};

TEST_F(SavesManagerTest, FirstLaunchLogsSeedsStartAmountsAndSignals) {
    EXPECT_EQ(LoadedSignals(), 1);
    const auto info = log().messages(engine::LogType::Log);
    // Only the first two lines are fixed; a first launch may log more after them.
    ASSERT_GE(info.size(), 2u);
    EXPECT_EQ(info[0], "[SavesManager] HasKey  False");
    EXPECT_EQ(info[1], "[SavesManager] SaveData is empty, starting from the first session");
    const game::BoosterCountMap expected{{BoosterType::LevelUpBooster, 3},
                                         {BoosterType::SpeedBooster, 2},
                                         {BoosterType::CompassBooster, 1},
                                         {BoosterType::FreezingBooster, 0}};
    EXPECT_EQ(*progress().BoosterCounts, expected);
    EXPECT_TRUE(progress().Currencies->empty());
    EXPECT_FALSE(store().HasKey("SaveData")) << "loading alone writes nothing";
}

TEST_F(SavesManagerTest, SaveAfterFirstLaunchWritesTheExactCompactDocument) {
    Get<game::SavesManager>().Load();
    // Drops the lines logged by the load, so that the comparison below sees the save's single
    // line.
    log().Clear();
    Get<game::SavesManager>().Save();
    EXPECT_EQ(Saved(), kFirstLaunchDocument);
    EXPECT_EQ(log().messages(engine::LogType::Log),
              std::vector<std::string>{std::string("[SavesManager] Progress has been saved: ") + kFirstLaunchDocument});
}

TEST_F(SavesManagerTest, SaveIsOnDiskWhenItReturns) {
    // The random seed and the object's address make the name differ between test processes, so
    // parallel runs do not share a file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("skystrike-saves-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                       std::to_string(reinterpret_cast<uintptr_t>(this)) + ".db");
    std::filesystem::remove(file);
    // The store is swapped before the load, so both the load and the save work on the file.
    engine().SetStore(engine::KeyValueStore::OpenFile(file));
    Get<game::SavesManager>().Load();
    Get<game::SavesManager>().Save();
    {
        // Opened while the first store is still in use: the text must already be in the file, not
        // waiting for a close. The block closes this second store before the files are removed.
        auto reopened = engine::KeyValueStore::OpenFile(file);  // as a later run would see it
        EXPECT_EQ(reopened->GetString("SaveData"), kFirstLaunchDocument);
    }
    // Replacing the store lets go of the file before it is deleted. The suffixes are those of the
    // side files SQLite keeps next to a database in write-ahead mode.
    engine().SetStore(engine::KeyValueStore::InMemory());
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

TEST_F(SavesManagerTest, MissingMapsWriteAnEmptyObjectAndTheStartAmounts) {
    // A null currency map is written as {} and a null booster map as the start amounts, so the
    // result equals the first-launch document.
    progress().Currencies = nullptr;
    progress().BoosterCounts = nullptr;
    Get<game::SavesManager>().Save();
    EXPECT_EQ(Saved(), kFirstLaunchDocument);
    EXPECT_EQ(progress().BoosterCounts, nullptr) << "writing does not fill the field";
}

TEST_F(SavesManagerTest, RoundTripKeepsEveryPersistentField) {
    auto& p = progress();
    p.Level = 7;
    p.FirstLaunchCompleted = true;
    p.IsWinForReward = true;
    (*p.Currencies)[CurrencyType::Soft] = 1250;
    // The zero for LevelUp matters: a stored 0 must come back as 0 and not be replaced by the
    // start amount of 3.
    p.BoosterCounts = std::make_shared<game::BoosterCountMap>(
        game::BoosterCountMap{{BoosterType::SpeedBooster, 4}, {BoosterType::LevelUpBooster, 0}});
    p.GameNum = 6;
    p.RewardInLobby = 150;
    p.CompletedTutorials = {TutorialType::Main, TutorialType::SpeedBooster};
    p.SkipLobby = true;
    p.DestroyedBuildings = 9;  // level counters are not saved
    Get<game::SavesManager>().Save();
    const std::string text = Saved();
    // Boosters and currencies are stored by name but tutorials by number, here 0 for Main and 2
    // for SpeedBooster. Changing the numbers of that enum would change the meaning of existing
    // saves.
    EXPECT_EQ(text,
              R"({"progress":{"level":7,"firstLaunch":true,"isWinForReward":true,"currencies":{"Soft":1250},)"
              R"("boosterCounts":{"SpeedBooster":4,"LevelUpBooster":0},"game_num":6,"reward_in_lobby":150,)"
              R"("completedTutorials":[0,2],"skipLobby":true}})");

    // A new context reads it back.
    Relaunch();
    // Leaves only the lines of the coming load, whose exact number is checked below.
    log().Clear();
    Get<game::SavesManager>().Load();
    auto& q = progress();
    EXPECT_EQ(q.Level, 7);
    EXPECT_TRUE(q.FirstLaunchCompleted);
    EXPECT_TRUE(q.IsWinForReward);
    EXPECT_EQ(*q.Currencies, (game::CurrencyMap{{CurrencyType::Soft, 1250}}));
    EXPECT_EQ(*q.BoosterCounts, (game::BoosterCountMap{{BoosterType::SpeedBooster, 4}, {BoosterType::LevelUpBooster, 0}}));
    EXPECT_EQ(q.GameNum, 6);
    EXPECT_EQ(q.RewardInLobby, 150);
    EXPECT_EQ(q.CompletedTutorials, (std::vector<TutorialType>{TutorialType::Main, TutorialType::SpeedBooster}));
    EXPECT_TRUE(q.SkipLobby);
    // The 9 set before the save is gone, because the relaunched context starts with fresh counters
    // and the document has none.
    EXPECT_EQ(q.DestroyedBuildings, 0);

    const auto info = log().messages(engine::LogType::Log);
    ASSERT_EQ(info.size(), 6u);
    EXPECT_EQ(info[0], "[SavesManager] HasKey  True");
    EXPECT_EQ(info[1], "[SavesManager] Progress has been start loading");
    EXPECT_EQ(info[2], "[SavesManager] Progress is Continue loading");
    EXPECT_EQ(info[3], "[SavesManager] Progress has been loaded: " + text);
    // The document is logged three times: compact, as stored and indented. A text written by Save
    // is already compact, so the first two forms are equal here.
    EXPECT_EQ(info[4], "[SavesManager] " + text);
    // The ordered JSON type keeps the members as stored; the plain one would sort them by name and
    // the text would differ.
    EXPECT_EQ(info[5], "[SavesManager] " + nlohmann::ordered_json::parse(text).dump(2));
    EXPECT_TRUE(log().errors().empty());
}

// What a stored document does to the fields, member by member.
struct MemberCase {
    const char* name;
    const char* stored;
    int level;
    size_t boosterKinds;  // 4: the start amounts
    bool skipLobby;
};

// Start amounts are given only when the progress object exists but has no boosterCounts. Without a
// progress object, or with null in its place, the booster map stays empty, and an empty
// boosterCounts object counts as present and gives no boosters.
class SavesManagerMembersTest : public SavesManagerTest, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(SavesManagerMembersTest, AbsentMembersKeepTheirFields) {
    const MemberCase& c = GetParam();
    store().SetString("SaveData", c.stored);
    EXPECT_EQ(LoadedSignals(), 1);
    EXPECT_EQ(progress().Level, c.level);
    // The map must exist even when it has no entries, so the size can be read in each case.
    ASSERT_NE(progress().BoosterCounts, nullptr);
    EXPECT_EQ(progress().BoosterCounts->size(), c.boosterKinds);
    EXPECT_EQ(progress().SkipLobby, c.skipLobby);
    EXPECT_TRUE(log().errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Documents, SavesManagerMembersTest,
    ::testing::Values(MemberCase{"NoProgress", R"({"other":1})", 0, 0, false},
                      MemberCase{"EmptyProgress", R"({"progress":{}})", 0, 4, false},
                      MemberCase{"NoBoosterCounts", R"({"progress":{"level":2,"skipLobby":true}})", 2, 4, true},
                      MemberCase{"EmptyBoosterCounts", R"({"progress":{"level":1,"boosterCounts":{}}})", 1, 0, false},
                      MemberCase{"OneBooster", R"({"progress":{"boosterCounts":{"CompassBooster":5}}})", 0, 1, false},
                      MemberCase{"NullProgress", R"({"progress":null})", 0, 0, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SavesManagerTest, CorruptDocumentIsKeptAsideAndStartsAFreshSave) {
    // Some of these are not JSON, while [1,2,3] and 42 are valid JSON whose root is not an object.
    // They are treated alike.
    const std::string cases[] = {"{\"progress\":{\"level\":3", "[1,2,3]", "42", "", "not json at all"};
    for (const auto& text : cases) {
        // The cases share one store and one context, so the kept copy, the log and the fields of
        // the previous case are cleared. Emptying the booster map shows that the 4 kinds seen
        // later come from this load.
        store().DeleteAll();
        log().Clear();
        progress().Level = 0;
        progress().BoosterCounts = std::make_shared<game::BoosterCountMap>();
        store().SetString("SaveData", text);

        EXPECT_EQ(LoadedSignals(), 1) << text;
        EXPECT_EQ(store().GetString("SaveData.corrupt", "<none>"), text);
        EXPECT_EQ(progress().BoosterCounts->size(), 4u) << "first-launch start amounts for " << text;
        ASSERT_EQ(log().errors().size(), 1u) << text;
        EXPECT_NE(log().errors()[0].find("SaveData.corrupt"), std::string::npos);
        EXPECT_TRUE(log().Contains("SaveData is empty, starting from the first session"));
    }
    // The next save replaces the bad document; the kept copy stays.
    Get<game::SavesManager>().Save();
    // A result of 0 from rfind with start 0 means the text begins with this prefix.
    EXPECT_EQ(Saved().rfind("{\"progress\":{\"level\":0,", 0), 0u);
    EXPECT_EQ(store().GetString("SaveData.corrupt", "<none>"), "not json at all");
}

TEST_F(SavesManagerTest, StoredIntegerInsteadOfTextCountsAsCorrupt) {
    // The key exists but holds an integer, so this is not taken for a plain first launch: an error
    // is logged as well as the start amounts given.
    store().SetInt("SaveData", 5);
    EXPECT_EQ(LoadedSignals(), 1);
    EXPECT_EQ(progress().BoosterCounts->size(), 4u);
    EXPECT_EQ(log().errors().size(), 1u);
}

TEST_F(SavesManagerTest, WrongTypedMembersAreSkippedByName) {
    // A value that differs from both the default and the stored 9, so the later check proves the
    // member was read even though it follows several wrong ones.
    progress().RewardInLobby = 33;
    store().SetString("SaveData",
                      R"({"progress":{"level":"5","firstLaunch":true,"currencies":{"Soft":"lots","Gold":3},)"
                      R"("boosterCounts":[1,2],"game_num":4.5,"reward_in_lobby":9,"completedTutorials":[0,"x",2],)"
                      R"("skipLobby":1,"isWinForReward":true}})");
    EXPECT_EQ(LoadedSignals(), 1);
    auto& p = progress();
    EXPECT_EQ(p.Level, 0);
    EXPECT_TRUE(p.FirstLaunchCompleted);
    EXPECT_TRUE(p.IsWinForReward);
    EXPECT_TRUE(p.Currencies->empty()) << "a bad value and an unknown name are both skipped";
    EXPECT_TRUE(p.BoosterCounts->empty()) << "boosterCounts was present (if wrong), so no start amounts";
    // 4.5 is a number but not an integer, so it is refused and not rounded to 4.
    EXPECT_EQ(p.GameNum, 0);
    EXPECT_EQ(p.RewardInLobby, 9);
    // Only the element at index 1 is dropped; the numbers around it stay, in order.
    EXPECT_EQ(p.CompletedTutorials, (std::vector<TutorialType>{TutorialType::Main, TutorialType::SpeedBooster}));
    // The stored 1 is not taken as true; a boolean member needs a JSON boolean.
    EXPECT_FALSE(p.SkipLobby);

    const auto errors = log().errors();
    // Listed in document order, which is the order the errors must arrive in. Seven paths and the
    // line about the kept copy make eight errors.
    const char* named[] = {"/progress/level:",     "/progress/currencies/Soft:",     "/progress/currencies/Gold:",
                           "/progress/boosterCounts:", "/progress/game_num:", "/progress/completedTutorials/1:",
                           "/progress/skipLobby:"};
    ASSERT_EQ(errors.size(), std::size(named) + 1) << "one per skipped member, and one for the kept text";
    for (size_t i = 0; i < std::size(named); ++i) {
        EXPECT_EQ(errors[i].rfind(std::string("SaveData: ") + named[i], 0), 0u) << errors[i];
    }
    EXPECT_TRUE(log().Contains("SaveData: /progress/currencies/Gold: unknown name"));
    // The next save drops what was skipped, so the text as the player had it is kept aside.
    EXPECT_NE(store().GetString("SaveData.corrupt", "<none>").find(R"("level":"5")"), std::string::npos);
}

// Store contents a player, a tool or a broken disk can leave; each loads without a crash, with
// the errors naming what was refused, and nothing else of the save lost.
struct HostileSave {
    const char* name;
    std::string text;
    const char* error;  // substring of the first error line
    bool keptAside;     // the text is kept under "SaveData.corrupt"
    int level;          // the level loaded (0: first launch, or the field's default)
};

void PrintTo(const HostileSave& c, std::ostream* os) { *os << c.name; }

// Nested(3) gives "[[[]]]". In the first case below, 27 characters come before the brackets and
// the two open objects already count as levels 1 and 2. So 126 brackets fit within 128 levels, and
// the 127th, at column 27 + 127 = 154, is the one refused.
std::string Nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

class SavesManagerHostileTest : public SavesManagerTest, public ::testing::WithParamInterface<HostileSave> {};

TEST_P(SavesManagerHostileTest, LoadsRefusingOnlyWhatIsWrong) {
    const HostileSave& c = GetParam();
    store().SetString("SaveData", c.text);
    EXPECT_EQ(LoadedSignals(), 1);
    const auto errors = log().errors();
    ASSERT_FALSE(errors.empty());
    // The first error must be the reason for the refusal, so the line about the kept copy may only
    // follow it.
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    // The inputs hold names and texts of thousands of characters, so an error line has to shorten
    // what it quotes.
    for (const auto& e : errors) EXPECT_LT(e.size(), 1000u) << "an error line quotes no more than a little";
    EXPECT_EQ(store().GetString("SaveData.corrupt", "<none>"), c.keptAside ? c.text : "<none>");
    EXPECT_EQ(progress().Level, c.level);
}

// In the first three cases the whole text is refused, so the valid level 2 in it is lost and level
// 0 results. In the others the document is read and one member is refused: a bad level leaves the
// default 0, while a bad currency, booster or tutorial leaves level 4 intact. 2147483648 is one
// more than a 32-bit int can hold, and 2u << 20 makes 2097152 characters, twice the length limit.
INSTANTIATE_TEST_SUITE_P(
    Saves, SavesManagerHostileTest,
    ::testing::Values(
        HostileSave{"NestedSixtyThousandDeep", R"({"progress":{"level":2,"x":)" + Nested(60000) + "}}",
                    "SaveData:1:154: nested deeper than 128 levels", true, 0},
        HostileSave{"LongerThanTheLimit", R"({"progress":{"level":2,"x":")" + std::string(2u << 20, 'a') + "\"}}",
                    "longer than the limit of 1048576 bytes", true, 0},
        HostileSave{"NumberNoDoubleHolds", R"({"progress":{"level":2,"x":1e999}})",
                    "SaveData:1:28: number overflow parsing '1e999'", true, 0},
        HostileSave{"LevelAsText", R"({"progress":{"level":"3","game_num":4}})",
                    "SaveData: /progress/level: expected an integer", true, 0},
        HostileSave{"LevelPast64Bits", R"({"progress":{"level":18446744073709551615}})",
                    "SaveData: /progress/level: integer 18446744073709551615 out of 32-bit range", true, 0},
        HostileSave{"LevelPast32Bits", R"({"progress":{"level":2147483648}})",
                    "SaveData: /progress/level: integer 2147483648 out of 32-bit range", true, 0},
        HostileSave{"NegativeLevel", R"({"progress":{"level":-1}})", "SaveData: /progress/level: must be 0 or more",
                    true, 0},
        HostileSave{"CurrencyPast64Bits", R"({"progress":{"level":4,"currencies":{"Soft":18446744073709551615}}})",
                    "SaveData: /progress/currencies/Soft: integer 18446744073709551615 out of 32-bit range", true, 4},
        HostileSave{"NegativeBoosterCount", R"({"progress":{"level":4,"boosterCounts":{"SpeedBooster":-5}}})",
                    "SaveData: /progress/boosterCounts/SpeedBooster: must be 0 or more, not -5", true, 4},
        HostileSave{"UnknownTutorialNumber", R"({"progress":{"level":4,"completedTutorials":[0,99999,-5]}})",
                    "SaveData: /progress/completedTutorials/1: unknown value 99999", true, 4},
        HostileSave{"LongMemberName",
                    R"({"progress":{"level":4,"currencies":{")" + std::string(5000, 'G') + R"(":1}}})",
                    "SaveData: /progress/currencies/GGGG", true, 4}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SavesManagerTest, TheLoadsThreeLogLinesAreCutAtAFewKilobytes) {
    // A valid document of 300 KB nested 100 deep: whole, it would log far more indented.
    std::string deep = std::string(100, '[') + "\"" + std::string(300000, 'z') + "\"" + std::string(100, ']');
    // The document stays inside both limits: about 300 KB against 1048576 bytes, and 101 levels
    // deep, the root object included, against 128. So it loads normally and only the log lines
    // need shortening.
    const std::string text = R"({"progress":{"level":2},"note":)" + deep + "}";
    store().SetString("SaveData", text);
    Get<game::SavesManager>().Load();
    EXPECT_EQ(progress().Level, 2);
    const auto info = log().messages(engine::LogType::Log);
    int cut = 0;
    for (const auto& line : info) {
        // The bound applies to each logged line, including the note that says it was cut.
        EXPECT_LT(line.size(), 4200u);
        if (line.find(" (cut; ") != std::string::npos) ++cut;
    }
    EXPECT_EQ(cut, 3) << "compact, stored and indented forms, each cut with a note";
    // The note gives the full length of the text, so a reader of the log can tell how much was
    // left out.
    EXPECT_TRUE(log().Contains("(cut; " + std::to_string(text.size()) + " bytes in all)")) << "the stored text's size";
    EXPECT_FALSE(store().HasKey("SaveData.corrupt")) << "a valid document with an extra member is not corrupt";
}

}  // namespace
