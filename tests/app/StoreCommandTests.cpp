/*
 * Runs the store command inside the test process, from argument parsing to exit code, with both
 * output streams captured. The reading verbs are driven by a table that prepares a path, runs one
 * command and compares the directory before and after. The editing verbs are judged by what a
 * later command reads back from the file, or by the failure they report. Exit code 1 stands for a
 * command that could not be carried out, 2 for arguments that are refused.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Run.h"
#include "engine/storage/KeyValueStore.h"
#include "support/EngineTest.h"
#include "support/StoreFiles.h"

namespace {

using namespace storefiles;

struct Outcome {
    int exitCode = 0;
    std::string out;
    std::string err;
};

// Wraps the verb's arguments, so {"get", "Lives"} is parsed as store get Lives --store <path>.
// Parsing is expected to succeed even for an unknown verb or a missing value: those are refused
// later, by RunStoreCommand, with exit code 2.
Outcome RunStore(const fs::path& store, std::vector<std::string> args) {
    args.insert(args.begin(), "store");
    args.push_back("--store");
    args.push_back(store.string());
    app::ParseResult parsed = app::ParseOptions(args);
    EXPECT_EQ(parsed.error, "");
    // GoogleTest allows one capture per stream at a time, so both must be ended below before the
    // next call starts them again.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Outcome o;
    o.exitCode = app::RunStoreCommand(parsed.options);
    o.out = testing::internal::GetCapturedStdout();
    o.err = testing::internal::GetCapturedStderr();
    return o;
}

// SaveData is written before Lives, yet the dump expected in the table lists Lives first: the
// output does not follow the order of writing.
void MakeStore(const fs::path& path) {
    auto store = KeyValueStore::OpenFile(path);
    store->SetString("SaveData", "{}");
    store->SetInt("Lives", 4);
    ASSERT_TRUE(store->Save());
}

// `get` and `dump` only look: whatever is at the path is left exactly as it was.
struct LookCase {
    const char* name;
    std::function<void(const fs::path& path)> make;
    std::vector<std::string> args;
    int exitCode;
    std::string out;          // stdout, exactly
    std::string errContains;  // in stderr
};

const LookCase kLooks[] = {
    {"DumpListsEveryEntry", MakeStore, {"dump"}, 0, "Lives\t(int)\t4\nSaveData\t(string)\t{}\n", ""},
    {"GetString", MakeStore, {"get", "SaveData"}, 0, "{}\n", ""},
    {"GetInt", MakeStore, {"get", "Lives"}, 0, "4\n", ""},
    {"GetMissingKey", MakeStore, {"get", "Nope"}, 1, "", "no key 'Nope'"},
    {"DumpOfAFileThatIsNotAStore",
     [](const fs::path& p) { WriteBytes(p, "my notes, not a store"); },
     {"dump"},
     1,
     "",
     "is not a readable store"},
    {"GetOfAFileThatIsNotAStore",
     [](const fs::path& p) { WriteBytes(p, "my notes, not a store"); },
     {"get", "SaveData"},
     1,
     "",
     "is not a readable store"},
    {"GetOfAnotherProgramsDatabase",
     [](const fs::path& p) {
         // A genuine database without the kv table: it opens as SQLite, so the failure comes from
         // the query and not from the file format.
         RawDb raw(p);
         raw.Exec("CREATE TABLE contacts (name TEXT)");
     },
     {"get", "SaveData"},
     1,
     "",
     "no such table: kv"},
    {"DumpOfAMissingFile", [](const fs::path&) {}, {"dump"}, 1, "", "no store at"},
};

// GoogleTest finds this by argument type, so it must stay in the namespace of LookCase; without it
// a failing case is printed as raw bytes.
void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreCommandLookTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(StoreCommandLookTest, NeverMovesCreatesOrChangesAFile) {
    const LookCase& c = GetParam();
    TempDir dir;
    const fs::path path = dir.path() / "save.db";
    c.make(path);
    // The whole directory is compared, not just save.db, so that a file created beside it or a
    // renamed original shows up too.
    const auto before = Snapshot(dir.path());
    testsupport::LogCapture log;
    Outcome o = RunStore(path, c.args);
    EXPECT_EQ(o.exitCode, c.exitCode);
    EXPECT_EQ(o.out, c.out);
    EXPECT_NE(o.err.find(c.errContains), std::string::npos) << o.err;
    // A missing key is the one failure here that is not about the file, so only that message may
    // leave the path out.
    if (c.exitCode != 0 && c.errContains != "no key 'Nope'") {
        EXPECT_NE(o.err.find(path.string()), std::string::npos) << "names the file: " << o.err;
    }
    EXPECT_EQ(Snapshot(dir.path()), before);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreCommandLookTest, ::testing::ValuesIn(kLooks),
                         [](const auto& p) { return std::string(p.param.name); });

// The path starts out empty, so the first set also has to create the store. Each command opens the
// file anew, which makes the final dump proof that the edits were saved.
TEST(StoreCommandEditTest, ChangesReachTheFile) {
    TempDir dir;
    const fs::path path = dir.path() / "save.db";
    EXPECT_EQ(RunStore(path, {"set", "SaveData", "{\"progress\":{}}"}).exitCode, 0);
    EXPECT_EQ(RunStore(path, {"set-int", "Lives", "-3"}).exitCode, 0);
    // 4294967296 is 2^32, too large for a 32-bit int. It is refused instead of being cut down to
    // 0, and the dump still shows -3.
    EXPECT_EQ(RunStore(path, {"set-int", "Lives", "4294967296"}).exitCode, 2);
    // Deleting a key that is not there succeeds, unlike get, which exits with 1 for it.
    EXPECT_EQ(RunStore(path, {"delete", "Nope"}).exitCode, 0);
    Outcome dump = RunStore(path, {"dump"});
    EXPECT_EQ(dump.out, "Lives\t(int)\t-3\nSaveData\t(string)\t{\"progress\":{}}\n");
}

// An edit that only reached memory (the file could not be used) is a failure, not a success.
TEST(StoreCommandEditTest, AnEditThatCannotReachTheFileFails) {
    TempDir dir;
    WriteBytes(dir.path() / "plain-file", "x");
    // A path below a regular file cannot be created, whatever the user's permissions.
    const fs::path impossible = dir.path() / "plain-file" / "save.db";
    testsupport::LogCapture log;
    Outcome o = RunStore(impossible, {"set", "SaveData", "{}"});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.err.find("nothing was changed"), std::string::npos) << o.err;
    EXPECT_EQ(log.errors().size(), 1u);
}

// The file is not a store, so an attempt to open and replace it before the arguments are checked
// would change the snapshot.
TEST(StoreCommandEditTest, AnUnknownVerbOrMissingArgumentTouchesNoFile) {
    TempDir dir;
    const fs::path path = dir.path() / "save.db";
    WriteBytes(path, "my notes, not a store");
    const auto before = Snapshot(dir.path());
    EXPECT_EQ(RunStore(path, {"frobnicate"}).exitCode, 2);
    EXPECT_EQ(RunStore(path, {"set", "OnlyAKey"}).exitCode, 2);
    EXPECT_EQ(Snapshot(dir.path()), before);
}

}  // namespace
