#!/usr/bin/env python3
"""Writes the winning replays of the shipped levels: tests/e2e/replays/Level_NN.json.

Each replay flies the plane along a route of waypoints and bombs on the way. The plane is steered
the way a player does it on a phone: a drag sideways from where the finger went down (15 % of the
screen width is full steering), and the end of every drag drops a stick of bombs. A drag lasts a
little longer than a stick and its reload, so every drag ends in a drop.

The route is followed by a model of the plane's flight (its bank follows the drag, its turn rate
follows the bank; the numbers of plane level 0 in BalanceConfig). The game's plane climbs plane
levels while it flies, which makes it a little faster and turn a little harder than the model,
so the routes are wide carpets that forgive some drift. Levels, templates and part colours are
drawn from the game's shared generator, so each replay is played with its own --seed:

    python3 tools/gen_replays.py            # write the replays
    python3 tools/gen_replays.py --check    # write nothing; fail when a file differs
    python3 tools/gen_replays.py --path 2   # print the modelled route of level 2

Play one: build/release/src/skystrike --headless --seed SEED --store FILE --replay REPLAY, where
FILE holds a "SaveData" whose "level" is the level's index (tests/e2e/WinningReplaysTests.cpp).
Standard library only; re-running reproduces every file byte for byte.
"""

import json
import math
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "tests" / "e2e" / "replays"

SCREEN_W, SCREEN_H = 1080, 1920
PRESS = (540, 700)
# Pixels of drag for full steering, and the drag's rise that takes it past the drag threshold at once.
FULL_DRAG = 0.15 * SCREEN_W
RISE = 40
DT = 1.0 / 60.0

# Plane level 0 (BalanceConfig) and the plane's tuning (PlayerRig).
FLY_SPEED, ROTATE_SPEED = 6.0, 90.0
TILT_ANGLE, TILT_SPEED = 30.0, 5.0

# Frames of one drag: a stick (up to 3 bombs, 0.25 s apart) and its reload (2 s) fit in it.
DRAG_FRAMES = 150
# Steering for each degree the heading is off the way to the next waypoint.
STEER_PER_DEGREE = 1.0 / 25.0
REACHED = 3.0


def delta_angle(a, b):
    d = (b - a) % 360.0
    return d - 360.0 if d > 180.0 else d


class Plane:
    def __init__(self, x, z, heading):
        self.x, self.z, self.heading, self.bank = x, z, heading, 0.0

    def step(self, steer):
        target = TILT_ANGLE * -steer
        self.bank += (target - self.bank) * min(1.0, DT * TILT_SPEED)
        self.heading += (-self.bank / TILT_ANGLE * ROTATE_SPEED) * DT
        h = math.radians(self.heading)
        self.x += math.sin(h) * FLY_SPEED * DT
        self.z += math.cos(h) * FLY_SPEED * DT


class Route:
    """Pure pursuit of the waypoints, in turn."""

    def __init__(self, waypoints):
        self.waypoints, self.next = list(waypoints), 0

    def done(self):
        return self.next >= len(self.waypoints)

    def steer(self, plane):
        while not self.done():
            wx, wz = self.waypoints[self.next]
            if math.hypot(wx - plane.x, wz - plane.z) > REACHED:
                wanted = math.degrees(math.atan2(wx - plane.x, wz - plane.z))
                return max(-1.0, min(1.0, delta_angle(plane.heading, wanted) * STEER_PER_DEGREE))
            self.next += 1
        return 0.0


def fly(level):
    """The events of the level's replay, its frame count and the modelled path (frame, x, z)."""
    plane = Plane(*level["spawn"])
    route = Route(level["route"])
    events, path = [], []
    frame = level["start"]
    # Until the level starts the plane waits at its spawn.
    while not route.done() and frame + DRAG_FRAMES <= level["frames"]:
        down = frame
        events.append({"frame": down, "type": "pointer", "action": "down", "x": PRESS[0], "y": PRESS[1]})
        # The press frame keeps the steering the last drag's end left: none.
        plane.step(0.0)
        path.append((frame, plane.x, plane.z))
        last_x = None
        for frame in range(down + 1, down + DRAG_FRAMES):
            steer = route.steer(plane)
            x = PRESS[0] + round(steer * FULL_DRAG)
            if x != last_x:
                events.append({"frame": frame, "type": "pointer", "action": "move", "x": x, "y": PRESS[1] + RISE})
                last_x = x
            plane.step((x - PRESS[0]) / FULL_DRAG)
            path.append((frame, plane.x, plane.z))
        frame = down + DRAG_FRAMES
        events.append({"frame": frame, "type": "pointer", "action": "up", "x": last_x, "y": PRESS[1] + RISE})
        # The end of the drag straightens the steering; the next press comes a frame later.
        plane.step(0.0)
        path.append((frame, plane.x, plane.z))
        frame += 1
        plane.step(0.0)
        path.append((frame, plane.x, plane.z))
        frame += 1
    return events, level["frames"], path


def replay_text(events, frames):
    lines = [json.dumps(e, separators=(", ", ": ")) for e in events]
    head = f'{{"version": 1, "screen": {{"width": {SCREEN_W}, "height": {SCREEN_H}}}, "frames": {frames}, "events": [\n'
    return head + ",\n".join(lines) + "\n]}\n"


# Per level: the seed it is played with, the plane's spawn pose (x, z, heading) as the level says,
# the first frame of input (a press before the level's interface has loaded is lost), the route,
# and how many frames the replay runs: some seconds past the win with seed 1 (the win comes two
# seconds after the last goal); the route is cut there.
LEVELS = {
    1: {"seed": 1, "spawn": (0.0, -10.0, 0.0), "start": 40, "frames": 1500,
        "route": [(0, 36), (-7, 42), (-7, 2), (7, 0), (7, 36)]},
    2: {"seed": 1, "spawn": (0.0, -10.0, 0.0), "start": 40, "frames": 2000,
        "route": [(0, 56), (-6, 62), (-6, 4), (6, 2), (6, 52), (14, 40)]},
    # The plane climbs to level 7 on the way and outflies the model; the crossings over the two
    # tanks (-7, 51) and (7, 52) catch the last goal all the same.
    3: {"seed": 3, "spawn": (0.0, -10.0, 0.0), "start": 40, "frames": 4100,
        "route": [(0, 70), (-7, 74), (-7, 4), (7, 2), (7, 60)] + [(7, 44), (-7, 56), (-7, 44), (7, 56)] * 3},
}


def main():
    args = sys.argv[1:]
    if "--path" in args:
        level = int(args[args.index("--path") + 1])
        _, frames, path = fly(LEVELS[level])
        for f, x, z in path[::30]:
            print(f"{f:5} {x:7.2f} {z:7.2f}")
        print("frames", frames)
        return 0
    check_only = "--check" in args
    stale = []
    for number, level in LEVELS.items():
        events, frames, _ = fly(level)
        path = OUT / f"Level_{number:02}.json"
        text = replay_text(events, frames)
        if path.exists() and path.read_text() == text:
            continue
        if check_only:
            stale.append(path)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
        print("wrote", path.relative_to(ROOT), f"({frames} frames, seed {level['seed']})")
    for path in stale:
        print(f"differs from its route: {path.relative_to(ROOT)}", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
