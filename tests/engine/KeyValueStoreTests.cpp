/*
 * Runs the store through a table of operations, persistence across reopens, failed saves, killed
 * processes, unusable files and the default path. The tests change data through the store, then
 * check the outcome from another side: a reopened store, a raw SQLite connection, the bytes in the
 * folder or the captured log. One operation table is crossed with three ways of holding the data,
 * so the same answers must come from memory, from unsaved changes and from a saved file. Where a
 * log is counted, the capture starts before the action under test.
 */
#include "engine/storage/KeyValueStore.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/EngineTest.h"
#include "support/StoreFiles.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using testsupport::LogCapture;
using namespace storefiles;

// Ties a test to one file in a folder of its own. GoogleTest builds a new fixture per test, so
// repeated Open() calls reach the same file within a test but not across tests.
class KeyValueStoreFileTest : public ::testing::Test {
protected:
    fs::path file() const { return dir_.path() / "save.db"; }
    std::unique_ptr<KeyValueStore> Open() { return KeyValueStore::OpenFile(file()); }
    // Files in the folder whose name starts with `prefix`.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(dir_.path())) {
            std::string name = entry.path().filename().string();
            // With start position 0, rfind can match at the beginning of the name and nowhere
            // else, which makes this a prefix test.
            if (name.rfind(prefix, 0) == 0) out.push_back(name);
        }
        // Directory order is unspecified. Sorting also puts a bare moved-aside name before the
        // same name with "-shm" or "-wal", which the bad-file test relies on when it takes the
        // first element.
        std::sort(out.begin(), out.end());
        return out;
    }

    // As a fixture member it outlives the stores that test bodies hold as locals.
    TempDir dir_;
};

// ---- Set / get / has / delete, on every kind of store ----

struct Expect {
    std::string key;
    // Checked apart from the values, so that a key holding "" or 0 is told from an absent one.
    bool has = false;
    std::optional<std::string> text;  // none: GetString returns the default
    std::optional<int32_t> number;    // none: GetInt returns the default
};

// One row of the table: calls to make, then what the store must answer. {"k", true, {}, 42} means
// that HasKey is true, GetInt gives 42, and GetString gives its default because the key holds the
// other kind.
struct OpsCase {
    // Becomes part of the generated test name, so it must be unique and use letters, digits or
    // underscores.
    const char* name;
    std::function<void(KeyValueStore&)> apply;
    std::vector<Expect> expect;
};

// Neither default occurs as a stored value in the table, so a default that comes back cannot pass
// for stored data.
const std::string kStringDefault = "<default>";
constexpr int32_t kIntDefault = -77;
// The explicit length keeps the bytes after the zero. Built from the literal alone the string
// would be "a", the very key its case expects to be absent.
const std::string kNulInside("a\0b", 3);
const std::string kMegabyte(1 << 20, 'm');

// Must stay below kNulInside and kMegabyte: the rows copy those strings during dynamic
// initialisation, which follows the order of definition within a file.
const OpsCase kOpsCases[] = {
    {"AbsentKeyGivesDefaults", [](KeyValueStore&) {}, {{"k", false, {}, {}}}},
    {"String", [](KeyValueStore& s) { s.SetString("k", "v"); }, {{"k", true, "v", {}}}},
    {"Int", [](KeyValueStore& s) { s.SetInt("k", 42); }, {{"k", true, {}, 42}}},
    {"IntReplacesString",
     [](KeyValueStore& s) {
         // A key has one value of one kind, so after SetInt the old "v" must no longer be readable
         // through GetString.
         s.SetString("k", "v");
         s.SetInt("k", 7);
     },
     {{"k", true, {}, 7}}},
    {"StringReplacesInt",
     [](KeyValueStore& s) {
         s.SetInt("k", 7);
         s.SetString("k", "v");
     },
     {{"k", true, "v", {}}}},
    {"LastSetWins",
     [](KeyValueStore& s) {
         s.SetInt("k", 1);
         s.SetInt("k", 2);
     },
     {{"k", true, {}, 2}}},
    {"EmptyStringIsAValue", [](KeyValueStore& s) { s.SetString("k", ""); }, {{"k", true, "", {}}}},
    {"ZeroIsAValue", [](KeyValueStore& s) { s.SetInt("k", 0); }, {{"k", true, {}, 0}}},
    {"IntLimits",
     [](KeyValueStore& s) {
         // Both ends of the 32-bit range must come back unchanged from a file whose SQLite
         // integers can be 64 bits wide.
         s.SetInt("min", INT32_MIN);
         s.SetInt("max", INT32_MAX);
     },
     {{"min", true, {}, INT32_MIN}, {"max", true, {}, INT32_MAX}}},
    {"EmptyKey", [](KeyValueStore& s) { s.SetInt("", 5); }, {{"", true, {}, 5}, {"k", false, {}, {}}}},
    {"Utf8KeyAndValue",
     [](KeyValueStore& s) { s.SetString("ключ/鍵 🚀", "значение ✈ 飛行機"); },
     {{"ключ/鍵 🚀", true, "значение ✈ 飛行機", {}}}},
    {"NulInsideValueAndKey",
     [](KeyValueStore& s) { s.SetString(kNulInside, kNulInside); },
     {{kNulInside, true, kNulInside, {}}, {"a", false, {}, {}}}},
    {"SqlInKeyIsJustText",
     [](KeyValueStore& s) { s.SetString("'); DROP TABLE kv; --", "x'\"y"); },
     {{"'); DROP TABLE kv; --", true, "x'\"y", {}}}},
    {"LargeValue", [](KeyValueStore& s) { s.SetString("big", kMegabyte); }, {{"big", true, kMegabyte, {}}}},
    {"DeleteKeyRemovesOnlyThatKey",
     [](KeyValueStore& s) {
         s.SetInt("a", 1);
         s.SetString("b", "2");
         s.DeleteKey("a");
     },
     {{"a", false, {}, {}}, {"b", true, "2", {}}}},
    {"DeleteAbsentKeyIsHarmless",
     [](KeyValueStore& s) {
         s.SetInt("a", 1);
         s.DeleteKey("zzz");
     },
     {{"a", true, {}, 1}, {"zzz", false, {}, {}}}},
    {"SetAfterDelete",
     [](KeyValueStore& s) {
         // The kind changes across the delete as well, so the old 1 must not reappear through
         // GetInt.
         s.SetInt("a", 1);
         s.DeleteKey("a");
         s.SetString("a", "back");
     },
     {{"a", true, "back", {}}}},
    {"DeleteAll",
     [](KeyValueStore& s) {
         s.SetInt("a", 1);
         s.SetString("b", "2");
         s.DeleteAll();
     },
     {{"a", false, {}, {}}, {"b", false, {}, {}}}},
    {"SetAfterDeleteAll",
     [](KeyValueStore& s) {
         // In the reopened variant the clear and the new key reach the file in a single save: "a"
         // must stay gone and "b" must survive.
         s.SetInt("a", 1);
         s.DeleteAll();
         s.SetInt("b", 3);
     },
     {{"a", false, {}, {}}, {"b", true, {}, 3}}},
};

// FileUnsaved reads changes that are still pending in a file store; FileReopened saves, closes and
// reads them through a new store.
enum class StoreKind { Memory, FileUnsaved, FileReopened };

std::string ToString(StoreKind kind) {
    switch (kind) {
        case StoreKind::Memory:
            return "Memory";
        case StoreKind::FileUnsaved:
            return "FileUnsaved";
        case StoreKind::FileReopened:
            return "FileReopened";
    }
    // Reached just for a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new enumerator is left out.
    return "?";
}

// GoogleTest finds PrintTo by argument-dependent lookup, so it must live in the same namespace as
// the type. Without it a failure would show the parameter as raw bytes.
void PrintTo(const OpsCase& c, std::ostream* os) {
    *os << c.name;
}
void PrintTo(StoreKind kind, std::ostream* os) {
    *os << ToString(kind);
}

class KeyValueStoreOpsTest : public ::testing::TestWithParam<std::tuple<OpsCase, StoreKind>> {};

TEST_P(KeyValueStoreOpsTest, GivesWhatWasSet) {
    const auto& [c, kind] = GetParam();
    TempDir dir;
    // Created before the store, so messages from opening count as well: no table row may cause an
    // error or a warning.
    LogCapture log;
    fs::path path = dir.path() / "save.db";
    std::unique_ptr<KeyValueStore> store =
        kind == StoreKind::Memory ? KeyValueStore::InMemory() : KeyValueStore::OpenFile(path);
    ASSERT_NE(store, nullptr);
    c.apply(*store);
    if (kind == StoreKind::FileReopened) {
        ASSERT_TRUE(store->Save());
        // The old store goes first, so that the new one has nothing but the file to read from.
        store.reset();
        store = KeyValueStore::OpenFile(path);
    }
    for (const Expect& e : c.expect) {
        SCOPED_TRACE("key \"" + e.key + "\"");
        EXPECT_EQ(store->HasKey(e.key), e.has);
        // An empty expectation turns into the default that was passed in. For the row "Int",
        // GetString must return "<default>" while GetInt returns 42.
        EXPECT_EQ(store->GetString(e.key, kStringDefault), e.text.value_or(kStringDefault));
        EXPECT_EQ(store->GetInt(e.key, kIntDefault), e.number.value_or(kIntDefault));
    }
    // Save must also succeed on a memory store, and on a reopened store with nothing pending.
    EXPECT_TRUE(store->Save());
    // The streamed part is evaluated on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    EXPECT_TRUE(log.warnings().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyValueStoreOpsTest,
                         ::testing::Combine(::testing::ValuesIn(kOpsCases),
                                            ::testing::Values(StoreKind::Memory, StoreKind::FileUnsaved,
                                                              StoreKind::FileReopened)),
                         [](const auto& p) {
                             // Gives names such as "Int_FileReopened", which can be used in a test
                             // filter.
                             return std::string(std::get<0>(p.param).name) + "_" +
                                    ToString(std::get<1>(p.param));
                         });

// Covers both ways to miss, a key of the other kind and an absent key, when the caller passes no
// default.
TEST(KeyValueStoreDefaults, WithoutDefaultArgumentsAreEmptyAndZero) {
    auto store = KeyValueStore::InMemory();
    store->SetInt("n", 3);
    store->SetString("s", "x");
    EXPECT_EQ(store->GetString("n"), "");
    EXPECT_EQ(store->GetInt("s"), 0);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetInt("missing"), 0);
}

// ---- Persistence ----

TEST_F(KeyValueStoreFileTest, OnlySavedChangesSurviveReopen) {
    LogCapture log;
    auto store = Open();
    store->SetInt("a", 1);
    store->SetString("b", "kept");
    store->SetString("gone", "x");
    ASSERT_TRUE(store->Save());

    // Mixes a change, a delete, a new key and a clear with no Save after them, so the file must
    // keep the state of the first save.
    store->SetInt("a", 2);
    store->DeleteKey("b");
    store->SetString("c", "never saved");
    store->DeleteAll();
    store->SetInt("d", 4);
    {
        // Nothing reaches the file outside Save().
        RawDb raw(file());
        EXPECT_EQ(raw.Query("SELECT int_value FROM kv WHERE key = 'a'"), "1");
        EXPECT_EQ(raw.Query("SELECT text_value FROM kv WHERE key = 'b'"), "kept");
        // The three rows are a, b and gone: neither the clear nor the new key d has arrived.
        EXPECT_EQ(raw.Query("SELECT count(*) FROM kv"), "3");
    }
    // Closing must not flush pending changes; if it did, the reopened store would lack "a" and
    // hold "d".
    store.reset();

    store = Open();
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetString("b"), "kept");
    EXPECT_TRUE(store->HasKey("gone"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_FALSE(store->HasKey("d"));
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(KeyValueStoreFileTest, SavesAccumulateAcrossSessions) {
    {
        auto store = Open();
        store->SetInt("a", 1);
        store->SetString("b", "one");
        ASSERT_TRUE(store->Save());
        // A second save from the same store has to apply a replacement, a delete and an insert on
        // top of the rows it wrote before.
        store->SetString("b", "two");
        store->DeleteKey("a");
        store->SetInt("c", 3);
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetString("b"), "two");
        store->SetInt("b", 22);  // the other kind replaces, also on disk
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("b"), 22);
    EXPECT_EQ(store->GetString("b", "dflt"), "dflt");
    EXPECT_EQ(store->GetInt("c"), 3);
    RawDb raw(file());
    EXPECT_EQ(raw.Query("SELECT kind FROM kv WHERE key = 'b'"), "1");
    // The row exists, as the kind check shows, so nullopt means that the old "two" was cleared
    // from the column that an integer does not use.
    EXPECT_EQ(raw.Query("SELECT text_value FROM kv WHERE key = 'b'"), std::nullopt);
}

TEST_F(KeyValueStoreFileTest, DeleteAllThenSaveLeavesAnEmptyFile) {
    {
        auto store = Open();
        for (int i = 0; i < 10; ++i) store->SetInt(Numbered("k", i), i);
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = Open();
        // Shows that the saved keys were loaded before the clear; otherwise their absence later
        // would prove nothing.
        ASSERT_TRUE(store->HasKey("k3"));
        store->DeleteAll();
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(store->HasKey(Numbered("k", i)));
    RawDb raw(file());
    EXPECT_EQ(raw.Query("SELECT count(*) FROM kv"), "0");
}

TEST_F(KeyValueStoreFileTest, DeleteAllThenSetKeepsOnlyTheNewKeys) {
    {
        auto store = Open();
        store->SetInt("old", 1);
        ASSERT_TRUE(store->Save());
        // The clear and the new key share one save. Applied to the file in the opposite order, the
        // clear would take "new" with it.
        store->DeleteAll();
        store->SetString("new", "n");
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("old"));
    EXPECT_EQ(store->GetString("new"), "n");
}

TEST_F(KeyValueStoreFileTest, EntriesListsTheCurrentViewInKeyOrder) {
    {
        auto store = Open();
        store->SetString("b", "text");
        store->SetInt("a", 3);
        store->SetInt("gone", 1);
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    store->DeleteKey("gone");
    store->SetInt("c", -1);  // unsaved changes are part of the view
    store->SetString("a", "now text");
    // The saved rows a=3, b="text" and gone=1 merge with the pending changes into a="now text",
    // b="text" and c=-1. The deleted key leaves no entry behind.
    auto entries = store->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_FALSE(entries[0].isInt);
    EXPECT_EQ(entries[0].text, "now text");
    EXPECT_EQ(entries[1].key, "b");
    EXPECT_FALSE(entries[1].isInt);
    EXPECT_EQ(entries[1].text, "text");
    EXPECT_EQ(entries[2].key, "c");
    EXPECT_TRUE(entries[2].isInt);
    EXPECT_EQ(entries[2].intValue, -1);
    EXPECT_TRUE(KeyValueStore::InMemory()->Entries().empty());
}

TEST_F(KeyValueStoreFileTest, UsesWalAndTheDocumentedTable) {
    auto store = Open();
    store->SetString("s", "text");
    store->SetInt("i", -5);
    ASSERT_TRUE(store->Save());
    RawDb raw(file());
    // WAL mode is recorded in the database file itself, so a separate connection reports it too.
    EXPECT_EQ(raw.Query("PRAGMA journal_mode"), "wal");
    // In SQL, joining with NULL gives NULL, so a match proves that both columns are filled: kind 0
    // goes with text_value, kind 1 with int_value.
    EXPECT_EQ(raw.Query("SELECT kind || '|' || text_value FROM kv WHERE key = 's'"), "0|text");
    EXPECT_EQ(raw.Query("SELECT kind || '|' || int_value FROM kv WHERE key = 'i'"), "1|-5");
}

TEST_F(KeyValueStoreFileTest, CreatesMissingFolders) {
    LogCapture log;
    // Neither "a" nor "a/b" exists yet, so opening has to create more than one level.
    fs::path nested = dir_.path() / "a" / "b" / "save.db";
    {
        auto store = KeyValueStore::OpenFile(nested);
        store->SetInt("x", 9);
        ASSERT_TRUE(store->Save());
    }
    EXPECT_TRUE(fs::is_regular_file(nested));
    EXPECT_EQ(KeyValueStore::OpenFile(nested)->GetInt("x"), 9);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(KeyValueStoreFileTest, HandEditedRowsWithoutAUsableValueAreSkipped) {
    {
        auto store = Open();
        store->SetInt("good", 1);
        ASSERT_TRUE(store->Save());
    }
    {
        // The values below stand for key, kind, text_value and int_value. Each row breaks a
        // different condition for being readable.
        RawDb raw(file());
        raw.Exec("INSERT INTO kv VALUES ('unknown kind', 7, 'x', 1)");
        raw.Exec("INSERT INTO kv VALUES ('string without text', 0, NULL, 3)");
        // This is 2 to the power 32. Its low 32 bits are zero, so a plain narrowing cast would
        // turn it into a believable 0 instead of rejecting it.
        raw.Exec("INSERT INTO kv VALUES ('int too wide', 1, NULL, 4294967296)");
        // SQLite's flexible typing lets text that is not a number sit in a column meant for
        // integers, so the type of the stored value matters as well as its range.
        raw.Exec("INSERT INTO kv VALUES ('int as text', 1, NULL, 'twelve')");
    }
    LogCapture log;
    auto store = Open();
    EXPECT_EQ(store->GetInt("good"), 1);
    for (const char* key : {"unknown kind", "string without text", "int too wide", "int as text"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(store->HasKey(key));
    }
    // One warning per bad row and no error: a bad row costs its own key, while the file and "good"
    // stay usable.
    EXPECT_EQ(log.warnings().size(), 4u);
    EXPECT_TRUE(log.errors().empty());

    // Setting or deleting such a key writes over the bad row.
    store->SetInt("int too wide", 8);
    // The key already reads as absent, yet the delete must still reach the file. Dropping deletes
    // of unknown keys as needless would leave the bad row in place.
    store->DeleteKey("unknown kind");
    ASSERT_TRUE(store->Save());
    RawDb raw(file());
    EXPECT_EQ(raw.Query("SELECT int_value FROM kv WHERE key = 'int too wide'"), "8");
    EXPECT_EQ(raw.Query("SELECT count(*) FROM kv WHERE key = 'unknown kind'"), "0");
}

// ---- Save failures ----

TEST_F(KeyValueStoreFileTest, FailedSaveChangesNothingOnDiskAndTheNextSaveRetries) {
    auto store = Open();
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Save());

    store->SetInt("a", 2);
    store->SetString("b", "new");
    RawDb raw(file());
    // Another writer makes the insert of "b" fail after "a" was already updated in the transaction.
    raw.Exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'b' BEGIN SELECT RAISE(ABORT, 'refused for "
        "the test'); END");
    {
        // Scoped to the failing save, so that the retry further down is judged by a capture of its
        // own.
        LogCapture log;
        EXPECT_FALSE(store->Save());
        ASSERT_EQ(log.errors().size(), 1u);
        // The message must name the file and pass on the reason that SQLite gave.
        EXPECT_NE(log.errors()[0].find(file().string()), std::string::npos) << log.errors()[0];
        EXPECT_NE(log.errors()[0].find("refused for the test"), std::string::npos) << log.errors()[0];
    }
    // The update of "a" had already run inside the transaction, so 1 here shows that the whole
    // save was rolled back.
    EXPECT_EQ(raw.Query("SELECT int_value FROM kv WHERE key = 'a'"), "1");
    EXPECT_EQ(raw.Query("SELECT count(*) FROM kv WHERE key = 'b'"), "0");
    EXPECT_EQ(store->GetInt("a"), 2);  // the in-memory view keeps the change

    // No setter is called before the retry. Both values can reach the file just because the failed
    // save kept its changes pending.
    raw.Exec("DROP TRIGGER refuse");
    LogCapture log;
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(log.errors().empty());
    store.reset();
    store = Open();
    EXPECT_EQ(store->GetInt("a"), 2);
    EXPECT_EQ(store->GetString("b"), "new");
}

// ---- Crash safety ----

std::string Blob(int32_t i) {
    // The content follows from the number, for example "7:7:7:", so a reader can rebuild the blob
    // from the counter and notice a mix of two saves.
    std::string out;
    while (out.size() < 1024) out += std::to_string(i) + ":";
    // The loop can overshoot: "25:" repeated 342 times is 1026 characters, which is cut to 1024
    // here.
    out.resize(1024);
    return out;
}

// The child saves in a loop and reports every save that returned; it never returns.
[[noreturn]] void SaveForever(const fs::path& path, int reportFd) {
    auto store = KeyValueStore::OpenFile(path);
    // Continues from the stored number, so reports keep rising across rounds. A new file starts at
    // 0 and its first report is 1.
    int32_t i = store->GetInt("counter", 0);
    for (;;) {
        ++i;
        store->SetInt("counter", i);
        store->SetString("blob", Blob(i));
        // _exit skips the exit handlers and buffered output that the child inherited through fork.
        // The codes 2 and 3 tell a failed save from a failed report.
        if (!store->Save()) _exit(2);
        // Sent after Save has returned, so a number in the pipe claims that this save is in the
        // file. The check after the kill rests on that order.
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(3);
    }
}

// Reads one report; false at the end of the stream.
bool ReadReport(int fd, int32_t& value) {
    char buf[sizeof(int32_t)];
    size_t got = 0;
    while (got < sizeof buf) {
        ssize_t n = read(fd, buf + got, sizeof buf - got);
        // Zero is the end of the stream and a negative result an error. Either way the value stays
        // untouched, even if part of a report had arrived.
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    std::memcpy(&value, buf, sizeof value);
    return true;
}

// Forks a child that saves without pause, kills it, and compares what the reopened file holds with
// what the child had reported.
TEST_F(KeyValueStoreFileTest, KillDuringSavesKeepsTheLastReportedSaveOrTheOneInFlight) {
    constexpr int kReportsBeforeKill = 25;
    int32_t stored = 0;
    // Several rounds on one file: each reopen also recovers the previous crash's log. The kill
    // comes a little later each round so that it lands at different points of a save.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(Numbered("round ", round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            // Does not return, so the child cannot run on into the parent's half of the test.
            SaveForever(file(), fds[1]);
        }
        // The parent must give up its copy of the write end. While it stayed open, the draining
        // loop below would wait forever instead of seeing the end of the stream.
        close(fds[1]);
        int32_t lastReported = stored;
        int32_t value = 0;
        // The count is tested before the read, so no extra report is taken from the pipe and lost
        // when the limit is reached.
        for (int n = 0; n < kReportsBeforeKill && ReadReport(fds[0], value); ++n) lastReported = value;
        // Round 0 does not wait; round 7 waits 1750 microseconds.
        usleep(static_cast<useconds_t>(round) * 250);
        // SIGKILL cannot be caught, so the child closes nothing and runs no cleanup.
        kill(child, SIGKILL);
        // Reports already in the pipe were sent by saves that returned before the kill.
        while (ReadReport(fds[0], value)) lastReported = value;
        close(fds[0]);
        int status = 0;
        // Once the child is reaped, its file locks are gone and the reopen cannot meet them.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself: " << status;
        ASSERT_GT(lastReported, stored) << "the child saved nothing";

        LogCapture log;
        auto store = Open();
        int32_t counter = store->GetInt("counter", -1);
        // If 40 was the last report, save 41 may have been committed just before its report was
        // sent, so 40 and 41 are both right. 39 would mean a lost save, and 42 cannot occur
        // because 41 would have been reported first.
        EXPECT_TRUE(counter == lastReported || counter == lastReported + 1)
            << "stored " << counter << ", last reported " << lastReported;
        EXPECT_EQ(store->GetString("blob"), Blob(counter)) << "counter and blob come from different saves";
        EXPECT_TRUE(log.errors().empty()) << log.errors().front();
        // A log left by a crash must be recovered, not taken for corruption.
        EXPECT_TRUE(FilesStartingWith("save.db.corrupt").empty());
        // The next round starts from what the file holds, which may be one above the last report.
        stored = counter;
    }
}

// ---- Corrupt or unusable files ----

class KeyValueStoreBadFileTest : public KeyValueStoreFileTest,
                                 public ::testing::WithParamInterface<BadFileCase> {};

// Lets the case write its bad file, opens the store on it, then checks the files moved aside, the
// log and the replacement store.
TEST_P(KeyValueStoreBadFileTest, IsMovedAsideAndReplacedByAnEmptyStore) {
    GetParam().make(file());
    // Read before opening, because the open moves the file away.
    const std::string original = ReadBytes(file());
    fs::path walPath = file();
    // The += operator appends to the file name, where / would add a path component.
    walPath += "-wal";
    const bool hadWal = fs::exists(walPath);
    const std::string originalWal = hadWal ? ReadBytes(walPath) : "";

    LogCapture log;
    auto store = Open();
    ASSERT_NE(store, nullptr);

    // The file and its log keep their bytes; SQLite may add an empty log and an index beside them.
    std::vector<std::string> moved = FilesStartingWith("save.db.corrupt-");
    // The list is sorted, so the bare name comes first and its companions must carry the same
    // timestamp.
    ASSERT_FALSE(moved.empty());
    EXPECT_TRUE(std::regex_match(moved[0], std::regex(R"(save\.db\.corrupt-\d{8}T\d{6}Z)"))) << moved[0];
    for (size_t i = 1; i < moved.size(); ++i) {
        EXPECT_TRUE(moved[i] == moved[0] + "-wal" || moved[i] == moved[0] + "-shm") << moved[i];
    }
    const fs::path movedPath = dir_.path() / moved[0];
    EXPECT_EQ(ReadBytes(movedPath), original);
    fs::path movedWal = movedPath;
    movedWal += "-wal";
    // A log belongs to its database file and has to move with it; left behind, it would lie next
    // to the new save.db.
    if (hadWal) {
        EXPECT_EQ(ReadBytes(movedWal), originalWal);
    } else if (fs::exists(movedWal)) {
        EXPECT_EQ(fs::file_size(movedWal), 0u) << "a log SQLite created on open holds nothing";
    }

    ASSERT_EQ(log.errors().size(), 1u);
    const std::string error = log.errors()[0];
    EXPECT_NE(error.find(file().string()), std::string::npos) << error;
    EXPECT_NE(error.find(movedPath.string()), std::string::npos) << error;
    EXPECT_EQ(log.lines().size(), 1u) << "one line for the whole event";

    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("key1"));
    // The replacement has to be a working file store, not a memory fallback, so this value must
    // survive the reopen below.
    store->SetString("after", "recovery");
    EXPECT_TRUE(store->Save());
    store.reset();

    LogCapture reopenLog;
    store = Open();
    EXPECT_EQ(store->GetString("after"), "recovery");
    EXPECT_TRUE(reopenLog.lines().empty());
    EXPECT_EQ(FilesStartingWith("save.db.corrupt-").size(), moved.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyValueStoreBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& p) { return std::string(p.param.name); });

// The timestamp counts whole seconds, so two moves in quick succession can ask for the same name.
// Neither may overwrite the other.
TEST_F(KeyValueStoreFileTest, TwoBadFilesInARowAreBothKept) {
    WriteBytes(file(), std::string(4096, 'x'));
    {
        LogCapture log;
        // The returned store is dropped at once, which closes the new file before the next bad
        // content is written over it.
        Open();
    }
    WriteBytes(file(), std::string(4096, 'y'));
    {
        LogCapture log;
        Open();
    }
    std::vector<std::string> moved = FilesStartingWith("save.db.corrupt-");
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(dir_.path() / moved[0]),
                                         ReadBytes(dir_.path() / moved[1])};
    // Compared in sorted order, so the test does not depend on which of the two names sorts first.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[0], std::string(4096, 'x'));
    EXPECT_EQ(contents[1], std::string(4096, 'y'));
}

TEST_F(KeyValueStoreFileTest, FolderThatCannotBeCreatedFallsBackToMemory) {
    WriteBytes(dir_.path() / "plain-file", "x");
    // A regular file stands where a folder is needed, so creation fails whatever permissions the
    // user has.
    fs::path impossible = dir_.path() / "plain-file" / "sub" / "save.db";
    LogCapture log;
    auto store = KeyValueStore::OpenFile(impossible);
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find(impossible.string()), std::string::npos) << log.errors()[0];
    store->SetInt("x", 1);
    EXPECT_EQ(store->GetInt("x"), 1);
    // The fallback accepts saves without logging again: the error count stays at the one from
    // opening.
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(KeyValueStoreFileTest, FileLockedByAnotherProgramIsNotMovedAside) {
    {
        auto store = Open();
        store->SetInt("kept", 1);
        ASSERT_TRUE(store->Save());
    }
    RawDb other(file());
    // In WAL mode BEGIN EXCLUSIVE alone would still admit readers. The exclusive locking mode
    // keeps other connections out altogether.
    other.Exec("PRAGMA locking_mode=EXCLUSIVE");
    other.Exec("BEGIN EXCLUSIVE");
    other.Exec("UPDATE kv SET int_value = 2");

    LogCapture log;
    auto store = Open();
    ASSERT_NE(store, nullptr);
    // The store is usable but empty, since the row could not be read.
    EXPECT_FALSE(store->HasKey("kept"));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("locked"), std::string::npos) << log.errors()[0];
    // A locked file is not damaged, and moving it would pull the data away from the program that
    // is using it.
    EXPECT_TRUE(FilesStartingWith("save.db.corrupt").empty());
    other.Exec("ROLLBACK");
}

// With an engine running, the report goes to that engine's log.
class KeyValueStoreWithEngineTest : public testsupport::EngineTest {
protected:
    TempDir dir_;
};

TEST_F(KeyValueStoreWithEngineTest, BadFileIsReportedInTheEngineLog) {
    const fs::path path = dir_.path() / "save.db";
    // Seven bytes are fewer than the header of an SQLite database needs.
    WriteBytes(path, "garbage");
    auto store = KeyValueStore::OpenFile(path);
    ASSERT_EQ(log().errors().size(), 1u);
    EXPECT_NE(log().errors()[0].find(path.string() + ".corrupt-"), std::string::npos) << log().errors()[0];
    store->SetInt("x", 1);
    EXPECT_TRUE(store->Save());
}

// ---- Default location ----

class KeyValueStoreDefaultPathTest : public ::testing::Test {
protected:
    // Environment variables belong to the whole process, so without saving and restoring them the
    // made-up home would leak into later tests.
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* v = std::getenv(name);
            // Copies the text, because a later setenv may invalidate the pointer from getenv. An
            // unset variable is kept apart from one set to "".
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) Set(name, value);
    }
    static void Set(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(KeyValueStoreDefaultPathTest, FollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    // An absolute XDG_DATA_HOME is used as it is; unset, empty and relative values all lead to the
    // path under HOME.
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/skystrike/save.db"},
        {std::nullopt, "/home/pilot/.local/share/skystrike/save.db"},
        {"", "/home/pilot/.local/share/skystrike/save.db"},
        {"relative/dir", "/home/pilot/.local/share/skystrike/save.db"},
    };
    Set("HOME", "/home/pilot");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("<unset>"));
        Set("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(KeyValueStore::DefaultPath(), fs::path(c.expected));
    }
}

}  // namespace
