#!/usr/bin/env python3
"""Renders a picture of every panel of the game into docs/images/panels/, for the README.

Each picture is a headless screenshot of the real game (1080 x 1920) from a store made for it,
with the panel opened by the game's own flow where a replay reaches it, else by --open-panel.

    tools/shoot_panels.py [--binary build/shipping/src/skystrike] [--only NAME ...]

Standard library only. The pictures are reproducible: the same binary, store and seed give the
same frame.
"""

import argparse
import json
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "docs" / "images" / "panels"


def progress(level, **extra):
    doc = {"level": level, "game_num": level}
    doc.update(extra)
    return json.dumps({"progress": doc}, separators=(",", ":"))


# Past all three tutorials, so none freezes the level under a panel.
PAST_TUTORIAL = {"completedTutorials": ["Main", "LevelUpBooster", "SpeedBooster"]}

# Store integers besides the save, by panel: no lives left, the last one spent four minutes ago
# (the clock of the run starts at --utc-now).
INTS = {"RefillLives": {"stamina.current": 0}}
STRINGS = {"RefillLives": {"stamina.timestampUtc": "2026-12-30T11:56:00Z"}}
CLOCK = "2026-12-30T12:00:00Z"

# name: (save document, extra arguments, frame)
SHOTS = {
    "LobbyPanel": (progress(1, isWinForReward=True, reward_in_lobby=150, currencies={"Soft": 420}, **PAST_TUTORIAL),
                   [], 150),
    "SettingsPanel": (progress(1, **PAST_TUTORIAL), ["--open-panel", "SettingsPanel"], 90),
    "RewardPanel": (progress(1, **PAST_TUTORIAL), ["--open-panel", "RewardPanel"], 90),
    "RefillLives": (progress(1, **PAST_TUTORIAL), ["--open-panel", "RefillLives"], 90),
    "WinPanel": (progress(0, skipLobby=True), ["--replay", str(ROOT / "tests/e2e/replays/Level_01.json")], 1400),
    "LosePanel": (progress(1, skipLobby=True, **PAST_TUTORIAL), ["--open-panel", "LosePanel"], 90),
    "PausePanel": (progress(1, skipLobby=True, **PAST_TUTORIAL), ["--open-panel", "PausePanel"], 90),
    "ExitWarning": (progress(1, skipLobby=True, **PAST_TUTORIAL), ["--open-panel", "ExitWarning"], 90),
    "BuyBooster": (progress(2, skipLobby=True, **PAST_TUTORIAL), ["--open-panel", "BuyBooster"], 90),
    "LevelUpPanel": (progress(1, skipLobby=True, **PAST_TUTORIAL), ["--open-panel", "LevelUpPanel"], 90),
}


def shoot(binary, name, folder):
    save, extra, frame = SHOTS[name]
    store = Path(folder) / f"{name}.db"
    subprocess.run([binary, "store", "set", "SaveData", save, "--store", str(store)], check=True,
                   stdout=subprocess.DEVNULL)
    for key, value in INTS.get(name, {}).items():
        subprocess.run([binary, "store", "set-int", key, str(value), "--store", str(store)], check=True,
                       stdout=subprocess.DEVNULL)
    for key, value in STRINGS.get(name, {}).items():
        subprocess.run([binary, "store", "set", key, value, "--store", str(store)], check=True,
                       stdout=subprocess.DEVNULL)
    out = OUT / f"{name}.png"
    run = subprocess.run([binary, "--headless", "--store", str(store), "--seed", "3", "--utc-now", CLOCK, *extra,
                          "--screenshot", str(out), "--at-frame", str(frame)],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return name, run.returncode, run.stdout.splitlines()[-1:] if run.returncode else []


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=str(ROOT / "build/shipping/src/skystrike"))
    parser.add_argument("--only", nargs="*", default=list(SHOTS))
    args = parser.parse_args()
    OUT.mkdir(parents=True, exist_ok=True)
    failed = 0
    with tempfile.TemporaryDirectory() as folder, ThreadPoolExecutor(4) as pool:
        for name, code, tail in pool.map(lambda n: shoot(args.binary, n, folder), args.only):
            print(f"{name}: {'ok' if code == 0 else f'exit {code}'} {' '.join(tail)}")
            failed += code != 0
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
