#!/usr/bin/env python3
"""Writes the debug console's templates under assets/prefabs/UI/Debug/.

BriselDebugScene.json is the console over the game: a dark see-through backdrop that takes every
touch, the category buttons down the left side, the page of the chosen category beside them and
the log page in the same place. The item templates are what the console spawns on its pages;
PinnedButtonsLayout.json is the strip of pinned actions and DebugPanelTrigger.json the small
button that opens the console. Laid out for the 1080 x 1920 reference inside the safe area; the
strip and the trigger keep clear of the HUD (pause top left, timer and goals top centre, the
experience bar below them, boosters in the bottom corners: tools/gen_hud.py).

    tools/gen_debug_console.py            write the files
    tools/gen_debug_console.py --check    exit 1 when a committed file differs from what this writes
"""

import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from gen_hud import STRETCH, node, rect  # noqa: E402  the HUD's layout helpers

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "prefabs" / "UI" / "Debug"

WHITE = [1, 1, 1, 1]
INK = [0.05, 0.06, 0.1, 1]
BACKDROP = [0.02, 0.03, 0.06, 0.93]
PLATE = [0.16, 0.2, 0.3, 0.9]
FIELD = [0.95, 0.96, 1.0, 1]
DARK_TEXT = [0.08, 0.1, 0.16, 1]
LOG_TEXT = [0.75, 0.95, 0.75, 1]
TITLE = [1.0, 0.85, 0.3, 1]

# the HUD's top group is 720 high and its bottom group 320 (tools/gen_hud.py)
HUD_TOP = 730
HUD_BOTTOM = 300


def inset(left, right, top, bottom):
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [(left - right) / 2, (bottom - top) / 2], "sizeDelta": [-(left + right), -(top + bottom)]}


def image(sprite=None, color=WHITE, sliced=False, raycast=False):
    out = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        out["sprite"] = sprite
    if sliced:
        out["imageType"] = "Sliced"
    return out


def label(text, size, color=WHITE, alignment="MiddleCenter", outline=2, wrap=False):
    out = {"type": "Text", "text": text, "fontSize": size, "fontStyle": "Bold", "color": color,
           "alignment": alignment, "raycastTarget": False,
           "horizontalOverflow": "Wrap" if wrap else "Overflow", "verticalOverflow": "Overflow"}
    if outline:
        out |= {"outlineColor": INK, "outlineWidth": outline}
    return out


def button_face(sprite, me):
    return [image(f"sprites/UI/Frames/{sprite}", sliced=True, raycast=True) | {"pixelsPerUnitMultiplier": 1.6},
            {"type": "Button", "targetGraphic": me}, {"type": "ButtonClickSound"}]


def column(spacing, alignment="UpperLeft", padding=(0, 0, 0, 0), horizontal=False):
    return {"type": "HorizontalLayoutGroup" if horizontal else "VerticalLayoutGroup", "spacing": spacing,
            "childAlignment": alignment, "padding": list(padding), "childControlWidth": False,
            "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}


def canvas(order):
    return {"type": "Canvas", "sortingOrder": order, "scaleMode": "ScaleWithScreenSize",
            "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}


PAGE_WIDTH = 650


def category_button():
    return node("DebugCategoryButton", rect(size=(330, 110)),
                button_face("ButtonGrey", ".") +
                [{"type": "DebugButton", "button": ".", "buttonText": "Label", "withPin": False}],
                [node("Label", inset(12, 12, 0, 0), [label("Category", 32)])])


def action_button():
    return node("DebugActionButton", rect(size=(PAGE_WIDTH, 110)),
                button_face("ButtonGreen", ".") +
                [{"type": "DebugButton", "button": ".", "buttonText": "Label", "withPin": True, "pinButton": "Pin",
                  "pinButtonText": "Pin/Label"}],
                [node("Label", inset(24, 170, 0, 0), [label("Action", 32, alignment="MiddleLeft")]),
                 node("Pin", rect((1, 0.5), pivot=(1, 0.5), pos=(-14, 0), size=(140, 84)),
                      button_face("ButtonGrey", "Pin"), [node("Label", STRETCH, [label("pin", 30)])])])


def field_item():
    return node("DebugField", rect(size=(PAGE_WIDTH, 110)),
                [image("sprites/UI/Frames/WindowGrey", PLATE, sliced=True) | {"pixelsPerUnitMultiplier": 2},
                 {"type": "DebugField", "inputField": "Input", "fieldText": "Label", "nextButton": "Next",
                  "previousButton": "Previous"}],
                [node("Label", rect((0, 0.5), pivot=(0, 0.5), pos=(24, 0), size=(250, 90)),
                      [label("Field", 30, alignment="MiddleLeft")]),
                 node("Previous", rect((1, 0.5), pivot=(1, 0.5), pos=(-292, 0), size=(84, 84)),
                      button_face("ButtonGrey", "Previous"), [node("Label", STRETCH, [label("-", 44)])]),
                 node("Input", rect((1, 0.5), pivot=(1, 0.5), pos=(-112, 0), size=(172, 84)),
                      [image("sprites/UI/Frames/Bar", FIELD, sliced=True, raycast=True),
                       {"type": "InputField", "targetGraphic": "Input", "textComponent": "Input/Text",
                        "characterLimit": 12}],
                      [node("Text", inset(12, 12, 0, 0), [label("0", 34, DARK_TEXT, outline=0)])]),
                 node("Next", rect((1, 0.5), pivot=(1, 0.5), pos=(-16, 0), size=(84, 84)),
                      button_face("ButtonGrey", "Next"), [node("Label", STRETCH, [label("+", 44)])])])


def text_item(name, component, field):
    return node(name, rect(size=(PAGE_WIDTH, 80)),
                [image("sprites/UI/Frames/WindowGrey", PLATE, sliced=True) | {"pixelsPerUnitMultiplier": 2},
                 {"type": component, field: "Text"}],
                [node("Text", inset(24, 24, 0, 0), [label("Name : value", 30, alignment="MiddleLeft")])])


def console_scene():
    safe = "SafeArea"
    top = 130
    return node(
        "BriselDebugScene", {},
        [canvas(200),
         {"type": "BriselDebuggerController",
          "fieldItemPrefab": "Prefabs/UI/Debug/DebugField",
          "categoryButtonPrefab": "Prefabs/UI/Debug/DebugCategoryButton",
          "propertyItemPrefab": "Prefabs/UI/Debug/DebugPropertyItem",
          "methodButtonPrefab": "Prefabs/UI/Debug/DebugActionButton",
          "returnMethodItemPrefab": "Prefabs/UI/Debug/DebugReturnMethodItem",
          "categoriesParent": f"{safe}/Categories", "buttonsParent": f"{safe}/Page",
          "console": f"{safe}/Console"}],
        [
            # Takes every touch, so nothing under the console reacts while it is open.
            node("Backdrop", STRETCH, [image(color=BACKDROP, raycast=True)]),
            node(safe, STRETCH, [{"type": "SafeAreaHelper"}], [
                node("Title", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -24), size=(0, 90)),
                     [label("Debug console", 54, TITLE, outline=3)]),
                node("Categories", rect((0, 1), pivot=(0, 1), pos=(20, -top), size=(330, 1760)),
                     [column(10)]),
                node("PagePlate", rect((0, 1), pivot=(0, 1), pos=(366, -top), size=(694, 1760)),
                     [image("sprites/UI/Frames/WindowGrey", PLATE, sliced=True)]),
                node("Page", rect((0, 1), pivot=(0, 1), pos=(388, -top - 22), size=(PAGE_WIDTH, 1716)),
                     [column(12)]),
                node("Console", rect((0, 1), pivot=(0, 1), pos=(388, -top - 22), size=(PAGE_WIDTH, 1716)),
                     [{"type": "DebugLogView", "text": f"{safe}/Console/Text", "maxLines": 40, "maxLineLength": 140}],
                     [node("Text", STRETCH,
                           [label("", 22, LOG_TEXT, alignment="LowerLeft", outline=0, wrap=True)
                            | {"fontStyle": "Normal", "verticalOverflow": "Truncate"}])]),
            ]),
        ])


def pinned_button():
    return node("DebugPinnedButton", rect(size=(270, 100)),
                button_face("ButtonGreen", ".") +
                [{"type": "DebugPinnedButton", "buttonText": "Label", "button": ".", "unPinButton": "Unpin"}],
                [node("Label", inset(14, 40, 6, 6), [label("Action", 24, wrap=True)]),
                 node("Unpin", rect((1, 1), pivot=(1, 1), pos=(-4, -4), size=(48, 48)),
                      button_face("ButtonRed", "Unpin"), [node("Label", STRETCH, [label("x", 28)])])])


def pinned_strip():
    safe = "SafeArea"
    return node(
        "PinnedButtonsLayout", {},
        [canvas(150),
         {"type": "PinnedButtonsLayout", "verticalLayout": f"{safe}/Vertical",
          "horizontalLayout": f"{safe}/Horizontal", "pinnedButtonPrefab": "Prefabs/UI/Debug/DebugPinnedButton"}],
        [node(safe, STRETCH, [{"type": "SafeAreaHelper"}], [
            # Between the HUD's top and bottom groups, so the strip hides none of its buttons.
            node("Vertical", STRETCH, [column(12, "MiddleLeft", (16, 16, HUD_TOP, HUD_BOTTOM))]),
            node("Horizontal", STRETCH, [column(12, "UpperCenter", (16, 16, HUD_TOP, HUD_BOTTOM), horizontal=True)]),
        ])])


def trigger():
    me = "SafeArea/Trigger"
    return node(
        "DebugPanelTrigger", {},
        [canvas(160), {"type": "DebugPanelTrigger", "button": me}],
        [node("SafeArea", STRETCH, [{"type": "SafeAreaHelper"}], [
            # Right edge, above the booster button of that corner and below the strip's band.
            node("Trigger", rect((1, 0), pivot=(1, 0), pos=(-10, 400), size=(84, 84)),
                 [image("sprites/UI/Frames/ButtonGrey", [1, 1, 1, 0.4], sliced=True, raycast=True),
                  {"type": "Button", "targetGraphic": me}, {"type": "ButtonClickSound"}],
                 [node("Label", STRETCH, [label("DBG", 26, [1, 1, 1, 0.7], outline=0)])]),
        ])])


FILES = {
    "BriselDebugScene.json": console_scene,
    "DebugCategoryButton.json": category_button,
    "DebugActionButton.json": action_button,
    "DebugField.json": field_item,
    "DebugPropertyItem.json": lambda: text_item("DebugPropertyItem", "DebugPropertyItem", "text"),
    "DebugReturnMethodItem.json": lambda: text_item("DebugReturnMethodItem", "DebugReturnMethodItem", "fieldText"),
    "DebugPinnedButton.json": pinned_button,
    "PinnedButtonsLayout.json": pinned_strip,
    "DebugPanelTrigger.json": trigger,
}


def main():
    check = "--check" in sys.argv[1:]
    status = 0
    for name, build in FILES.items():
        out = OUT / name
        text = json.dumps(build(), indent=1) + "\n"
        if check:
            if not out.exists() or out.read_text() != text:
                print(f"{out.relative_to(ROOT)} is not what tools/gen_debug_console.py writes; run it")
                status = 1
            continue
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_text(text)
        print(f"wrote {out.relative_to(ROOT)}")
    return status


if __name__ == "__main__":
    sys.exit(main())
