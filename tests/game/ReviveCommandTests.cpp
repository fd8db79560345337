#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelFlowFixture.h"
#include "support/CaseName.h"

namespace {

using levelflow::kStep;

// How a level run reaches the lose panel before a revive: its time runs out (LoseLevelSignal),
// or the plane crashes (the plane opens the panel itself; the "Game" timer runs on).
enum class Event { TimeOut, Crash, Revive };

struct ReviveCase {
    const char* name;
    std::vector<Event> events;
    int revives;
    int timeOuts;
};

void PrintTo(const ReviveCase& c, std::ostream* os) { *os << c.name; }

class ReviveTimeOutTest : public levelflow::LevelFlowTest, public testing::WithParamInterface<ReviveCase> {
protected:
    void Play(Event event) {
        switch (event) {
            case Event::TimeOut:
                GameSeconds(GameTimer().TimeLeft() + kStep);
                break;
            case Event::Crash:
                GameSeconds(10.0f);
                Get<game::ScenesLoader>().LoadScene(game::SceneType::LosePanel, {}, true);
                Tick(3, kStep);
                break;
            case Event::Revive:
                Dispatch<game::ReviveSignal>();
                break;
        }
    }
};

// Whatever brought the lose panel, a revive adds 60 seconds and the level is lost on time once
// when they run out: one time-out listener waits on the timer, never two.
TEST_P(ReviveTimeOutTest, TheExtendedRunIsLostOnTimeExactlyOnce) {
    const ReviveCase& c = GetParam();
    Dispatch<game::LevelStartedSignal>();
    for (Event event : c.events) Play(event);
    EXPECT_FLOAT_EQ(GameTimer().Duration(), 90.0f + 60.0f * static_cast<float>(c.revives));
    EXPECT_EQ(GameTimer().OnEnd.listenerCount(), 1u);
    EXPECT_EQ(loses.size(), static_cast<size_t>(c.timeOuts));

    GameSeconds(GameTimer().TimeLeft());
    EXPECT_EQ(loses.size(), static_cast<size_t>(c.timeOuts)) << "not before the time is out";
    Tick(1, kStep);
    GameSeconds(120.0f);
    EXPECT_EQ(loses, std::vector<game::LoseReason>(static_cast<size_t>(c.timeOuts) + 1, game::LoseReason::EndTime));
}

INSTANTIATE_TEST_SUITE_P(
    LevelRuns, ReviveTimeOutTest,
    testing::Values(ReviveCase{"crash revive", {Event::Crash, Event::Revive}, 1, 0},
                    ReviveCase{"two crashes", {Event::Crash, Event::Revive, Event::Crash, Event::Revive}, 2, 0},
                    ReviveCase{"time out then crash",
                               {Event::TimeOut, Event::Revive, Event::Crash, Event::Revive}, 2, 1},
                    ReviveCase{"crash then time out",
                               {Event::Crash, Event::Revive, Event::TimeOut, Event::Revive}, 2, 1},
                    ReviveCase{"two time outs",
                               {Event::TimeOut, Event::Revive, Event::TimeOut, Event::Revive}, 2, 2}),
    [](const testing::TestParamInfo<ReviveCase>& run) { return testsupport::CaseName(run.param.name); });

}  // namespace
