/* Loaded with LD_PRELOAD into the game: wraps SQLite's default VFS and counts every xWrite, xSync
 * and xTruncate on the store's database, its write-ahead log and its rollback journal. It can
 * SIGKILL the process at the N-th such call, copy the store's files aside before every call, and
 * report the count when the process exits.
 *
 *   SKYSTRIKE_KILL_AT=N        kill at the N-th call (1 is the first)
 *   SKYSTRIKE_KILL_WHEN=before the call never reaches the file (default); "after": it has returned
 *   SKYSTRIKE_KILL_COUNT=FILE  write "calls writes syncs truncates" there at exit
 *   SKYSTRIKE_KILL_TRACE=FILE  one line per call: "N write|sync|truncate db|wal|journal"
 *   SKYSTRIKE_KILL_SNAPSHOTS=DIR  before call N, copy the database and its log to DIR/N/ (and
 *                              after the last one, at exit, to DIR/end/)
 *
 * The game links the system's libsqlite3 dynamically, so the shim reaches the same VFS list. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

/* SQLite allocates szOsFile bytes per handle and passes them around as sqlite3_file*, so base has
   to stay the first member for the casts in REAL and KIND to hold. The real VFS's handle lies in
   the same block, directly after this struct. */
typedef struct KillFile {
    sqlite3_file base;
    sqlite3_file* real;
    int kind; /* 0 not counted, 1 db, 2 wal, 3 journal */
} KillFile;

static sqlite3_vfs* g_real;
static sqlite3_vfs g_vfs;
static sqlite3_io_methods g_methods;
static long g_calls, g_writes, g_syncs, g_truncates;
/* Stays 0 when no kill is asked for; Point compares it only after g_calls has reached at least 1,
   so 0 never matches. */
static long g_killAt;
static int g_killAfter;
static const char* g_countPath;
static const char* g_snapshotDir;
static FILE* g_trace;
static char g_dbPath[4096];

static const char* KindName(int kind) { return kind == 1 ? "db" : kind == 2 ? "wal" : "journal"; }

/* Reports no failure. A source that does not exist, such as an absent journal, returns before the
   target is opened, so no empty file appears in its place. */
static void CopyFile(const char* from, const char* to) {
    int in = open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0) return;
    int out = open(to, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out >= 0) {
        char buf[65536];
        ssize_t n;
        while ((n = read(in, buf, sizeof buf)) > 0) {
            if (write(out, buf, (size_t)n) != n) break;
        }
        close(out);
    }
    close(in);
}

/* Only the last folder level is created, so g_snapshotDir itself has to exist. The result of mkdir
   is ignored, which lets a rerun reuse a folder. */
static void Snapshot(const char* name) {
    if (!g_snapshotDir || !g_dbPath[0]) return;
    char dir[4096 + 64];
    snprintf(dir, sizeof dir, "%s/%s", g_snapshotDir, name);
    mkdir(dir, 0755);
    static const char* const suffixes[] = {"", "-wal", "-journal"};
    /* Fixed names, whatever the store is called: SQLite finds a log or journal by adding its
       suffix to the database's name, so the three must keep matching for a snapshot to open as one
       store. */
    static const char* const targets[] = {"store.db", "store.db-wal", "store.db-journal"};
    for (int i = 0; i < 3; ++i) {
        char from[4096 + 16];
        char to[4096 + 96];
        snprintf(from, sizeof from, "%s%s", g_dbPath, suffixes[i]);
        snprintf(to, sizeof to, "%s/%s", dir, targets[i]);
        CopyFile(from, to);
    }
}

/* Called before and after each counted file operation. */
static void Point(int kind, const char* op, int after) {
    /* Only the before side counts, so both sides of one operation see the same g_calls and N means
       the same operation in either kill mode. */
    if (!after) {
        ++g_calls;
        if (g_trace) {
            fprintf(g_trace, "%ld %s %s\n", g_calls, op, KindName(kind));
            /* SIGKILL discards whatever stdio still buffers, so the line for the fatal call has to
               be flushed before the kill below. */
            fflush(g_trace);
        }
        if (g_snapshotDir) {
            char name[32];
            snprintf(name, sizeof name, "%ld", g_calls);
            /* Taken before the operation, so folder N holds the state after the first N-1 counted
               calls; folder 1 is the store before its first counted change. */
            Snapshot(name);
        }
    }
    /* With N = 3, the before mode dies here while the third operation is still pending. In the
       after mode the first pass does not match, the operation runs, and the second pass kills.
       SIGKILL cannot be caught, so KillVfsFini does not run. */
    if (g_killAt == g_calls && g_killAfter == after) kill(getpid(), SIGKILL);
}

#define REAL(f) (((KillFile*)(f))->real)
#define KIND(f) (((KillFile*)(f))->kind)

static int KClose(sqlite3_file* f) {
    int rc = REAL(f)->pMethods ? REAL(f)->pMethods->xClose(REAL(f)) : SQLITE_OK;
    return rc;
}
static int KRead(sqlite3_file* f, void* p, int n, sqlite3_int64 off) { return REAL(f)->pMethods->xRead(REAL(f), p, n, off); }
static int KWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
    if (!KIND(f)) return REAL(f)->pMethods->xWrite(REAL(f), p, n, off);
    ++g_writes;
    Point(KIND(f), "write", 0);
    int rc = REAL(f)->pMethods->xWrite(REAL(f), p, n, off);
    Point(KIND(f), "write", 1);
    return rc;
}
static int KTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (!KIND(f)) return REAL(f)->pMethods->xTruncate(REAL(f), size);
    ++g_truncates;
    Point(KIND(f), "truncate", 0);
    int rc = REAL(f)->pMethods->xTruncate(REAL(f), size);
    Point(KIND(f), "truncate", 1);
    return rc;
}
static int KSync(sqlite3_file* f, int flags) {
    if (!KIND(f)) return REAL(f)->pMethods->xSync(REAL(f), flags);
    ++g_syncs;
    Point(KIND(f), "sync", 0);
    int rc = REAL(f)->pMethods->xSync(REAL(f), flags);
    Point(KIND(f), "sync", 1);
    return rc;
}
static int KFileSize(sqlite3_file* f, sqlite3_int64* size) { return REAL(f)->pMethods->xFileSize(REAL(f), size); }
static int KLock(sqlite3_file* f, int l) { return REAL(f)->pMethods->xLock(REAL(f), l); }
static int KUnlock(sqlite3_file* f, int l) { return REAL(f)->pMethods->xUnlock(REAL(f), l); }
static int KCheckReservedLock(sqlite3_file* f, int* out) { return REAL(f)->pMethods->xCheckReservedLock(REAL(f), out); }
static int KFileControl(sqlite3_file* f, int op, void* arg) { return REAL(f)->pMethods->xFileControl(REAL(f), op, arg); }
static int KSectorSize(sqlite3_file* f) { return REAL(f)->pMethods->xSectorSize(REAL(f)); }
static int KDeviceCharacteristics(sqlite3_file* f) { return REAL(f)->pMethods->xDeviceCharacteristics(REAL(f)); }
/* The shared-memory methods belong to version 2, xFetch and xUnfetch to version 3. KOpen
   advertises no higher version than the real file has, so SQLite does not call a forwarder whose
   target is absent. */
static int KShmMap(sqlite3_file* f, int pg, int sz, int extend, void volatile** pp) {
    return REAL(f)->pMethods->xShmMap(REAL(f), pg, sz, extend, pp);
}
static int KShmLock(sqlite3_file* f, int offset, int n, int flags) { return REAL(f)->pMethods->xShmLock(REAL(f), offset, n, flags); }
static void KShmBarrier(sqlite3_file* f) { REAL(f)->pMethods->xShmBarrier(REAL(f)); }
static int KShmUnmap(sqlite3_file* f, int del) { return REAL(f)->pMethods->xShmUnmap(REAL(f), del); }
static int KFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** pp) { return REAL(f)->pMethods->xFetch(REAL(f), off, n, pp); }
static int KUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) { return REAL(f)->pMethods->xUnfetch(REAL(f), off, p); }

static int KOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    (void)vfs;
    KillFile* k = (KillFile*)file;
    /* KillVfsInit enlarged szOsFile to leave this room. Where pointers take 8 bytes the struct is
       24 bytes long, so the real handle starts at offset 24. */
    k->real = (sqlite3_file*)(k + 1);
    k->kind = (flags & SQLITE_OPEN_MAIN_DB) ? 1 : (flags & SQLITE_OPEN_WAL) ? 2 : (flags & SQLITE_OPEN_MAIN_JOURNAL) ? 3 : 0;
    /* The bound leaves room for the terminating zero: 4095 characters fit, 4096 do not, and then
       the previous path is kept. */
    if (k->kind == 1 && name && strlen(name) < sizeof g_dbPath) strcpy(g_dbPath, name);
    int rc = g_real->xOpen(g_real, name, k->real, flags, outFlags);
    /* Tests pMethods and not rc, because SQLite calls xClose even after a failed open if pMethods
       is set; the wrapper has to mirror the real handle either way. */
    if (k->real->pMethods) {
        /* Offer no more than the real file does: SQLite checks iVersion before the later methods. */
        static sqlite3_io_methods byVersion[4];
        int v = k->real->pMethods->iVersion;
        if (v < 1) v = 1;
        if (v > 3) v = 3;
        /* The tables are static because open handles keep pointing to them after the return. A
           later open with the same version rewrites its slot with the same values. */
        byVersion[v] = g_methods;
        byVersion[v].iVersion = v;
        k->base.pMethods = &byVersion[v];
    } else {
        k->base.pMethods = NULL;
    }
    return rc;
}

/* Each forwarder hands on g_real in place of its own argument, so the real VFS sees its own
   object. Deletes are not counted and never trigger a kill. */
static int KDelete(sqlite3_vfs* v, const char* n, int s) { (void)v; return g_real->xDelete(g_real, n, s); }
static int KAccess(sqlite3_vfs* v, const char* n, int f, int* o) { (void)v; return g_real->xAccess(g_real, n, f, o); }
static int KFullPathname(sqlite3_vfs* v, const char* n, int sz, char* out) { (void)v; return g_real->xFullPathname(g_real, n, sz, out); }
static void* KDlOpen(sqlite3_vfs* v, const char* n) { (void)v; return g_real->xDlOpen(g_real, n); }
static void KDlError(sqlite3_vfs* v, int n, char* m) { (void)v; g_real->xDlError(g_real, n, m); }
static void (*KDlSym(sqlite3_vfs* v, void* h, const char* s))(void) { (void)v; return g_real->xDlSym(g_real, h, s); }
static void KDlClose(sqlite3_vfs* v, void* h) { (void)v; g_real->xDlClose(g_real, h); }
static int KRandomness(sqlite3_vfs* v, int n, char* out) { (void)v; return g_real->xRandomness(g_real, n, out); }
static int KSleep(sqlite3_vfs* v, int us) { (void)v; return g_real->xSleep(g_real, us); }
static int KCurrentTime(sqlite3_vfs* v, double* t) { (void)v; return g_real->xCurrentTime(g_real, t); }
static int KGetLastError(sqlite3_vfs* v, int n, char* m) { (void)v; return g_real->xGetLastError ? g_real->xGetLastError(g_real, n, m) : 0; }
static int KCurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* t) { (void)v; return g_real->xCurrentTimeInt64(g_real, t); }
static int KSetSystemCall(sqlite3_vfs* v, const char* n, sqlite3_syscall_ptr p) { (void)v; return g_real->xSetSystemCall(g_real, n, p); }
static sqlite3_syscall_ptr KGetSystemCall(sqlite3_vfs* v, const char* n) { (void)v; return g_real->xGetSystemCall(g_real, n); }
static const char* KNextSystemCall(sqlite3_vfs* v, const char* n) { (void)v; return g_real->xNextSystemCall(g_real, n); }

__attribute__((constructor)) static void KillVfsInit(void) {
    const char* at = getenv("SKYSTRIKE_KILL_AT");
    const char* when = getenv("SKYSTRIKE_KILL_WHEN");
    const char* trace = getenv("SKYSTRIKE_KILL_TRACE");
    g_killAt = at ? atol(at) : 0;
    g_killAfter = when && strcmp(when, "after") == 0;
    g_countPath = getenv("SKYSTRIKE_KILL_COUNT");
    g_snapshotDir = getenv("SKYSTRIKE_KILL_SNAPSHOTS");
    if (trace) g_trace = fopen(trace, "we");
    /* Has to be looked up before the registration below: afterwards the default is g_vfs itself,
       and the forwarders would call themselves without end. */
    g_real = sqlite3_vfs_find(NULL);
    if (!g_real) {
        fprintf(stderr, "kill_vfs: SQLite has no default VFS\n");
        return;
    }
    g_vfs = *g_real;
    g_vfs.zName = "skystrike-kill";
    g_vfs.pNext = NULL;
    g_vfs.szOsFile = (int)sizeof(KillFile) + g_real->szOsFile;
    g_vfs.xOpen = KOpen;
    g_vfs.xDelete = KDelete;
    g_vfs.xAccess = KAccess;
    g_vfs.xFullPathname = KFullPathname;
    g_vfs.xDlOpen = KDlOpen;
    g_vfs.xDlError = KDlError;
    g_vfs.xDlSym = KDlSym;
    g_vfs.xDlClose = KDlClose;
    g_vfs.xRandomness = KRandomness;
    g_vfs.xSleep = KSleep;
    g_vfs.xCurrentTime = KCurrentTime;
    g_vfs.xGetLastError = KGetLastError;
    if (g_real->iVersion >= 2) g_vfs.xCurrentTimeInt64 = KCurrentTimeInt64;
    if (g_real->iVersion >= 3) {
        g_vfs.xSetSystemCall = KSetSystemCall;
        g_vfs.xGetSystemCall = KGetSystemCall;
        g_vfs.xNextSystemCall = KNextSystemCall;
    }
    /* Filled by position, so the order has to follow sqlite3_io_methods exactly; the leading 3 is
       iVersion, which KOpen lowers per file where needed. */
    g_methods = (sqlite3_io_methods){3,        KClose,      KRead,       KWrite,   KTruncate,       KSync,
                                     KFileSize, KLock,       KUnlock,     KCheckReservedLock, KFileControl,
                                     KSectorSize, KDeviceCharacteristics, KShmMap, KShmLock, KShmBarrier,
                                     KShmUnmap, KFetch,      KUnfetch};
    /* The 1 makes it the default, so opens that name no VFS go through it. SQLite keeps the
       pointer, which is why g_vfs is static. */
    int rc = sqlite3_vfs_register(&g_vfs, 1);
    if (rc != SQLITE_OK) fprintf(stderr, "kill_vfs: cannot register the VFS (%d)\n", rc);
}

/* Runs on a normal exit, not after SIGKILL or _exit, so a killed run writes neither the end folder
   nor the count file. */
__attribute__((destructor)) static void KillVfsFini(void) {
    Snapshot("end");
    if (g_countPath) {
        FILE* f = fopen(g_countPath, "we");
        if (f) {
            fprintf(f, "%ld %ld %ld %ld\n", g_calls, g_writes, g_syncs, g_truncates);
            fclose(f);
        }
    }
    if (g_trace) fclose(g_trace);
}
