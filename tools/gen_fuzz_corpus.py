#!/usr/bin/env python3
"""Seed corpora and dictionaries of the fuzz targets (tests/fuzz), from the shipped assets.

    python3 tools/gen_fuzz_corpus.py           # write tests/fuzz/corpus/** and tests/fuzz/dict/*
    python3 tools/gen_fuzz_corpus.py --check   # write nothing; fail when a file differs

Each target's corpus holds compact copies of the shipped files it reads (so the fuzzer starts
from text the game accepts) and hand-made hostile cases: nesting past the depth limit, numbers no
double or int holds, wrong types, a truncated file, NUL bytes, overlong strings. Targets that
read several kinds take a first byte that picks the kind; the order is the targets' own table.
Files stay small (the fuzzer mutates small inputs faster). Cases found by fuzzing live under
tests/fuzz/regressions/ and are not written here.
"""

import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
FUZZ = ROOT / "tests" / "fuzz"
MAX_BYTES = 64 * 1024

# fuzz_config.cpp's kKinds, in order.
CONFIGS = ["LevelsConfig", "BalanceConfig", "BoosterConfig", "PanelsConfig", "SoundsConfig",
           "PrefabsConfig", "GoalsSpritesConfig", "LogsCategorySettings"]
# fuzz_panel.cpp's kPanels, in order.
PANELS = ["WinPanel", "LosePanel", "SettingsPanel", "PausePanel", "GamePanel", "LevelUpPanel",
          "LobbyPanel", "RefillLives", "BuyBooster", "RewardPanel", "ExitWarning"]
# A spread of the campaign: the three hand-written levels and some of each later world.
LEVELS = [1, 2, 3, 4, 9, 14, 19, 24, 30]
# Templates of every kind: buildings, decor, units, planes, effects, UI pieces.
TEMPLATES = ["Meadow/Buildings/HouseSmall", "Meadow/Decor/Fence", "Desert/Buildings/Radar",
             "Desert/Decor/CactusTall", "Combat/Bomb", "Combat/Missile", "Combat/BombExplosion",
             "Planes/Plane_0", "UI/Goal", "UI/FlyingGoal", "UI/XpPopup", "Tutorial/BuildingArrow"]
REPLAYS = ["Tutorial_Main", "Level_01"]


def compact(value):
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False)


def load(path):
    return json.loads(path.read_text())


def enemy_templates():
    """A unit or two."""
    found = sorted((ASSETS / "prefabs" / "Enemies").glob("*.json"))
    return [str(p.relative_to(ASSETS / "prefabs").with_suffix("")) for p in found[:2]]


def hostile(sample):
    """Texts every reader must refuse (or read) without harm; `sample` is one accepted text."""
    cut = sample[: max(1, len(sample) * 2 // 3)]
    return {
        "deep_arrays": "[" * 200 + "]" * 200,
        "deep_objects": '{"a":' * 150 + "1" + "}" * 150,
        "deep_unclosed": "[" * 5000,
        "huge_numbers": '{"a":1e999,"b":-1e999,"c":18446744073709551616,"d":2147483648,"e":-2147483649,'
                        '"f":3.5e38,"g":1e-400,"h":-0}',
        "wrong_types": '{"objects":{},"name":7,"components":"x","children":1,"events":{},"progress":[],'
                       '"parameters":true,"states":null}',
        "top_array": "[1,2,3]",
        "top_string": '"text"',
        "empty": "",
        "truncated": cut,
        "nul_bytes": sample[:40] + "\0\0\0" + sample[40:80],
        "long_string": '{"name":"' + "A" * 20000 + '"}',
        "long_key": '{"' + "k" * 20000 + '":1}',
        "bad_utf8": '{"name":"\udcff\udcfe"}',
        "escapes": '{"name":"\\u0000\\ud800\\udc00\\ud800x\\n\\t"}',
    }


def encode(text):
    return text.encode("utf-8", "surrogateescape")


def corpus():
    """Every corpus file (path under tests/fuzz -> bytes)."""
    out = {}

    def put(target, name, data):
        out[Path("corpus") / target / name] = data if isinstance(data, bytes) else encode(data)

    def put_hostile(target, sample, prefixes=(b"",)):
        for name, text in hostile(sample).items():
            for i, prefix in enumerate(prefixes):
                suffix = f"_{i}" if len(prefixes) > 1 else ""
                put(target, f"hostile_{name}{suffix}", prefix + encode(text))

    # Configuration: first byte picks the record.
    for i, name in enumerate(CONFIGS):
        put("fuzz_config", name, bytes([i]) + encode(compact(load(ASSETS / "config" / f"{name}.json"))))
    sample = compact(load(ASSETS / "config" / "BalanceConfig.json"))
    put_hostile("fuzz_config", sample, [bytes([i]) for i in (0, 1, 5)])
    put("fuzz_config", "wrong_record_types",
        bytes([2]) + b'{"boosters":[{"type":"NoSuchBooster","duration":-1,"cost":2147483648}]}')

    # Level descriptions: first byte picks the catalogue entry (0-based).
    for n in LEVELS:
        put("fuzz_level", f"Level_{n:02}", bytes([n - 1]) + encode(compact(load(ASSETS / "levels" / f"Level_{n:02}.json"))))
    sample = compact(load(ASSETS / "levels" / "Level_01.json"))
    put_hostile("fuzz_level", sample, [bytes([0]), bytes([20])])
    put("fuzz_level", "unknown_and_missing", bytes([1]) + b'{"objects":[{"type":"tank","pos":{"x":1,"y":2}},'
        b'{"type":"building","pos":{"x":1e30,"y":-1e30},"subType":"NoSuch","level":-5,'
        b'"colors":{"Red":2147483647,"Blue":2147483647}},{"type":"enemy"}],'
        b'"colorLimits":[{"id":"Red","count":-2147483648},{"id":"Red","count":1}],'
        b'"spawnPosition":{"pos":{"x":0},"angle":"north"}}')

    # Object templates.
    for name in TEMPLATES + enemy_templates():
        text = compact(load(ASSETS / "prefabs" / f"{name}.json"))
        if len(text) <= MAX_BYTES:
            put("fuzz_template", name.replace("/", "_"), text)
    sample = compact(load(ASSETS / "prefabs" / "Combat" / "Bomb.json"))
    put_hostile("fuzz_template", sample)
    put("fuzz_template", "bad_references",
        '{"children":[{"name":"A","components":[{"type":"Rigidbody","mass":-1}]}],'
        '"components":[{"type":"AudioSource","volume":"loud","loop":1}],"layer":"NoSuchLayer"}')

    # Panels: first byte picks the panel.
    for i, name in enumerate(PANELS):
        path = ASSETS / "prefabs" / "UI" / "Panels" / f"{name}.json"
        if path.exists():
            text = compact(load(path))
            if len(text) <= MAX_BYTES:
                put("fuzz_panel", name, bytes([i]) + encode(text))
    sample = compact(load(ASSETS / "prefabs" / "UI" / "Panels" / "PausePanel.json"))
    put_hostile("fuzz_panel", sample, [bytes([3]), bytes([4])])
    put("fuzz_panel", "bare_rect", bytes([4]) + b'{"rectTransform":{"anchorMin":[0,0],"anchorMax":[1,1],'
        b'"sizeDelta":[1e38,-1e38]},"children":[{"rectTransform":{"pivot":[0.5]}}]}')

    # Animation controllers.
    for path in sorted((ASSETS / "anim").glob("*.json")):
        put("fuzz_animator", path.stem, compact(load(path)))
    sample = compact(load(ASSETS / "anim" / "panel.json"))
    put_hostile("fuzz_animator", sample)
    put("fuzz_animator", "odd_graph",
        '{"parameters":[{"name":"t","type":"Trigger"},{"name":"f","type":"Float","default":1e38},'
        '{"name":"i","type":"Int","default":-3e9}],'
        '"clips":[{"name":"C","length":0,"channels":[{"path":"Body","property":"alpha",'
        '"keys":[{"time":0,"value":1},{"time":0,"value":0}]}]}],'
        '"states":[{"name":"A","clip":"C","speed":-1e30,"transitions":[{"to":"B","hasExitTime":true,'
        '"exitTime":0,"duration":-1}]},{"name":"B","clip":"C","speed":0,"transitions":[{"to":"A",'
        '"conditions":[{"parameter":"f","mode":"Greater","threshold":1e38}],"offset":1e38}]}],'
        '"anyState":[{"to":"B","conditions":[{"parameter":"t"}],"duration":1e-40}]}')

    # Replays.
    for name in REPLAYS:
        put("fuzz_replay", name, (ROOT / "tests" / "e2e" / "replays" / f"{name}.json").read_text())
    sample = (ROOT / "tests" / "e2e" / "replays" / "Tutorial_Main.json").read_text()
    put_hostile("fuzz_replay", sample)
    put("fuzz_replay", "limits",
        '{"version":1,"screen":{"width":0,"height":-1},"frames":5184000,"steps":[[1,5183999],[0.5,1]],'
        '"events":[{"frame":5184000,"type":"pointer","action":"down","x":1e38,"y":-1e38},'
        '{"time":86400,"type":"key","action":"down","key":"NoSuchKey"},{"type":"text","text":""}]}')

    # The save document.
    first = {"progress": {"level": 0, "firstLaunch": False, "isWinForReward": False, "currencies": {},
                          "boosterCounts": {"LevelUpBooster": 3, "SpeedBooster": 2, "CompassBooster": 1,
                                            "FreezingBooster": 0},
                          "game_num": 0, "reward_in_lobby": 0, "completedTutorials": [], "skipLobby": False}}
    played = json.loads(json.dumps(first))
    played["progress"].update({"level": 12, "firstLaunch": True, "currencies": {"Soft": 1250},
                               "game_num": 12, "reward_in_lobby": 300, "completedTutorials": [1, 2],
                               "skipLobby": True})
    put("fuzz_save", "first_launch", compact(first))
    put("fuzz_save", "played", compact(played))
    put("fuzz_save", "no_progress", '{"other":1}')
    put("fuzz_save", "null_progress", '{"progress":null}')
    put("fuzz_save", "refused_members",
        '{"progress":{"level":-1,"firstLaunch":"yes","currencies":{"Soft":-5,"Gold":1,"Hard":2147483648},'
        '"boosterCounts":{"SpeedBooster":-1,"Nope":2},"game_num":2147483647,"reward_in_lobby":2147483647,'
        '"completedTutorials":[99,"x",-1],"skipLobby":0}}')
    put_hostile("fuzz_save", compact(played))
    return out


def dictionaries(files):
    """One dictionary per target: JSON tokens and every member name and short string its seeds hold."""
    tokens = ["{", "}", "[", "]", ":", ",", '""', "true", "false", "null", "0", "-1", "1e999",
              "2147483648", "18446744073709551615", "0.5", "\\u0000", "\\ud800"]
    out = {}
    by_target = {}
    for path, data in files.items():
        if path.name.startswith("hostile_"):
            continue
        by_target.setdefault(path.parts[1], []).append(data)

    def strings(value, found):
        if isinstance(value, dict):
            for k, v in value.items():
                found.add(k)
                strings(v, found)
        elif isinstance(value, list):
            for v in value:
                strings(v, found)
        elif isinstance(value, str) and len(value) <= 40:
            found.add(value)

    for target, datas in sorted(by_target.items()):
        found = set()
        for data in datas:
            for skip in (0, 1):
                try:
                    strings(json.loads(data[skip:].decode("utf-8")), found)
                    break
                except (ValueError, UnicodeDecodeError):
                    continue
        lines = ['"' + t.replace("\\", "\\\\").replace('"', '\\"') + '"' for t in tokens]
        for s in sorted(found):
            if s and all(32 <= ord(c) < 127 and c not in '"\\' for c in s):
                lines.append(f'"\\"{s}\\""')
        out[Path("dict") / f"{target}.dict"] = ("\n".join(lines) + "\n").encode()
    return out


def main():
    check_only = "--check" in sys.argv[1:]
    files = corpus()
    files.update(dictionaries(files))
    problems = [f"{p}: {len(d)} bytes, over {MAX_BYTES}" for p, d in files.items() if len(d) > MAX_BYTES]
    stale = []
    wanted = {FUZZ / rel for rel in files}
    for rel, data in sorted(files.items()):
        path = FUZZ / rel
        if path.exists() and path.read_bytes() == data:
            continue
        if check_only:
            stale.append(path)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
            print("wrote", path.relative_to(ROOT))
    # Seeds no longer made (a template renamed) would linger as unowned files.
    for folder in ("corpus", "dict"):
        for path in sorted((FUZZ / folder).rglob("*")) if (FUZZ / folder).exists() else []:
            if path.is_file() and path not in wanted:
                if check_only:
                    stale.append(path)
                else:
                    path.unlink()
                    print("removed", path.relative_to(ROOT))
    for path in stale:
        print(f"differs from its recipe: {path.relative_to(ROOT)}", file=sys.stderr)
    for p in problems:
        print("problem:", p, file=sys.stderr)
    return 1 if problems or stale else 0


if __name__ == "__main__":
    sys.exit(main())
