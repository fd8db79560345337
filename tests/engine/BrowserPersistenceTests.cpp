/*
 * Tests the queue that lets one copy to browser storage run at a time. The queue is given a
 * starter callback to begin a copy, Request asks for one, and Finished reports how it went.
 * Requests made during a copy merge into a single follow-up, which begins once the current copy
 * ends, whether it succeeded or failed. No browser is needed, since the tests play both the saver
 * and the storage.
 */
#include "engine/storage/BrowserPersistence.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

using engine::PersistQueue;
using testsupport::LogCapture;

// A script of what happens to the queue: R a save asks for a copy, F the copy in flight commits,
// X it fails.
struct QueueCase {
    const char* name;
    // One letter per event, run from left to right. In "RRRRF" the first R starts a copy, the
    // other three merge into one waiting request, and F starts that one: two started, still busy,
    // none pending.
    const char* script;
    int started;
    int failed;
    bool busy;
    bool pending;
};

class PersistQueueScript : public ::testing::TestWithParam<QueueCase> {};

TEST_P(PersistQueueScript, StartsOneCopyAtATimeAndOneMoreForRequestsDuringIt) {
    const QueueCase& c = GetParam();
    LogCapture log;
    int inFlight = 0;
    int most = 0;
    PersistQueue queue([&] {
        ++inFlight;
        most = std::max(most, inFlight);
    });
    for (const char* step = c.script; *step; ++step) {
        if (*step == 'R') {
            queue.Request();
        } else {
            // The browser only answers a copy it was asked for.
            ASSERT_TRUE(queue.busy()) << "step " << (step - c.script) << " of " << c.script;
            // Lowered before Finished, because Finished may start the waiting copy inside the
            // call. The other way round, the finished copy would still be counted and most would
            // reach 2.
            --inFlight;
            queue.Finished(*step == 'F', "QuotaExceededError: the disk is full");
        }
    }
    EXPECT_EQ(queue.started(), c.started);
    EXPECT_EQ(queue.failed(), c.failed);
    EXPECT_EQ(queue.busy(), c.busy);
    EXPECT_EQ(queue.pending(), c.pending);
    EXPECT_LE(most, 1) << "two copies in flight at once";
    // Each failed copy logs one error and a successful one logs none.
    EXPECT_EQ(static_cast<int>(log.errors().size()), c.failed);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, PersistQueueScript,
    ::testing::Values(
        QueueCase{"FirstRequestStarts", "R", 1, 0, true, false},
        QueueCase{"RequestAfterCommitStartsAnew", "RFR", 2, 0, true, false},
        QueueCase{"RequestDuringCopyWaits", "RR", 1, 0, true, true},
        QueueCase{"ManyRequestsDuringCopyRunOneMore", "RRRRF", 2, 0, true, false},
        QueueCase{"QueuedCopyEndsIdle", "RRRFF", 2, 0, false, false},
        QueueCase{"FailureStillRunsTheQueuedCopy", "RRXF", 2, 1, false, false},
        QueueCase{"FailureAloneEndsIdle", "RX", 1, 1, false, false},
        QueueCase{"NextSaveRetriesAfterFailure", "RXRF", 2, 1, false, false}),
    [](const ::testing::TestParamInfo<QueueCase>& c) { return std::string(c.param.name); });

TEST(PersistQueue, FailureIsLoggedWithTheBrowsersReason) {
    LogCapture log;
    PersistQueue queue([] {});
    queue.Request();
    queue.Finished(false, "QuotaExceededError: the disk is full");
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("QuotaExceededError: the disk is full"), std::string::npos) << log.errors()[0];
    EXPECT_NE(log.errors()[0].find("IndexedDB"), std::string::npos) << log.errors()[0];
}

TEST(PersistQueue, AnswerWithNoCopyInFlightIsIgnored) {
    LogCapture log;
    int starts = 0;
    PersistQueue queue([&] { ++starts; });
    // No request came before this, so the answer must not start a copy, count as a failure or log
    // anything.
    queue.Finished(false, "late");
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(queue.failed(), 0);
    EXPECT_TRUE(log.errors().empty());
}

// In the browser a folder with nothing to copy answers inside the call; a save made from within
// that answer must neither recurse nor be lost.
TEST(PersistQueue, StarterThatAnswersAtOnceRunsEveryRequestWithoutRecursing) {
    PersistQueue* self = nullptr;
    int depth = 0;
    int deepest = 0;
    int starts = 0;
    bool requestFromAnswer = true;
    PersistQueue queue([&] {
        ++starts;
        ++depth;
        deepest = std::max(deepest, depth);
        // The first two starts each ask for another copy and the third does not, which gives three
        // starts in all.
        if (requestFromAnswer && starts < 3) self->Request();  // a save during the copy
        self->Finished(true, "");
        --depth;
    });
    // The starter uses this pointer, so it must be set before the first Request.
    self = &queue;
    queue.Request();
    EXPECT_EQ(starts, 3);
    // A depth of 1 shows that the follow-up copy was started after the previous starter call had
    // returned, not from inside its Finished.
    EXPECT_EQ(deepest, 1);
    EXPECT_FALSE(queue.busy());
    EXPECT_FALSE(queue.pending());
    requestFromAnswer = false;
    queue.Request();
    EXPECT_EQ(starts, 4);
}

}  // namespace
