#!/usr/bin/env python3
"""Writes the lobby's and the settings panel's layouts, assets/prefabs/UI/Panels/LobbyPanel.json and
SettingsPanel.json.

The lobby, for the 1080 x 1920 portrait reference inside the safe area: the lives (a heart, the
count, "FULL" or the time to the next life) top left, the coins counter top centre-right, the gear
that opens the settings top right; the next level's title large in the middle with the reward
badge under it (hidden until a reward is paid); a big green PLAY button at the bottom.
The settings panel: a window with the sound, vibration and music switches, the terms and privacy
buttons, and close.

    tools/gen_lobby.py            write the files
    tools/gen_lobby.py --check    exit 1 when a committed file differs from what this writes
"""

import json
import sys
from pathlib import Path

from gen_hud import PLATE, STRETCH, WHITE, image, label, node, rect

ROOT = Path(__file__).resolve().parent.parent
PANELS = ROOT / "assets" / "prefabs" / "UI" / "Panels"

# The publisher's pages, opened in the system browser: stand-ins until the publisher gives its own.
TERMS_URL = "https://example.com/skystrike/terms"
PRIVACY_URL = "https://example.com/skystrike/privacy"

BACKDROP = [0.05, 0.09, 0.2, 0.55]
GOLD = [1.0, 0.85, 0.25, 1]
SKY = [0.75, 0.92, 1.0, 1]


def canvas(order):
    return {"type": "Canvas", "sortingOrder": order, "scaleMode": "ScaleWithScreenSize",
            "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}


def button(path, frame, rect_transform, extra=(), children=()):
    """A sliced frame that takes presses; `path` is the button's own path from the panel's root."""
    name = path.rsplit("/", 1)[-1]
    return node(name, rect_transform,
                [image(f"sprites/UI/Frames/{frame}", sliced=True) | {"raycastTarget": True},
                 {"type": "Button", "transition": "ColorTint", "targetGraphic": path}, {"type": "ButtonClickSound"}, *extra], children)


def caption(text, size, color=WHITE, outline=4):
    return node("Label", STRETCH, [label(text, size, color, outline)])


def scale_in(delay=0.0):
    return {"type": "AppearEffectScale", "showDelay": delay, "showDuration": 0.35, "showEase": "OutBack",
            "hideDuration": 0.25, "hideEase": "InBack"}


def slide_down(delay=0.0):
    return {"type": "AppearEffectFromSide", "showSide": [0, 1, 0], "hideSide": [0, 1, 0], "hideRange": 500,
            "showDelay": delay, "showDuration": 0.4, "showEase": "OutBack", "hideDuration": 0.3,
            "hideEase": "InQuad"}


def fade():
    return [{"type": "CanvasGroup"},
            {"type": "AppearEffectAlphaCanvas", "showDuration": 0.25, "showEase": "OutQuad", "hideDelay": 0.1,
             "hideDuration": 0.25, "hideEase": "InQuad"}]


def lobby_panel():
    top, middle = "SafeArea/Top", "SafeArea/Middle"
    lives, coins = f"{top}/Lives", f"{top}/Coins"
    return node(
        "LobbyPanel", {},
        [canvas(10), {"type": "CanvasGroup"},
         {"type": "LobbyPanelView", "sceneType": "LobbyPanel", "canvasGroup": ".",
          "appearEffects": [top, middle, "SafeArea/Play"],
          "playButton": "SafeArea/Play", "settingsButton": f"{top}/Settings",
          "levelText": f"{middle}/Title", "staminaCountText": f"{lives}/Count",
          "staminaStateText": f"{lives}/State", "rewardCountText": f"{middle}/Reward/Amount",
          "rewardGo": f"{middle}/Reward"}],
        [
            node("Backdrop", STRETCH, [{"type": "Image", "color": BACKDROP}]),
            node("SafeArea", STRETCH, [{"type": "SafeAreaHelper"}], [
                node("Top", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 220)), [slide_down()], [
                    node("Lives", rect((0, 1), pivot=(0, 1), pos=(36, -40), size=(400, 140)),
                         [image("sprites/UI/Frames/WindowGrey", PLATE, sliced=True)],
                         [node("Heart", rect((0, 0.5), pos=(72, 0), size=(112, 112)), [image("sprites/UI/Icons/Heart")]),
                          node("Count", rect((0, 0.5), pos=(72, -4), size=(112, 112)), [label("5", 56, outline=4)]),
                          node("State", rect((0, 0), (1, 1), pos=(70, 0), size=(-160, 0)), [label("FULL", 56)])]),
                    node("Coins", rect((1, 1), pivot=(1, 1), pos=(-220, -40), size=(380, 140)),
                         [image("sprites/UI/Frames/WindowGrey", PLATE, sliced=True),
                          {"type": "CurrencyPanelView", "currencyText": f"{coins}/Count", "currencyType": "Soft"}],
                         [node("Coin", rect((0, 0.5), pos=(72, 0), size=(104, 104)), [image("sprites/UI/Icons/Coin")]),
                          node("Count", rect((0, 0), (1, 1), pos=(60, 0), size=(-150, 0)), [label("0", 60, GOLD)])]),
                    button(f"{top}/Settings", "ButtonGrey", rect((1, 1), pivot=(1, 1), pos=(-36, -36), size=(150, 150)),
                           children=[node("Icon", rect(size=(104, 104)), [image("sprites/UI/Icons/Gear")])]),
                ]),
                node("Middle", rect((0, 0.5), (1, 0.5), pos=(0, 220), size=(0, 520)), [scale_in(0.05)], [
                    node("Title", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(-80, 200)),
                         [label("Level 1", 84, outline=6) | {"color": SKY}]),
                    node("Reward", rect((0.5, 0.5), pos=(0, -110), size=(420, 150)),
                         [image("sprites/UI/Frames/WindowGreen", sliced=True)],
                         [node("Coin", rect((0, 0.5), pos=(86, 0), size=(104, 104)), [image("sprites/UI/Icons/Coin")]),
                          node("Amount", rect((0, 0), (1, 1), pos=(60, 0), size=(-160, 0)), [label("+0", 64, GOLD)])])
                    | {"active": False},
                ]),
                button("SafeArea/Play", "ButtonGreen", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 260), size=(660, 230)),
                       [scale_in(0.15)], [caption("PLAY", 72, outline=6)]),
            ]),
        ])


def switch_row(index, kind, text):
    me = f"Window/{kind}"
    return node(kind, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -250 - 170 * index), size=(760, 140)), [], [
        node("Name", rect((0, 0), (0.6, 1)), [label(text, 60, alignment="MiddleLeft")]),
        button(f"{me}/Switch", "ButtonGreen", rect((1, 0.5), pivot=(1, 0.5), size=(260, 130)),
               [{"type": "SettingsSwitch", "kind": kind, "button": f"{me}/Switch", "stateText": f"{me}/Switch/Label"}],
               [caption("ON", 60)]),
    ])


def settings_panel():
    kinds = [("Sound", "Sound"), ("Vibration", "Vibration"), ("Music", "Music")]
    return node(
        "SettingsPanel", {},
        [canvas(30), {"type": "CanvasGroup"},
         {"type": "SettingsPanelView", "sceneType": "SettingsPanel", "canvasGroup": ".",
          "appearEffects": ["Backdrop", "Window"], "closeButton": "Window/Close", "termsButton": "Window/Terms",
          "privacyButton": "Window/Privacy", "termsUrl": TERMS_URL, "privacyUrl": PRIVACY_URL,
          "switches": [f"Window/{kind}/Switch" for kind, _ in kinds]}],
        [
            node("Backdrop", STRETCH, [{"type": "Image", "color": [0, 0, 0, 0.65]}, *fade()]),
            node("Window", rect(size=(900, 1300)),
                 [image("sprites/UI/Frames/WindowGreen", sliced=True) | {"raycastTarget": True}, scale_in(0.05)], [
                     node("Title", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -60), size=(-80, 160)),
                          [label("Settings", 80, [1, 0.9, 0.3, 1], outline=5)]),
                     *(switch_row(i, kind, text) for i, (kind, text) in enumerate(kinds)),
                     button("Window/Terms", "ButtonGrey", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 400), size=(700, 140)),
                            children=[caption("Terms of use", 60)]),
                     button("Window/Privacy", "ButtonGrey", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 230), size=(700, 140)),
                            children=[caption("Privacy policy", 60)]),
                     button("Window/Close", "ButtonRed", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 50), size=(500, 150)),
                            children=[caption("Close", 64)]),
                 ]),
        ])


def main():
    outputs = {PANELS / "LobbyPanel.json": lobby_panel(), PANELS / "SettingsPanel.json": settings_panel()}
    check = "--check" in sys.argv[1:]
    status = 0
    for path, tree in outputs.items():
        text = json.dumps(tree, indent=1) + "\n"
        if check:
            if not path.exists() or path.read_text() != text:
                print(f"{path.relative_to(ROOT)} is not what tools/gen_lobby.py writes; run it")
                status = 1
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
        print(f"wrote {path.relative_to(ROOT)}")
    return status


if __name__ == "__main__":
    sys.exit(main())
