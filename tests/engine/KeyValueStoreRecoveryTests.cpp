// Reading a store without touching it, logs left behind by a move cut short, and files that
// can only be read.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/KeyValueStore.h"
#include "support/EngineTest.h"
#include "support/StoreFiles.h"

namespace {

using namespace storefiles;
using testsupport::LogCapture;

fs::path WithSuffix(fs::path path, const char* suffix) {
    path += suffix;
    return path;
}

// Leaves at `path` what a game killed right after its last save leaves: the file, and the newest
// commits only in its -wal (with the -shm index). Holds "newest" = "in the log" and "older" = 1.
void MakeStoreWithCommitsInItsLog(const fs::path& path) {
    TempDir scratch;
    const fs::path live = scratch.path() / "live.db";
    auto store = KeyValueStore::OpenFile(live);
    store->SetInt("older", 1);
    ASSERT_TRUE(store->Save());
    store->SetString("newest", "in the log");
    ASSERT_TRUE(store->Save());
    // Copied while the store is open: nothing has been folded into the file yet.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        ASSERT_TRUE(fs::exists(WithSuffix(live, suffix))) << suffix;
        fs::copy_file(WithSuffix(live, suffix), WithSuffix(path, suffix),
                      fs::copy_options::overwrite_existing);
    }
    ASSERT_GT(fs::file_size(WithSuffix(path, "-wal")), 0u);
}

class StoreFolderTest : public ::testing::Test {
protected:
    fs::path file() const { return dir_.path() / "save.db"; }
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& [name, bytes] : Snapshot(dir_.path())) {
            if (name.rfind(prefix, 0) == 0) out.push_back(name);
        }
        return out;
    }

    TempDir dir_;
};

// ---- Inspection: read what is there, change nothing ----

struct InspectCase {
    const char* name;
    std::function<void(const fs::path& path)> make;
    // A store: the values it must show. None: not a store, with an error naming the file.
    std::optional<std::string> newest;
};

const InspectCase kInspectCases[] = {
    {"SavedAndClosed",
     [](const fs::path& path) {
         auto store = KeyValueStore::OpenFile(path);
         store->SetInt("older", 1);
         store->SetString("newest", "in the log");
         ASSERT_TRUE(store->Save());
     },
     "in the log"},
    {"LeftByAKilledGame", MakeStoreWithCommitsInItsLog, "in the log"},
    {"Missing", [](const fs::path&) {}, std::nullopt},
    {"EmptyFile", [](const fs::path& path) { WriteBytes(path, ""); }, std::nullopt},
    {"Folder", [](const fs::path& path) { fs::create_directory(path); }, std::nullopt},
    {"LogWithoutItsIndex",
     [](const fs::path& path) {
         MakeStoreWithCommitsInItsLog(path);
         fs::remove(WithSuffix(path, "-shm"));
     },
     std::nullopt},
};

void PrintTo(const InspectCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreInspectTest : public StoreFolderTest, public ::testing::WithParamInterface<InspectCase> {};

TEST_P(StoreInspectTest, ReadsWithoutCreatingMovingOrChangingAnyFile) {
    GetParam().make(file());
    const auto before = Snapshot(dir_.path());
    LogCapture log;
    std::string error;
    auto store = KeyValueStore::OpenReadOnly(file(), error);
    if (GetParam().newest) {
        ASSERT_NE(store, nullptr) << error;
        EXPECT_EQ(store->GetString("newest"), *GetParam().newest);
        EXPECT_EQ(store->GetInt("older"), 1);
        EXPECT_TRUE(error.empty());
    } else {
        EXPECT_EQ(store, nullptr);
        EXPECT_NE(error.find(file().string()), std::string::npos) << error;
    }
    store.reset();
    EXPECT_EQ(Snapshot(dir_.path()), before);
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreInspectTest, ::testing::ValuesIn(kInspectCases),
                         [](const auto& p) { return std::string(p.param.name); });

class StoreInspectBadFileTest : public StoreFolderTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(StoreInspectBadFileTest, IsRefusedAndLeftAsItWas) {
    GetParam().make(file());
    const auto before = Snapshot(dir_.path());
    std::string error;
    EXPECT_EQ(KeyValueStore::OpenReadOnly(file(), error), nullptr);
    EXPECT_NE(error.find("is not a readable store"), std::string::npos) << error;
    EXPECT_EQ(Snapshot(dir_.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreInspectBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(StoreFolderTest, InspectionBesideARunningGameSeesItsSavesAndDoesNotBlockThem) {
    auto game = KeyValueStore::OpenFile(file());
    game->SetInt("older", 1);
    ASSERT_TRUE(game->Save());
    std::string error;
    auto look = KeyValueStore::OpenReadOnly(file(), error);
    ASSERT_NE(look, nullptr) << error;
    EXPECT_EQ(look->GetInt("older"), 1);
    game->SetInt("older", 2);
    EXPECT_TRUE(game->Save());
    look.reset();
    game.reset();
    EXPECT_EQ(KeyValueStore::OpenFile(file())->GetInt("older"), 2);
}

// ---- A move aside cut short ----

constexpr const char* kEarlierCopy = "save.db.corrupt-20260101T000000Z";

struct CutShortCase {
    const char* name;
    // Arranges the folder from a store whose newest commits are in save.db-wal.
    std::function<void(const fs::path& folder)> arrange;
    // Where the log must end up.
    std::string logGoesTo;
};

const CutShortCase kCutShort[] = {
    // An older build moved the file first: killed before the log followed.
    {"FileMovedLogLeftBehind",
     [](const fs::path& folder) { fs::rename(folder / "save.db", folder / kEarlierCopy); },
     std::string(kEarlierCopy) + "-wal"},
    {"FileEmptiedLogLeftBehind", [](const fs::path& folder) { WriteBytes(folder / "save.db", ""); },
     "<a copy of its own>"},
    // The newest copy has a log already, so this one is not its own.
    {"FileGoneAndTheCopyHasItsLog",
     [](const fs::path& folder) {
         fs::rename(folder / "save.db", folder / kEarlierCopy);
         WriteBytes(folder / (std::string(kEarlierCopy) + "-wal"), "a log of its own");
     },
     "<a copy of its own>"},
};

void PrintTo(const CutShortCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreCutShortMoveTest : public StoreFolderTest, public ::testing::WithParamInterface<CutShortCase> {};

TEST_P(StoreCutShortMoveTest, TheLeftLogIsKeptNeverDeleted) {
    MakeStoreWithCommitsInItsLog(file());
    const std::string log = ReadBytes(WithSuffix(file(), "-wal"));
    GetParam().arrange(dir_.path());

    LogCapture capture;
    auto store = KeyValueStore::OpenFile(file());
    EXPECT_FALSE(store->HasKey("newest")) << "a new, empty store";
    store->SetInt("after", 1);
    EXPECT_TRUE(store->Save());
    store.reset();

    std::string keptAt;
    for (const std::string& name : FilesStartingWith("save.db.corrupt-")) {
        if (name.size() > 4 && name.compare(name.size() - 4, 4, "-wal") == 0 &&
            ReadBytes(dir_.path() / name) == log) {
            keptAt = name;
        }
    }
    ASSERT_FALSE(keptAt.empty()) << "the log with the newest commits is gone";
    if (GetParam().logGoesTo.front() == '<') {
        EXPECT_TRUE(std::regex_match(keptAt, std::regex(R"(save\.db\.corrupt-\d{8}T\d{6}Z(-\d+)?-wal)")))
            << keptAt;
        EXPECT_NE(keptAt, std::string(kEarlierCopy) + "-wal");
    } else {
        EXPECT_EQ(keptAt, GetParam().logGoesTo);
        // Back beside its file, the copy shows the newest commits again.
        RawDb copy(dir_.path() / kEarlierCopy);
        EXPECT_EQ(copy.Query("SELECT text_value FROM kv WHERE key = 'newest'"), "in the log");
    }
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_NE(capture.errors()[0].find(WithSuffix(file(), "-wal").string()), std::string::npos)
        << capture.errors()[0];
    EXPECT_NE(capture.errors()[0].find(keptAt), std::string::npos) << capture.errors()[0];
    EXPECT_EQ(KeyValueStore::OpenFile(file())->GetInt("after"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreCutShortMoveTest, ::testing::ValuesIn(kCutShort),
                         [](const auto& p) { return std::string(p.param.name); });

// Moving the log first leaves, when cut short, a bad file whose log is already aside: the next
// open moves the file too and both keep their bytes.
TEST_F(StoreFolderTest, AMoveCutShortAfterTheLogLosesNothing) {
    WriteBytes(file(), std::string(4096, 'x'));
    WriteBytes(dir_.path() / (std::string(kEarlierCopy) + "-wal"), "the bad file's log");
    LogCapture log;
    KeyValueStore::OpenFile(file());
    EXPECT_EQ(ReadBytes(dir_.path() / (std::string(kEarlierCopy) + "-wal")), "the bad file's log");
    bool fileKept = false;
    for (const std::string& name : FilesStartingWith("save.db.corrupt-")) {
        fileKept = fileKept || ReadBytes(dir_.path() / name) == std::string(4096, 'x');
    }
    EXPECT_TRUE(fileKept);
}

// ---- A file without write permission ----

struct ReadOnlyCase {
    const char* name;
    std::function<void(const fs::path& path)> make;  // holds "kept" = 7
};

const ReadOnlyCase kReadOnlyFiles[] = {
    {"WriteAheadLogStore",
     [](const fs::path& path) {
         auto store = KeyValueStore::OpenFile(path);
         store->SetInt("kept", 7);
         ASSERT_TRUE(store->Save());
     }},
    // Made by hand or by another tool: the journal cannot be switched on a file that cannot be written.
    {"RollbackJournalStore",
     [](const fs::path& path) {
         RawDb raw(path);
         raw.Exec(
             "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, text_value TEXT, "
             "int_value INTEGER)");
         raw.Exec("INSERT INTO kv VALUES ('kept', 1, NULL, 7)");
     }},
};

// Opens the file as a user who may not write it (root writes anyway) and reports what it saw.
std::string OpenWithoutWritePermission(const fs::path& path) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    pid_t child = fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        close(fds[0]);
        std::string report;
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            report = "cannot drop root";
        } else {
            LogCapture log;
            auto store = KeyValueStore::OpenFile(path);
            report = "kept=" + std::to_string(store->GetInt("kept", -1)) +
                     " errors=" + std::to_string(log.errors().size()) +
                     " warnings=" + std::to_string(log.warnings().size());
            for (const std::string& w : log.warnings()) report += "\n" + w;
            store->SetInt("kept", 8);
            report += store->Save() ? "\nsaved" : "\nnot saved";
        }
        ssize_t ignored = write(fds[1], report.data(), report.size());
        (void)ignored;
        _exit(0);
    }
    close(fds[1]);
    std::string report;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return report;
}

void PrintTo(const ReadOnlyCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreReadOnlyFileTest : public StoreFolderTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(StoreReadOnlyFileTest, IsReadWithOneWarningThatProgressWillNotBeKept) {
    GetParam().make(file());
    fs::permissions(dir_.path(), fs::perms::all);  // the folder stays writable, for anyone
    fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string bytes = ReadBytes(file());

    const std::string report = OpenWithoutWritePermission(file());
    if (report == "cannot drop root") GTEST_SKIP() << "running as root without a user to switch to";
    const std::string expectedStart = "kept=7 errors=0 warnings=1\nKeyValueStore: \"" + file().string() +
                                      "\" can only be read (no write permission); progress will not be kept";
    EXPECT_EQ(report.substr(0, expectedStart.size()), expectedStart) << report;
    EXPECT_EQ(report.substr(report.rfind('\n') + 1), "not saved") << report;
    EXPECT_EQ(ReadBytes(file()), bytes);
    EXPECT_TRUE(FilesStartingWith("save.db.corrupt").empty()) << "a readable file is not moved aside";
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreReadOnlyFileTest, ::testing::ValuesIn(kReadOnlyFiles),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
