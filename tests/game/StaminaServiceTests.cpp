/*
 * Checks how lives are lost, given back and refilled over time, with a clock the tests move by
 * hand. The service keeps two stored keys: the number of lives and the UTC time from which the
 * running refill counts. Tests seed those keys, call Init, advance the clock and call Tick, then
 * compare the stored values with what the signal announced. One life returns per 15 minutes until
 * there are five, and the announced time to the next life is empty at five or more. The last test
 * covers the text form of the stamp by itself.
 */
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgressFixture.h"

namespace {

using namespace std::chrono_literals;
using Ms = std::chrono::milliseconds;

// 2026-05-01T12:00:00Z
const engine::UtcTime kNow = engine::UtcTime(std::chrono::sys_days{std::chrono::year{2026} / 5 / 1} + 12h);

class StaminaServiceTest : public progresstest::ProgressFixture {
protected:
    // The listener is attached before a test first asks for the service, so the announcement made
    // by Init is recorded too. The engine takes ownership of the clock, and the raw pointer is
    // kept only to move time.
    StaminaServiceTest() {
        auto owned = std::make_unique<engine::ManualClock>(kNow);
        clock = owned.get();
        engine().SetClock(std::move(owned));
        Get<game::StaminaChangedSignal>().AddListener(
            [this](int lives, game::OptionalTimeSpan toNext) { announced.push_back({lives, toNext}); });
    }
    game::IStaminaService& stamina() { return Get<game::IStaminaService>(); }
    void Store(int lives, std::optional<std::string> stamp) {
        store().SetInt("stamina.current", lives);
        if (stamp) store().SetString("stamina.timestampUtc", *stamp);
    }
    std::string Stamp(engine::UtcTime t) { return game::StaminaService::FormatRoundTrip(t); }
    // Needs at least one announcement, since back() on an empty vector is undefined. Call it after
    // Init or a change, not straight after announced.clear().
    std::pair<int, game::OptionalTimeSpan> Last() const { return announced.back(); }

    engine::ManualClock* clock = nullptr;
    std::vector<std::pair<int, game::OptionalTimeSpan>> announced;
};

using Announcement = std::pair<int, game::OptionalTimeSpan>;

TEST_F(StaminaServiceTest, NoStoredKeysGiveFullLivesAndWriteNothing) {
    stamina().Init();
    EXPECT_EQ(stamina().Current(), 5);
    EXPECT_EQ(announced, (std::vector<Announcement>{{5, std::nullopt}}));
    // A player without keys counts as full without being saved, so a first visit leaves the store
    // empty until something really changes.
    EXPECT_TRUE(store().Entries().empty());
    EXPECT_TRUE(stamina().CanStartLevel());
}

TEST_F(StaminaServiceTest, InitCreditsTheTimeSpentAway) {
    struct Case {
        const char* name;
        int stored;
        std::optional<std::string> stamp;
        int lives;
        game::OptionalTimeSpan toNext;
        std::optional<engine::UtcTime> savedStamp;  // none: nothing written
    };
    // Whole refills are credited and the rest carries over: 40 minutes hold two refills of 15 with
    // 10 left, so 2 lives become 4, the next is due in 5 minutes and the stamp moves to 10 minutes
    // ago. Reaching the maximum drops the rest, so the stamp becomes now. A stamp 10 minutes ahead
    // gives 10 + 15 = 25 minutes. Where no refill is credited, nothing is saved.
    const Case cases[] = {
        {"40 minutes", 2, Stamp(kNow - 40min), 4, Ms(5min), kNow - 10min},
        {"3 hours, capped", 3, Stamp(kNow - 3h), 5, std::nullopt, kNow},
        {"14 minutes, none due", 4, Stamp(kNow - 14min), 4, Ms(1min), std::nullopt},
        {"stamp in the future", 3, Stamp(kNow + 10min), 3, Ms(25min), std::nullopt},
        {"above the maximum", 7, Stamp(kNow - 3h), 7, std::nullopt, std::nullopt},
        {"no stamp", 2, std::nullopt, 2, Ms(15min), std::nullopt},
        {"empty stamp", 2, std::string(), 2, Ms(15min), std::nullopt},
        {"unparseable stamp", 2, std::string("yesterday-ish"), 2, Ms(15min), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store().DeleteAll();
        announced.clear();
        // The service remembers what it has loaded, so every case binds a new singleton. stamina()
        // resolves the binding at each call and picks up the new one, while the listener stays on
        // the signal and keeps recording.
        injection().Unbind<game::IStaminaService>();
        injection().Bind<game::IStaminaService>().To<game::StaminaService>().ToSingleton();
        Store(c.stored, c.stamp);
        const auto before = store().Entries();
        stamina().Init();
        EXPECT_EQ(stamina().Current(), c.lives);
        EXPECT_EQ(announced, (std::vector<Announcement>{{c.lives, c.toNext}}));
        if (c.savedStamp) {
            EXPECT_EQ(store().GetInt("stamina.current"), c.lives);
            EXPECT_EQ(store().GetString("stamina.timestampUtc"), Stamp(*c.savedStamp));
        } else {
            EXPECT_EQ(store().Entries().size(), before.size());
            // The fallback text tells a missing key from a stored empty string, which are separate
            // cases in the table.
            EXPECT_EQ(store().GetString("stamina.timestampUtc", "<none>"), c.stamp.value_or("<none>"));
        }
    }
}

TEST_F(StaminaServiceTest, UnparseableStampCountsFromNowWithAWarning) {
    Store(3, "2026-13-45T99:00:00Z");
    stamina().Init();
    ASSERT_EQ(log().warnings().size(), 1u);
    EXPECT_NE(log().warnings()[0].find("stamina.timestampUtc"), std::string::npos);
    // The bad stamp is replaced in memory by the time of Init. A full 15 minutes therefore earns
    // exactly one life, 3 to 4, and that refill is what finally writes a valid stamp over the bad
    // text.
    clock->Advance(15min);
    stamina().Tick();
    EXPECT_EQ(Last(), (Announcement{4, Ms(15min)}));
    EXPECT_EQ(store().GetString("stamina.timestampUtc"), Stamp(kNow + 15min));
}

TEST_F(StaminaServiceTest, PlayAndWinRoundTrip) {
    stamina().Init();
    stamina().ConsumeHeart();
    EXPECT_EQ(Last(), (Announcement{4, Ms(15min)}));
    EXPECT_EQ(store().GetInt("stamina.current"), 4);
    EXPECT_EQ(store().GetString("stamina.timestampUtc"), "2026-05-01T12:00:00.0000000Z");
    stamina().GiveBackToPlayer();
    EXPECT_EQ(Last(), (Announcement{5, std::nullopt}));
    EXPECT_EQ(store().GetInt("stamina.current"), 5);
}

TEST_F(StaminaServiceTest, ConsumingRestartsARefillUnderWay) {
    Store(3, Stamp(kNow - 10min));
    stamina().Init();
    EXPECT_EQ(Last(), (Announcement{3, Ms(5min)}));
    // Losing a life below the maximum moves the stamp to now. The 10 minutes already waited are
    // lost, so the next life is 15 minutes away again instead of 5.
    stamina().ConsumeHeart();
    EXPECT_EQ(Last(), (Announcement{2, Ms(15min)}));
    clock->Advance(1min);
    stamina().Tick();
    EXPECT_EQ(Last(), (Announcement{2, Ms(14min)}));
    // With the minute before it this makes 30 minutes since the heart was spent: two refills, 2 to
    // 4, with nothing left over.
    clock->Advance(29min);
    stamina().Tick();
    EXPECT_EQ(Last(), (Announcement{4, Ms(15min)}));
}

TEST_F(StaminaServiceTest, RewardedRestartCanRaiseLivesAboveTheMaximum) {
    stamina().Init();
    stamina().ConsumeHeart();       // play: 4
    stamina().GiveBackToPlayer();   // rewarded video on the lose panel: 5
    stamina().GiveBackToPlayer();   // win after the free restart: 6
    EXPECT_EQ(stamina().Current(), 6);
    EXPECT_EQ(Last(), (Announcement{6, std::nullopt}));
    clock->Advance(2h);
    stamina().Tick();
    EXPECT_EQ(Last(), (Announcement{6, std::nullopt}));
    const std::string stamp = store().GetString("stamina.timestampUtc");
    stamina().ConsumeHeart();  // 6 -> 5: a count above the maximum keeps its stamp
    EXPECT_EQ(Last(), (Announcement{5, std::nullopt}));
    EXPECT_EQ(store().GetString("stamina.timestampUtc"), stamp);
    stamina().GiveBackToPlayer();
    // Lives stand at 6 here, so restoring sets the count to exactly five and lowers it; it is not
    // a "raise to at least five".
    stamina().RestoreFull();
    EXPECT_EQ(Last(), (Announcement{5, std::nullopt}));
}

TEST_F(StaminaServiceTest, TickShowsTheRemainderAndNeverANegativeOne) {
    Store(1, Stamp(kNow));
    stamina().Init();
    clock->Advance(6min + 30s);
    stamina().Tick();
    EXPECT_EQ(Last(), (Announcement{1, Ms(8min + 30s)}));
    clock->Set(kNow - 5min);  // clock set back: the stamp lies in the future
    stamina().Tick();
    // Time left is the stamp plus 15 minutes minus now. With the clock 5 minutes before the stamp
    // that gives 20, longer than one refill, and no life is taken away.
    EXPECT_EQ(Last(), (Announcement{1, Ms(20min)}));
}

TEST_F(StaminaServiceTest, ChangesBeforeTheLobbyReadTheStoredStateFirst) {
    Store(2, Stamp(kNow - 5min));
    // Init is left out on purpose. The change must load the stored 2 before adding one; starting
    // from the default of five would save 6 and overwrite the player's real count. The stamp
    // stays, so the 5 minutes already waited still count.
    stamina().GiveBackToPlayer();
    EXPECT_EQ(stamina().Current(), 3);
    EXPECT_EQ(store().GetInt("stamina.current"), 3);
    EXPECT_EQ(store().GetString("stamina.timestampUtc"), Stamp(kNow - 5min));
}

TEST_F(StaminaServiceTest, ConsumeAtZeroDoesNothing) {
    Store(0, Stamp(kNow));
    stamina().Init();
    announced.clear();
    EXPECT_FALSE(stamina().CanStartLevel());
    stamina().ConsumeHeart();
    EXPECT_EQ(stamina().Current(), 0);
    EXPECT_TRUE(announced.empty());
}

TEST_F(StaminaServiceTest, RoundTripTimeFormat) {
    using game::StaminaService;
    // The stamp has seven fraction digits, so its smallest unit is 100 ns. The sum is 1.2345678 s,
    // which uses all seven digits and survives the trip without rounding.
    const auto t = kNow + 1234567us + 800ns;
    EXPECT_EQ(StaminaService::FormatRoundTrip(kNow), "2026-05-01T12:00:00.0000000Z");
    EXPECT_EQ(StaminaService::FormatRoundTrip(t), "2026-05-01T12:00:01.2345678Z");
    EXPECT_EQ(StaminaService::ParseRoundTrip("2026-05-01T12:00:01.2345678Z"), kNow + 1234567800ns);
    struct Case {
        const char* text;
        std::optional<engine::UtcTime> expected;
    };
    // The fraction may be absent or short, but eight digits are refused. An offset is subtracted,
    // so 14:00 at +02:00 is 12:00 UTC, and a time with no zone is read as UTC. A space for the T,
    // a day the month lacks, trailing text and empty input give no value instead of a guess.
    const Case cases[] = {
        {"2026-05-01T12:00:00Z", kNow},
        {"2026-05-01T12:00:00.5Z", kNow + 500ms},
        {"2026-05-01T14:00:00.0000000+02:00", kNow},
        {"2026-05-01T12:00:00", kNow},
        {"2026-05-01 12:00:00Z", std::nullopt},
        {"2026-02-30T12:00:00Z", std::nullopt},
        {"2026-05-01T12:00:00.12345678Z", std::nullopt},
        {"2026-05-01T12:00:00Zjunk", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(StaminaService::ParseRoundTrip(c.text), c.expected) << c.text;
}

}  // namespace
