#!/usr/bin/env python3
"""Kills the real game at every write and sync of its save store, and at random moments, and
checks what it leaves behind.

For each scenario (a store set up, then a headless run that saves: first launch, a won level, a
purchase, a life spent on a lost level) the game runs once whole under the VFS shim
(tests/kill/kill_vfs.c, preloaded), which counts the store's file writes, syncs and truncations
and copies the store aside before each of them. Recovering those copies gives the states the run
passed through, in order. Then the game runs again and again, killed with SIGKILL before or after
the k-th call, or after a seeded random delay. After each kill:
  - Python's sqlite3 finds a copy of what it left intact, holding the state before the interrupted
    save or the one that save was writing (a random kill: one of the states of the whole run);
  - the game starts on it: a short headless run exits 0 and logs its usual start-up lines;
  - `skystrike store dump` then reads it, and SaveData was not set aside as corrupt.
`store dump` is also tried before that start; it reads without writing, so it refuses a log the
kill left without a usable index: those are counted and printed with their reason, not failed.

Usage: kill_game.py --game build/shipping/src/skystrike --shim build/shipping/tests/kill/kill_vfs.so
                    [--kills N] [--seed S] [--jobs J] [--scenario NAME ...] [--keep DIR]
Exit code 0 when every kill passed, 1 when one failed (each failure is printed), 2 bad setup.
"""

import argparse
import concurrent.futures
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
REPLAYS = os.path.join(ROOT, "tests", "e2e", "replays")
UTC_NOW = "2026-12-01T12:00:00Z"
TUTORIALS = '["Main","LevelUpBooster","SpeedBooster"]'
# Lines every start-up logs on its way to the lobby or the level (the log file's own words).
STARTUP_LINES = ("Managers initialized successfully", "[LoadingProcess] Game successfully Inited")


def save_on(level, skip_lobby, extra=""):
    return ('{"progress":{"level":%d,"game_num":%d,"skipLobby":%s,"completedTutorials":%s%s}}'
            % (level, level, "true" if skip_lobby else "false", TUTORIALS, extra))


# name: (store entries before the run, game arguments after --store). The entries are
# (verb, key, value) for `skystrike store`.
SCENARIOS = {
    # An empty store: the first launch writes the defaults and the lives.
    "first_launch": ([], ["--frames", "240"]),
    # Level 1 won by the committed replay, its Continue tapped, the lobby paying the reward.
    "level_won": ([("set", "SaveData", '{"progress":{"level":0,"game_num":0,"skipLobby":true}}')],
                  ["--replay", os.path.join(REPLAYS, "Loop_01.json")]),
    # The refill offer opened from the lobby with no lives, its buy button tapped: coins for lives.
    "purchase": ([("set", "SaveData", save_on(3, False, ',"currencies":{"Soft":900}')),
                  ("set-int", "stamina.current", "0"),
                  ("set", "stamina.timestampUtc", UTC_NOW)],
                 ["--replay", os.path.join(HERE, "replays", "refill_purchase.json")]),
    # Play tapped in the lobby (a life spent), then no touch until the level is lost.
    "life_lost": ([("set", "SaveData", save_on(3, False))],
                  ["--replay", os.path.join(HERE, "replays", "play_then_idle.json")]),
}


class Setup(Exception):
    pass


def run(cmd, env=None, timeout=600, **kw):
    return subprocess.run(cmd, env=env, timeout=timeout, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True, **kw)


def read_state(path):
    """Integrity and the whole key-value table of the store at `path` (None for no store yet)."""
    if not os.path.exists(path) or os.path.getsize(path) == 0:
        if not os.path.exists(path + "-wal"):
            return "ok", None
    db = sqlite3.connect(path)
    try:
        try:
            check = db.execute("PRAGMA integrity_check").fetchone()[0]
        except sqlite3.DatabaseError as e:
            return "cannot be read: %s" % e, None
        tables = [r[0] for r in db.execute("SELECT name FROM sqlite_master WHERE type='table'")]
        if "kv" not in tables:
            return check, None
        rows = db.execute("SELECT key, kind, text_value, int_value FROM kv ORDER BY key").fetchall()
        return check, tuple(rows)
    finally:
        db.close()


def save_data(state):
    for key, _, text, _ in state or ():
        if key == "SaveData":
            return text
    return None


def describe(state):
    if state is None:
        return "no store"
    return json.dumps({k: (t if t is not None else i) for k, _, t, i in state}, sort_keys=True)[:600]


class Scenario:
    def __init__(self, name, game, shim, work):
        self.name = name
        self.game = game
        self.shim = shim
        self.work = os.path.join(work, name)
        os.makedirs(self.work, exist_ok=True)
        self.entries, self.args = SCENARIOS[name]
        self.points = 0
        self.trace = []
        self.states = []  # states[k-1]: the store before call k; states[-1]: at the end
        self.sequence = []  # the distinct states in the order the run passed through them
        self.wall = 0.0

    def make_store(self, path):
        for suffix in ("", "-wal", "-shm", "-journal"):
            if os.path.exists(path + suffix):
                os.remove(path + suffix)
        for verb, key, value in self.entries:
            r = run([self.game, "store", verb, key, value, "--store", path])
            if r.returncode != 0:
                raise Setup("%s: store %s %s failed: %s" % (self.name, verb, key, r.stderr.strip()))

    def command(self, path, seed=1):
        return [self.game, "--headless", "--store", path, "--seed", str(seed), "--utc-now", UTC_NOW] + self.args

    def env(self, **extra):
        env = dict(os.environ)
        env["LD_PRELOAD"] = self.shim
        env.update({k: str(v) for k, v in extra.items()})
        return env

    def reference(self):
        path = os.path.join(self.work, "reference.db")
        self.make_store(path)
        snaps = os.path.join(self.work, "snapshots")
        shutil.rmtree(snaps, ignore_errors=True)
        os.makedirs(snaps)
        count = os.path.join(self.work, "count.txt")
        trace = os.path.join(self.work, "trace.txt")
        start = time.monotonic()
        r = run(self.command(path), env=self.env(SKYSTRIKE_KILL_COUNT=count, SKYSTRIKE_KILL_TRACE=trace,
                                                 SKYSTRIKE_KILL_SNAPSHOTS=snaps))
        self.wall = time.monotonic() - start
        if r.returncode != 0:
            raise Setup("%s: the uninterrupted run exited %d: %s" % (self.name, r.returncode, r.stderr.strip()))
        with open(count) as f:
            self.points = int(f.read().split()[0])
        with open(trace) as f:
            self.trace = [line.split()[1:] for line in f if line.strip()]
        if self.points == 0:
            raise Setup("%s: the run wrote nothing to its store (is the shim loaded?)" % self.name)
        for k in list(range(1, self.points + 1)) + ["end"]:
            snap = os.path.join(snaps, str(k))
            db = os.path.join(snap, "store.db")
            if not os.path.exists(db):
                # Before the store's first file existed.
                self.states.append(None)
                continue
            check, state = read_state(db)
            if check != "ok":
                raise Setup("%s: the copy before call %s is not intact: %s" % (self.name, k, check))
            self.states.append(state)
        self.position = []  # position[k-1]: where states[k-1] stands in the sequence
        for state in self.states:
            if not self.sequence or self.sequence[-1] != state:
                self.sequence.append(state)
            self.position.append(len(self.sequence) - 1)
        final_check, final = read_state(path)
        if final != self.states[-1]:
            raise Setup("%s: the store after the run is not its last copy" % self.name)
        saves = len({save_data(s) for s in self.sequence})
        return "%s: %d calls (%s), %d states, %d SaveData documents, %.1f s a run" % (
            self.name, self.points, ", ".join("%d %s" % (sum(1 for t in self.trace if t[0] == op), op)
                                             for op in ("write", "sync", "truncate")),
            len(self.sequence), saves, self.wall)

    def allowed(self, kind, k):
        """States a kill may leave: the one before the interrupted save and the one in flight."""
        if kind == "random":
            return self.sequence
        # Before call k the files are as copied before it. After it, the save in flight may have
        # reached its commit (a journal's deletion, which is not a counted call) or not yet.
        first = self.position[k - 1]
        last = first if kind == "before" else self.position[k]
        return self.sequence[first:last + 2]

    def kill_once(self, job):
        kind, k, delay, number = job
        path = os.path.join(self.work, "kill_%d.db" % number)
        log = os.path.join(self.work, "kill_%d.log" % number)
        self.make_store(path)
        extra = {}
        if kind != "random":
            extra = {"SKYSTRIKE_KILL_AT": k, "SKYSTRIKE_KILL_WHEN": kind}
        proc = subprocess.Popen(self.command(path), env=self.env(**extra), stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        if kind == "random":
            try:
                proc.wait(timeout=delay)
            except subprocess.TimeoutExpired:
                proc.send_signal(signal.SIGKILL)
        rc = proc.wait(timeout=600)
        where = "%s %s" % (kind, k if kind != "random" else "%.2f s" % delay)
        failures = []
        if kind != "random" and rc != -signal.SIGKILL:
            failures.append("the game was not killed (exit %d)" % rc)
        # What the kill left, read from a copy so that nothing folds the log first.
        copy = os.path.join(self.work, "copy_%d" % number)
        os.makedirs(copy, exist_ok=True)
        for suffix in ("", "-wal", "-shm", "-journal"):
            if os.path.exists(path + suffix):
                shutil.copyfile(path + suffix, os.path.join(copy, "store.db" + suffix))
        check, state = read_state(os.path.join(copy, "store.db"))
        if check == "ok":
            shutil.rmtree(copy, ignore_errors=True)
        if check != "ok":
            failures.append("integrity_check: %s" % check)
        allowed = self.allowed(kind, k)
        if state not in allowed:
            failures.append("the store holds %s; expected one of %s" % (
                describe(state), " | ".join(describe(s) for s in allowed)))
        # The support tool reads without writing, so a log the kill left unindexed stops it until
        # the game has opened the store once; counted, not failed (see the README).
        early = run([self.game, "store", "dump", "--store", path])
        refused = None
        if early.returncode != 0:
            refused = early.stderr.strip().replace(path, "STORE")[:160]
        start = run([self.game, "--headless", "--store", path, "--frames", "30", "--seed", "1",
                     "--utc-now", UTC_NOW, "--log-file", log])
        if start.returncode != 0:
            failures.append("the game does not start on it (exit %d): %s" % (start.returncode, start.stderr.strip()[:300]))
        else:
            with open(log, errors="replace") as f:
                text = f.read()
            missing = [line for line in STARTUP_LINES if line not in text]
            if missing:
                failures.append("its start-up log lacks %s" % missing)
            dump = run([self.game, "store", "dump", "--store", path])
            if dump.returncode != 0:
                failures.append("store dump after the start exits %d: %s" % (dump.returncode, dump.stderr.strip()[:300]))
            elif "SaveData.corrupt" in dump.stdout:
                failures.append("the start set the save aside as corrupt")
        for suffix in ("", "-wal", "-shm", "-journal"):
            if os.path.exists(path + suffix):
                os.remove(path + suffix)
        if not failures and os.path.exists(log):
            os.remove(log)
        return kind, ["%s, kill %s: %s" % (self.name, where, f) for f in failures], refused


def plan(scenario, budget, rng):
    """The kills of one scenario: every call before and after, sampled when the budget is smaller,
    and a sixth (at least one) at random moments."""
    randoms = max(1, budget // 6)
    points = [(kind, k) for k in range(1, scenario.points + 1) for kind in ("before", "after")]
    chosen = max(0, budget - randoms)
    if chosen <= len(points):
        picked = sorted(rng.sample(points, chosen), key=lambda p: (p[1], p[0]))
    else:
        picked = points
        randoms = budget - len(points)
    jobs = [(kind, k, 0.0) for kind, k in picked]
    jobs += [("random", 0, rng.uniform(0.0, scenario.wall * 1.1)) for _ in range(randoms)]
    return jobs


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--game", required=True)
    ap.add_argument("--shim", required=True)
    ap.add_argument("--kills", type=int, default=40, help="total kills over every scenario")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--scenario", action="append", choices=sorted(SCENARIOS))
    ap.add_argument("--keep", help="work in this folder and keep it")
    a = ap.parse_args()
    for f in (a.game, a.shim):
        if not os.path.exists(f):
            print("kill_game: %s does not exist" % f, file=sys.stderr)
            return 2
    names = a.scenario or list(SCENARIOS)
    work = a.keep or tempfile.mkdtemp(prefix="skystrike_kill_")
    rng = random.Random(a.seed)
    started = time.monotonic()
    try:
        scenarios = []
        for name in names:
            s = Scenario(name, os.path.abspath(a.game), os.path.abspath(a.shim), work)
            print(s.reference(), flush=True)
            scenarios.append(s)
        jobs = []
        number = 0
        for i, s in enumerate(scenarios):
            share = a.kills // len(scenarios) + (1 if i < a.kills % len(scenarios) else 0)
            for kind, k, delay in plan(s, share, rng):
                number += 1
                jobs.append((s, (kind, k, delay, number)))
        counts = {}
        failures = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
            results = pool.map(lambda job: (job[0].name, job[0].kill_once(job[1])), jobs)
            refusals = {}
            for name, (kind, failed, refused) in results:
                c = counts.setdefault(name, {"before": 0, "after": 0, "random": 0, "failed": 0})
                c[kind] += 1
                if refused:
                    refusals[refused] = refusals.get(refused, 0) + 1
                c["failed"] += 1 if failed else 0
                for f in failed:
                    print("FAIL " + f, flush=True)
                failures += failed
        total = sum(c[k] for c in counts.values() for k in ("before", "after", "random"))
        for name, c in counts.items():
            print("%s: %d kills (before a call %d, after %d, random %d), %d failed" % (
                name, c["before"] + c["after"] + c["random"], c["before"], c["after"], c["random"], c["failed"]))
        for reason, n in sorted(refusals.items()):
            print("store dump before the next start refused %d kills' stores: %s" % (n, reason))
        print("kill_game: %d kills, %d failed, %.0f s" % (total, sum(c["failed"] for c in counts.values()),
                                                       time.monotonic() - started))
        return 1 if failures else 0
    except Setup as e:
        print("kill_game: %s" % e, file=sys.stderr)
        return 2
    finally:
        if not a.keep:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
