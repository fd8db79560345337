#!/usr/bin/env python3
"""Writes the lose panel's layout, assets/prefabs/UI/Panels/LosePanel.json.

A red window in the middle of the 1080 x 1920 portrait reference with two pages: "Out of time!"
(a clock, the revive for coins, the revive for a video) and "Level failed" (retry, retry for a
video that also returns a life). The close button sits below both pages, so each page has it.

    tools/gen_lose_panel.py            write the file
    tools/gen_lose_panel.py --check    exit 1 when the committed file differs from what this writes
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from gen_hud import STRETCH, node, rect, write_layout  # noqa: E402  the HUD's layout helpers

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "prefabs" / "UI" / "Panels" / "LosePanel.json"

WHITE = [1, 1, 1, 1]
INK = [0.3, 0.04, 0.04, 1]          # outlines of labels on the red window
BUTTON_INK = [0.05, 0.2, 0.05, 1]   # outlines of labels on buttons
BUTTON_SIZE = (720, 170)


def image(sprite=None, color=WHITE, sliced=False, raycast=False):
    out = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        out["sprite"] = sprite
    if sliced:
        out["imageType"] = "Sliced"
    return out


def label(text, size, outline=BUTTON_INK, width=4):
    return {"type": "Text", "text": text, "fontSize": size, "fontStyle": "Bold", "color": WHITE,
            "alignment": "MiddleCenter", "raycastTarget": False, "horizontalOverflow": "Overflow",
            "verticalOverflow": "Overflow", "outlineColor": outline, "outlineWidth": width}


def title(text):
    return node("Title", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -70), size=(-80, 160)), [label(text, 80, INK, 5)])


def icon(name, sprite, x, size=110):
    return node(name, rect(pos=(x, 0), size=(size, size)), [image(f"sprites/UI/Icons/{sprite}")])


def button(name, path, y, frame, text, icons=(), size=BUTTON_SIZE, text_x=0):
    """A framed button with a bold label and icons (name, sprite, x) beside it."""
    me = f"{path}/{name}"
    return node(name, rect(pos=(0, y), size=size),
                [image(f"sprites/UI/Frames/{frame}", sliced=True, raycast=True),
                 {"type": "Button", "transition": "ColorTint", "targetGraphic": me}, {"type": "ButtonClickSound"}],
                [node("Label", rect(pos=(text_x, 0), size=(size[0] - 40, size[1])), [label(text, 64)])]
                + [icon(n, s, x) for n, s, x in icons])


def revive_for_coins(path, y):
    """The price button: a green look for a player who can pay, a grey one for one who cannot."""
    me = f"{path}/Revive"
    return node("Revive", rect(pos=(0, y), size=BUTTON_SIZE),
                [image(color=[1, 1, 1, 0], raycast=True),
                 {"type": "Button", "transition": "None"}, {"type": "ButtonClickSound"},
                 {"type": "PurchaseButton", "button": me, "price": f"{me}/Price",
                  "enabledState": f"{me}/Enabled", "disabledState": f"{me}/Disabled"}],
                [node("Enabled", STRETCH, [image("sprites/UI/Frames/ButtonGreen", sliced=True)]),
                 node("Disabled", STRETCH, [image("sprites/UI/Frames/ButtonGrey", sliced=True)]),
                 icon("Coin", "Coin", -90),
                 node("Price", rect(pos=(60, 0), size=(300, 150)), [label("900", 68)])])


def extra_time_page(path):
    me = f"{path}/ExtraTime"
    return node("ExtraTime", STRETCH, [], [
        title("Out of time!"),
        node("Clock", rect(pos=(0, 270), size=(250, 250)), [image("sprites/UI/Icons/Clock")]),
        revive_for_coins(me, 20),
        button("ReviveRv", me, -190, "ButtonGreen", "Revive", [("Video", "Video", -230)], text_x=50),
    ])


def level_failed_page(path):
    me = f"{path}/LevelFailed"
    return node("LevelFailed", STRETCH, [], [
        title("Level failed"),
        node("Heart", rect(pos=(0, 300), size=(220, 220)), [image("sprites/UI/Icons/Heart")]),
        button("Retry", me, 40, "ButtonGreen", "Retry"),
        button("RetryRv", me, -170, "ButtonGreen", "Retry", [("Video", "Video", -230), ("Heart", "Heart", 230)]),
    ])


def lose_panel():
    window = "Window"
    return {
        "name": "LosePanel",
        "rectTransform": {},
        "components": [
            {"type": "Canvas", "sortingOrder": 30, "scaleMode": "ScaleWithScreenSize",
             "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
            {"type": "CanvasGroup"},
            {"type": "LosePanelView", "sceneType": "LosePanel", "canvasGroup": ".",
             "appearEffects": ["Backdrop", window],
             "closeButton": f"{window}/Close",
             "reviveButton": f"{window}/ExtraTime/Revive",
             "reviveRvButton": f"{window}/ExtraTime/ReviveRv",
             "retryButton": f"{window}/LevelFailed/Retry",
             "retryRvButton": f"{window}/LevelFailed/RetryRv",
             "extraTimePanel": f"{window}/ExtraTime",
             "levelFailedPanel": f"{window}/LevelFailed"},
        ],
        "children": [
            node("Backdrop", STRETCH,
                 [image(color=[0, 0, 0, 0.65], raycast=True), {"type": "CanvasGroup"},
                  {"type": "AppearEffectAlphaCanvas", "showDuration": 0.25, "showEase": "OutQuad", "hideDelay": 0.1,
                   "hideDuration": 0.25, "hideEase": "InQuad"}]),
            node(window, rect(size=(900, 1300)),
                 [image("sprites/UI/Frames/WindowRed", sliced=True, raycast=True),
                  {"type": "AppearEffectScale", "showDelay": 0.05, "showDuration": 0.35, "showEase": "OutBack",
                   "hideDuration": 0.25, "hideEase": "InBack"}],
                 [extra_time_page(window), level_failed_page(window),
                  button("Close", window, -470, "ButtonRed", "Close", size=(520, 140))]),
        ],
    }


def main():
    return write_layout(OUT, lose_panel(), "gen_lose_panel.py")


if __name__ == "__main__":
    sys.exit(main())
