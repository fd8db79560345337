#!/usr/bin/env python3
"""Writes the level HUD's layout, assets/prefabs/UI/Panels/GamePanel.json.

The HUD is laid out for the 1080 x 1920 portrait reference inside the safe area: the pause
button top left, the timer top centre, the goals below it, the experience bar below the goals,
the two booster buttons bottom left and right and the reload gauge bottom centre. Markers fly
above everything, so their layer is the last child.

    tools/gen_hud.py            write the file
    tools/gen_hud.py --check    exit 1 when the committed file differs from what this writes
"""

import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "prefabs" / "UI" / "Panels" / "GamePanel.json"

WHITE = [1, 1, 1, 1]
INK = [0.08, 0.1, 0.16, 1]          # outlines of labels
PLATE = [0.12, 0.16, 0.26, 0.78]    # the dark, see-through plates behind HUD groups
TRACK = [0.02, 0.03, 0.06, 0.6]     # empty part of a bar
GOLD = [1.0, 0.8, 0.2, 1]
RELOAD = [1.0, 0.55, 0.15, 1]
BOOST_FILL = [0.55, 0.95, 1.0, 1]


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


STRETCH = rect((0, 0), (1, 1))


def node(name, rect_transform, components=(), children=()):
    out = {"name": name, "rectTransform": rect_transform, "components": list(components)}
    if children:
        out["children"] = list(children)
    return out


def image(sprite=None, color=WHITE, sliced=False):
    out = {"type": "Image", "color": color, "raycastTarget": False}
    if sprite:
        out["sprite"] = sprite
    if sliced:
        out["imageType"] = "Sliced"
    return out


def label(text, size, color=WHITE, outline=3, alignment="MiddleCenter"):
    return {"type": "Text", "text": text, "fontSize": size, "fontStyle": "Bold", "color": color,
            "alignment": alignment, "raycastTarget": False, "horizontalOverflow": "Overflow",
            "verticalOverflow": "Overflow", "outlineColor": INK, "outlineWidth": outline}


def bar(name, path, rect_transform, fill_color, max_value=1.0, value=None):
    """A slider drawn as a track and a fill of the white bar sprite; nothing on it takes a touch."""
    rounded = {"pixelsPerUnitMultiplier": 2.5}
    return node(name, rect_transform,
                [{"type": "Slider", "interactable": False, "transition": "None", "minValue": 0,
                  "maxValue": max_value, "value": max_value if value is None else value,
                  "fillRect": f"{path}/{name}/Fill"}],
                [node("Track", STRETCH, [image("sprites/UI/Frames/Bar", TRACK, sliced=True) | rounded]),
                 node("Fill", STRETCH, [image("sprites/UI/Frames/Bar", fill_color, sliced=True) | rounded])])


def slide_in(side, delay=0.0):
    return {"type": "AppearEffectFromSide", "showSide": [0, side, 0], "hideSide": [0, side, 0], "hideRange": 700,
            "showDelay": delay, "showDuration": 0.45, "showEase": "OutBack", "hideDuration": 0.3,
            "hideEase": "InQuad"}


def pause_button(path):
    me = f"{path}/PauseButton"
    return node("PauseButton", rect((0, 1), pivot=(0, 1), pos=(36, -36), size=(150, 150)),
                [image("sprites/UI/Frames/ButtonGreen", sliced=True) | {"raycastTarget": True},
                 {"type": "Button", "targetGraphic": me},
                 {"type": "ButtonClickSound"},
                 {"type": "PauseButtonView", "button": me}],
                [node("Icon", rect(size=(96, 96)), [image("sprites/UI/Icons/Pause")])])


def timer(path):
    me = f"{path}/Timer"
    return node("Timer", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(520, 140)),
                [image("sprites/UI/Frames/WindowGrey", PLATE, sliced=True),
                 {"type": "TimerView", "fillImage": f"{me}/Bar/Fill", "progressBar": f"{me}/Bar",
                  "timeText": f"{me}/Time",
                  # red when little time is left, through amber, to green at full time
                  "colorProgressBar": {"colorKeys": [[0, 0.95, 0.25, 0.2], [0.35, 1.0, 0.75, 0.15],
                                                     [1, 0.35, 0.9, 0.35]]}}],
                [node("Clock", rect((0, 0.5), pos=(78, 0), size=(96, 96)), [image("sprites/UI/Icons/Clock")]),
                 node("Time", rect((0, 0.35), (1, 1), pos=(60, -4), size=(-150, 0)), [label("0:00", 64)]),
                 bar("Bar", me, rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(62, 24), size=(-184, 26)), [1, 1, 1, 1])])


def goals():
    return node("Goals", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -200), size=(960, 240)),
                [{"type": "HorizontalLayoutGroup", "spacing": 28, "childAlignment": "MiddleCenter",
                  "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
                  "childForceExpandHeight": False},
                 {"type": "GoalsPanelView", "goalPrefab": "Prefabs/UI/Goal"}])


def xp_bar(path):
    me = f"{path}/XpBar"
    return node("XpBar", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -620), size=(820, 84)),
                [{"type": "XpProgressBarView", "slider": f"{me}/Bar", "levelText": f"{me}/Badge/Level",
                  "bar": f"{me}/Bar", "popupTemplate": "Prefabs/UI/XpPopup", "lvlupAnim": "Prefabs/UI/LevelUpBurst",
                  # popups of size 44 need wider columns than the defaults; the highest row
                  # stays below the goals' counters
                  "stepX": 72, "stepY": 20, "topOffset": 16}],
                [bar("Bar", me, rect((0, 0.5), (1, 0.5), pos=(120, 0), size=(-260, 36)), GOLD, max_value=10, value=0),
                 node("Badge", rect((0, 0.5), pivot=(0, 0.5), size=(240, 84)),
                      [image("sprites/UI/Frames/ButtonGreen", sliced=True)],
                      [node("Level", STRETCH, [label("Level 1", 40)])])])


def marker(name, path, type_, rect_transform):
    """An empty rect whose position is where a tutorial popup or its hand goes."""
    return node(name, rect_transform, [{"type": "TutoriableObject", "objectType": type_, "targetTransformPivot": path}])


def booster_button(path, name, booster, icon, left, tutorial):
    me = f"{path}/{name}"
    # The popup stands above the button, shifted inwards to the screen's middle (the button's
    # centre is 155 from the edge, 385 from the middle) so the whole bubble stays on screen; the
    # hand's finger touches the button's upper half.
    popup_x = 385 if left else -385
    corner = (0, 0) if left else (1, 0)
    x = 40 if left else -40
    unlocked = f"{me}/Unlocked"
    return node(name, rect(corner, pivot=corner, pos=(x, 40), size=(230, 230)),
                [image(color=[1, 1, 1, 0]) | {"raycastTarget": True},
                 {"type": "Button", "targetGraphic": unlocked},
                 {"type": "ButtonClickSound"},
                 {"type": "BoostButtonView", "boosterType": booster, "button": me,
                  "boosterSlider": f"{unlocked}/Slider", "unlockedPanel": unlocked, "lockedPanel": f"{me}/Locked",
                  "boosterCountText": f"{unlocked}/Count/Text", "boosterCountPanel": f"{unlocked}/Count",
                  "purchaseBoosterPanel": f"{unlocked}/Purchase", "openLvlText": f"{me}/Locked/Level"}],
                [node("Unlocked", STRETCH, [image("sprites/UI/Frames/ButtonGreen", sliced=True)],
                      [node("Icon", rect(pos=(0, 14), size=(150, 150)), [image(icon)]),
                       bar("Slider", unlocked, rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 26), size=(-64, 20)),
                           BOOST_FILL),
                       node("Count", rect((1, 1), pos=(-18, -18), size=(84, 84)),
                            [image("sprites/UI/Frames/ButtonRed", sliced=True) | {"pixelsPerUnitMultiplier": 1.5}],
                            [node("Text", STRETCH, [label("0", 44)])]),
                       node("Purchase", rect((1, 1), pos=(-18, -18), size=(84, 84)),
                            [image("sprites/UI/Frames/ButtonGrey", sliced=True) | {"pixelsPerUnitMultiplier": 1.5}],
                            [node("Coin", rect(size=(60, 60)), [image("sprites/UI/Icons/Coin")])])]),
                 node("Locked", STRETCH, [image("sprites/UI/Frames/ButtonGrey", sliced=True)],
                      [node("Lock", rect(pos=(0, 24), size=(110, 110)), [image("sprites/UI/Icons/Lock")]),
                       node("Level", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 22), size=(0, 60)),
                            [label("lvl 1", 44)])]),
                 marker("TutorialPopup", f"{me}/TutorialPopup", tutorial, rect((0.5, 1), pos=(popup_x, 190))),
                 marker("TutorialClick", f"{me}/TutorialClick", tutorial + "Click", rect(pos=(0, 60)))])


def reload_gauge(path):
    me = f"{path}/Reload"
    return node("Reload", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 70), size=(400, 110)),
                [image("sprites/UI/Frames/WindowGrey", PLATE, sliced=True),
                 {"type": "WeaponReloaderView", "progressBar": f"{me}/Bar"}],
                [node("Bomb", rect((0, 0.5), pos=(66, 0), size=(84, 84)), [image("sprites/UI/Icons/Bomb")]),
                 bar("Bar", me, rect((0, 0.5), (1, 0.5), pos=(52, 0), size=(-168, 32)), RELOAD)])


INK_TEXT = [0.16, 0.17, 0.24, 1]
HEADER = [0.86, 0.3, 0.1, 1]


def bubble_text(text, size, color):
    return {"type": "Text", "text": text, "fontSize": size, "fontStyle": "Bold", "color": color,
            "alignment": "MiddleCenter", "raycastTarget": False, "horizontalOverflow": "Overflow",
            "verticalOverflow": "Overflow"}


def popup(name, path, tail=False):
    """A speech bubble: a bold header over the body text. Only the hand and the bubble are drawn;
    nothing in it takes a touch, so the drags still reach the game input beneath."""
    me = f"{path}/{name}"
    children = []
    if tail:
        # Drawn first, so the bubble covers the tail's base.
        children.append(node("Tail", rect((0.5, 1), pivot=(0.5, 0), pos=(0, -14), size=(90, 80)),
                             [image("sprites/UI/Icons/BubbleTail")]))
    children += [node("Frame", STRETCH, [image("sprites/UI/Frames/Bubble", sliced=True)]),
                 node("Header", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -30), size=(-60, 80)),
                      [bubble_text("", 62, HEADER)]),
                 node("Body", rect((0, 0), (1, 1), pos=(0, -40), size=(-60, -120)), [bubble_text("", 50, INK_TEXT)])]
    # Wide enough for the longest header, "Release your finger", with a margin each side.
    return node(name, rect(size=(860, 270)),
                [{"type": "TutorialPopupText", "headerText": f"{me}/Header", "bodyText": f"{me}/Body",
                  "canvas": ".", "pointer": f"{path}/Pointer", "pointerAnimator": f"{path}/Pointer"}],
                children)


def pointer():
    """The pointing hand: its finger tip is the rect's pivot; the animator moves the Hand inside."""
    return node("Pointer", rect(pivot=(0.5, 1), size=(150, 176)),
                [{"type": "Animator", "controller": "anim/pointer", "updateMode": "UnscaledTime"}],
                [node("Hand", rect((0.5, 1), pivot=(0.5, 1), size=(150, 176)), [image("sprites/UI/Icons/Hand")])])


def tutorial(name, view, type_, alternative=False):
    path = f"Tutorials/{name}"
    fields = {"tutorialType": view, "tutorialPopupText": f"{path}/Popup", "buildingArrowPrefab": "Prefabs/Tutorial/BuildingArrow"}
    children = [popup("Popup", path)]
    if alternative:
        fields["alternativeTutorialPopupText"] = f"{path}/AlternativePopup"
        children.append(popup("AlternativePopup", path, tail=True))
    children.append(pointer())
    return node(name, STRETCH, [{"type": type_} | fields], children)


def screen_markers(path):
    """Where the main tutorial's popups and hand go, in the safe area; a popup is 270 high, the
    top band (timer, goals, experience bar) ends 720 below the top, and the sliding hand keeps
    below the plane and above the reload gauge."""
    me = f"{path}/TutorialMarkers"
    centre = (0.5, 0.5)
    return node("TutorialMarkers", STRETCH, [], [
        marker("ScreenCenter", f"{me}/ScreenCenter", "ScreenCenter", rect(centre)),
        marker("ScreenCenterABitHigher", f"{me}/ScreenCenterABitHigher", "ScreenCenterABitHigher",
               rect(centre, pos=(0, 90))),
        marker("ScreenCenterABitRighter", f"{me}/ScreenCenterABitRighter", "ScreenCenterABitRighter",
               rect(centre, pos=(250, -200))),
        marker("ScreenBottom", f"{me}/ScreenBottom", "ScreenBottom", rect((0.5, 0), pos=(0, 370))),
        marker("ScreenTop", f"{me}/ScreenTop", "ScreenTop", rect((0.5, 1), pos=(0, -880))),
        marker("AimTarget", f"{me}/AimTarget", "AimTarget", rect(centre, pos=(0, -420))),
        marker("MoveAttention", f"{me}/MoveAttention", "MoveAttention", rect((0.5, 0), pos=(0, 370))),
        # Below the experience bar; the bubble's tail points up at the goals.
        marker("Goals", f"{me}/Goals", "Goals", rect((0.5, 1), pos=(0, -890))),
    ])


def game_panel():
    top, bottom = "SafeArea/Top", "SafeArea/Bottom"
    return node(
        "GamePanel", {},
        [{"type": "Canvas", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
          "matchWidthOrHeight": 0.5},
         {"type": "CanvasGroup"},
         {"type": "GamePanelView", "sceneType": "GamePanel", "canvasGroup": ".", "canvas": ".",
          "appearEffects": [top, bottom], "flyingGoal": "Prefabs/UI/FlyingGoal",
          "parentForFlyingGoals": "Markers", "sendDelay": 0.05}],
        [
            # Beneath every button: presses that no button takes steer the plane.
            node("GameInput", STRETCH, [{"type": "Image", "color": [0, 0, 0, 0]},
                                        {"type": "GameInputView", "boostButtonRect": f"{bottom}/SpeedBooster"}]),
            node("SafeArea", STRETCH, [{"type": "SafeAreaHelper"}], [
                node("Top", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 720)), [slide_in(1)],
                     [pause_button(top), timer(top), goals(), xp_bar(top)]),
                node("Bottom", rect((0, 0), (1, 0), pivot=(0.5, 0), size=(0, 320)), [slide_in(-1, 0.1)],
                     [booster_button(bottom, "SpeedBooster", "SpeedBooster", "sprites/Boosters/Speed", True,
                                     "BoosterSpeedUp"),
                      booster_button(bottom, "LevelUpBooster", "LevelUpBooster", "sprites/Boosters/LevelUp",
                                     False, "LevelUpBooster"),
                      reload_gauge(bottom)]),
                screen_markers("SafeArea"),
            ]),
            node("Markers", STRETCH),
            # Over everything: the popups must read over the HUD and the level.
            node("Tutorials", STRETCH, [], [
                tutorial("MainTutorial", "Main", "MainTutorialView", alternative=True),
                tutorial("LevelUpBoosterTutorial", "LevelUpBooster", "LevelUpBoosterTutorialView"),
                tutorial("SpeedUpBoosterTutorial", "SpeedBooster", "SpeedUpBoosterTutorialView"),
            ]),
        ])


def write_layout(out, layout, tool):
    """Writes `layout` to `out`, or with --check only says whether the file already holds it."""
    text = json.dumps(layout, indent=1) + "\n"
    if "--check" in sys.argv[1:]:
        if not out.exists() or out.read_text() != text:
            print(f"{out.relative_to(ROOT)} is not what tools/{tool} writes; run it")
            return 1
        return 0
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(text)
    print(f"wrote {out.relative_to(ROOT)}")
    return 0


def main():
    return write_layout(OUT, game_panel(), "gen_hud.py")


if __name__ == "__main__":
    sys.exit(main())
