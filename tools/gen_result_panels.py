#!/usr/bin/env python3
"""Writes the layouts of the win panel and of the reward panel that follows a win:
assets/prefabs/UI/Panels/WinPanel.json and RewardPanel.json.

Both are green windows centred on the 1080 x 1920 portrait reference over a dark backdrop, with
a bold title, and appear with the backdrop fading in and the window scaling up.

    tools/gen_result_panels.py            write the files
    tools/gen_result_panels.py --check    exit 1 when a committed file differs from what this writes
"""

import json
import sys
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
from gen_hud import node, rect  # noqa: E402  (the HUD's layout helpers)

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "prefabs" / "UI" / "Panels"

WHITE = [1, 1, 1, 1]
GOLD = [1.0, 0.85, 0.25, 1]
DARK_GREEN = [0.05, 0.25, 0.05, 1]
SHADOW = [0, 0.25, 0.05, 0.6]
UNLIT = [0.2, 0.24, 0.22, 0.85]
TRACK = [0.02, 0.08, 0.03, 0.6]


def fill():
    return rect((0, 0), (1, 1))


def text(value, size, color=WHITE, bold=True, outline=None, shadow=True, alignment="MiddleCenter"):
    t = {"type": "Text", "text": value, "fontSize": size, "alignment": alignment,
         "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow", "raycastTarget": False, "color": color}
    if bold:
        t["fontStyle"] = "Bold"
    if outline:
        t["outlineColor"] = outline
        t["outlineWidth"] = 5
    elif shadow:
        t["shadowColor"] = SHADOW
        t["shadowOffset"] = [0, -4]
    return t


def sliced(sprite, color=None):
    image = {"type": "Image", "sprite": sprite, "imageType": "Sliced"}
    if color:
        image["color"] = color
    return image


def button(name, path, pos, size, label, frame="ButtonGreen"):
    return node(name, rect(pos=pos, size=size), [
        sliced("sprites/UI/Frames/" + frame),
        {"type": "Button", "transition": "ColorTint", "targetGraphic": path}, {"type": "ButtonClickSound"},
    ], [node("Label", fill(), [text(label, 64)])])


def title(value):
    return node("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -70), (-80, 160)),
                [text(value, 80, GOLD, outline=DARK_GREEN)])


def panel(name, view, sorting_order, window_size, window_children):
    return {
        "name": name,
        "rectTransform": {},
        "components": [
            {"type": "Canvas", "sortingOrder": sorting_order, "scaleMode": "ScaleWithScreenSize",
             "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
            {"type": "CanvasGroup"},
            dict(view, sceneType=name, canvasGroup=".", appearEffects=["Backdrop", "Window"]),
        ],
        "children": [
            node("Backdrop", fill(), [
                {"type": "Image", "color": [0, 0, 0, 0.65]},
                {"type": "CanvasGroup"},
                {"type": "AppearEffectAlphaCanvas", "showDuration": 0.25, "showEase": "OutQuad",
                 "hideDelay": 0.1, "hideDuration": 0.25, "hideEase": "InQuad"},
            ]),
            node("Window", rect(size=window_size), [
                sliced("sprites/UI/Frames/WindowGreen"),
                {"type": "AppearEffectScale", "showDelay": 0.05, "showDuration": 0.35, "showEase": "OutBack",
                 "hideDuration": 0.25, "hideEase": "InBack"},
            ], window_children),
        ],
    }


def star(index, x, y, size):
    path = "Window/Stars/Star%d" % index
    return node("Star%d" % index, rect(pos=(x, y), size=(size, size)), [
        {"type": "Image", "sprite": "sprites/UI/Icons/Star", "color": UNLIT},
        {"type": "Star", "starActive": path + "/Lit"},
    ], [node("Lit", fill(), [{"type": "Image", "sprite": "sprites/UI/Icons/Star", "color": GOLD}])])


def win_panel():
    stars = node("Stars", rect(pos=(0, 300), size=(720, 260)), [], [
        star(1, -240, -20, 200),
        star(2, 0, 20, 240),
        star(3, 240, -20, 200),
    ])
    time = node("Time", rect(pos=(0, 70), size=(720, 100)), [], [
        node("Clock", rect((0, 0.5), pivot=(0, 0.5), pos=(150, 0), size=(90, 90)),
             [{"type": "Image", "sprite": "sprites/UI/Icons/Clock"}]),
        node("Value", rect((0, 0.5), pivot=(0, 0.5), pos=(270, 0), size=(300, 100)),
             [text("0:00", 72, alignment="MiddleLeft")]),
    ])
    bar_path = "Window/Progress/Bar"
    progress = node("Progress", rect(pos=(0, -130), size=(720, 170)), [], [
        node("Caption", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 60)), [text("World progress", 40, bold=False)]),
        node("Bar", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 0), size=(640, 80)), [
            {"type": "Slider", "interactable": False, "transition": "None", "minValue": 0, "maxValue": 1,
             "value": 0, "wholeNumbers": True, "fillRect": bar_path + "/Fill"},
        ], [
            node("Track", fill(), [sliced("sprites/UI/Frames/Bar", TRACK)]),
            node("Fill", fill(), [sliced("sprites/UI/Frames/Bar", GOLD)]),
            node("Counter", fill(), [text("0/0", 48, outline=DARK_GREEN)]),
        ]),
    ])
    view = {"type": "WinPanelView", "keepPausedOnHide": True,
            "stars": ["Window/Stars/Star1", "Window/Stars/Star2", "Window/Stars/Star3"],
            "timer": "Window/Time/Value", "progressBar": bar_path, "progressBarCounter": bar_path + "/Counter",
            "continueButton": "Window/Continue", "closeButton": "Window/Close"}
    return panel("WinPanel", view, 30, (900, 1300), [
        title("Level complete!"),
        stars,
        time,
        progress,
        button("Continue", "Window/Continue", (0, -370), (640, 170), "Continue"),
        button("Close", "Window/Close", (0, -540), (400, 120), "Close", "ButtonGrey"),
    ])


def reward_panel():
    view = {"type": "RewardPanelView", "claimButton": "Window/Claim", "closeButton": "Window/Close",
            "spriteIcon": "Window/Icon", "nameText": "Window/Name", "descriptionText": "Window/Description",
            "amountText": "Window/Icon/Amount"}
    return panel("RewardPanel", view, 40, (900, 1200), [
        title("New booster!"),
        node("Icon", rect(pos=(0, 220), size=(320, 320)), [{"type": "Image"}], [
            node("Amount", rect((1, 0), pivot=(1, 0), pos=(20, -20), size=(160, 90)),
                 [text("x0", 72, outline=DARK_GREEN)]),
        ]),
        node("Name", rect(pos=(0, -20), size=(800, 100)), [text("", 72, GOLD, outline=DARK_GREEN)]),
        node("Description", rect(pos=(0, -150), size=(760, 140)),
             [dict(text("", 40, bold=False, shadow=False), horizontalOverflow="Wrap")]),
        button("Claim", "Window/Claim", (0, -340), (640, 170), "Claim"),
        node("Close", rect((1, 1), pivot=(0.5, 0.5), pos=(-40, -40), size=(110, 110)), [
            sliced("sprites/UI/Frames/ButtonRed"),
            {"type": "Button", "transition": "ColorTint", "targetGraphic": "Window/Close"}, {"type": "ButtonClickSound"},
        ], [node("Label", fill(), [text("X", 64)])]),
    ])


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for name, layout in (("WinPanel", win_panel()), ("RewardPanel", reward_panel())):
        path = OUT / (name + ".json")
        body = json.dumps(layout, indent=2) + "\n"
        if check:
            if not path.exists() or path.read_text() != body:
                stale.append(path)
        else:
            path.write_text(body)
    for path in stale:
        print("stale: %s (run tools/gen_result_panels.py)" % path.relative_to(ROOT))
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
