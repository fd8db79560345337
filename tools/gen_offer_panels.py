#!/usr/bin/env python3
"""Writes the pause, exit-warning, refill-lives and buy-booster panel templates.

A window over a dimmed backdrop, inside the safe area of a 1080 x 1920 canvas: a bold title,
the panel's content and a close button in the window's corner. Run from the repository root:
    python3 tools/gen_offer_panels.py
"""

import json
import os

OUT = os.path.join("assets", "prefabs", "UI", "Panels")
WHITE = [1, 1, 1, 1]
TITLE = [1, 0.9, 0.3, 1]
TITLE_OUTLINE = [0.05, 0.25, 0.05, 1]
SHADOW = [0, 0.2, 0.05, 0.6]


def rect(size, pos=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def node(name, rt, components=(), children=()):
    out = {"name": name, "rectTransform": rt, "components": list(components)}
    if children:
        out["children"] = list(children)
    return out


def text(value, size, color=WHITE, bold=True, outline=None, shadow=True, align="MiddleCenter"):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align,
         "horizontalOverflow": "Wrap" if not bold else "Overflow", "verticalOverflow": "Overflow",
         "raycastTarget": False, "color": color}
    if bold:
        c["fontStyle"] = "Bold"
    if outline:
        c["outlineColor"] = outline
        c["outlineWidth"] = 5
    elif shadow:
        c["shadowColor"] = SHADOW
        c["shadowOffset"] = [0, -4]
    return c


def image(sprite=None, color=None, sliced=False, raycast=True):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if sliced:
        c["imageType"] = "Sliced"
    if not raycast:
        c["raycastTarget"] = False
    return c


def icon(name, sprite, size, pos):
    return node(name, rect(size, pos), [image(sprite, raycast=False)])


def button(path, name, frame, label, size, pos, label_size=64, extra=()):
    """A framed button with a centred label; `path` is the template path of the button itself."""
    return node(name, rect(size, pos),
                [image("sprites/UI/Frames/" + frame, sliced=True),
                 {"type": "Button", "transition": "ColorTint", "targetGraphic": path}, {"type": "ButtonClickSound"}],
                [node("Label", stretch(), [text(label, label_size)])] + list(extra))


def close_button(window):
    path = window + "/CloseButton"
    return button(path, "CloseButton", "ButtonRed", "X", (130, 130), (-20, -20), 64) | {
        "rectTransform": rect((130, 130), (-20, -20), anchor=(1, 1), pivot=(1, 1))}


def video_button(window, label, pos):
    path = window + "/WatchRv"
    return button(path, "WatchRv", "ButtonGreen", "", (720, 170), pos, extra=[
        icon("Video", "sprites/UI/Icons/Video", (110, 110), (-230, 0)),
        node("Text", rect((480, 150), (60, 0)), [text(label, 60)])])


def purchase_button(window, label, pos):
    """A PurchaseButton: green with the label when the player can pay, grey when not; the coin
    and the price show over both looks."""
    path = window + "/BuyButton"
    look = lambda name, frame, color: node(name, stretch(), [image("sprites/UI/Frames/" + frame, sliced=True,
                                                                   raycast=False)],
                                           [node("Label", rect((380, 150), (-130, 0)), [text(label, 64, color)])])
    return node("BuyButton", rect((720, 170), pos),
                [image("sprites/UI/Frames/ButtonGreen", sliced=True),
                 {"type": "Button", "transition": "ColorTint", "targetGraphic": path}, {"type": "ButtonClickSound"},
                 {"type": "PurchaseButton", "button": path, "price": path + "/Price",
                  "enabledState": path + "/Enabled", "disabledState": path + "/Disabled"}],
                [look("Enabled", "ButtonGreen", WHITE),
                 look("Disabled", "ButtonGrey", [0.85, 0.85, 0.85, 1]),
                 icon("Coin", "sprites/UI/Icons/Coin", (90, 90), (110, 0)),
                 node("Price", rect((200, 150), (250, 0)), [text("0", 64, align="MiddleLeft")])])


def panel(scene, view, fields, window_size, window_frame, content, sorting=30):
    window = "SafeArea/Window"
    view_component = {"type": view, "sceneType": scene, "canvasGroup": ".",
                      "appearEffects": ["Backdrop", window]}
    view_component.update(fields)
    return node(scene, {}, [
        {"type": "Canvas", "sortingOrder": sorting, "scaleMode": "ScaleWithScreenSize",
         "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
        {"type": "CanvasGroup"},
        view_component,
    ], [
        node("Backdrop", stretch(), [
            image(color=[0, 0, 0, 0.65]), {"type": "CanvasGroup"},
            {"type": "AppearEffectAlphaCanvas", "showDuration": 0.25, "showEase": "OutQuad",
             "hideDelay": 0.1, "hideDuration": 0.25, "hideEase": "InQuad"}]),
        node("SafeArea", stretch(), [{"type": "SafeAreaHelper"}], [
            node("Window", rect(window_size), [
                image("sprites/UI/Frames/" + window_frame, sliced=True),
                {"type": "AppearEffectScale", "showDelay": 0.05, "showDuration": 0.35, "showEase": "OutBack",
                 "hideDuration": 0.25, "hideEase": "InBack"}], content(window))]),
    ])


def title(value, height):
    return node("Title", rect((760, 160), (0, -70), anchor=(0.5, 1), pivot=(0.5, 1)),
                [text(value, 80, TITLE, outline=TITLE_OUTLINE)])


def refill_lives():
    w = "SafeArea/Window"
    return panel("RefillLives", "RefillLivesPanelView", {
        "closeButton": w + "/CloseButton", "watchRv": w + "/WatchRv", "buyButton": w + "/BuyButton",
        "timerText": w + "/Timer"}, (900, 1200), "WindowGreen", lambda w: [
        title("No lives left", 0),
        icon("Heart", "sprites/UI/Icons/Heart", (260, 260), (0, 290)),
        node("NextLife", rect((760, 70), (0, 110)), [text("Next life in", 44, bold=False)]),
        node("Timer", rect((400, 110), (0, 30)), [text("0:00", 76)]),
        purchase_button(w, "Refill", (0, -170)),
        video_button(w, "+1 life", (0, -380)),
        close_button(w)])


def buy_booster():
    w = "SafeArea/Window"
    return panel("BuyBooster", "BuyBoosterPanelView", {
        "iconBooster": w + "/Icon", "boosterName": w + "/Title", "boosterDescription": w + "/Description",
        "closeButton": w + "/CloseButton", "watchRv": w + "/WatchRv", "buyButton": w + "/BuyButton"},
        (900, 1250), "WindowGreen", lambda w: [
        title("Booster", 0),
        icon("Icon", None, (280, 280), (0, 300)),
        node("Pack", rect((200, 100), (170, 190)), [text("x3", 72, outline=TITLE_OUTLINE)]),
        node("Description", rect((760, 170), (0, 40)), [text("", 44, bold=False)]),
        purchase_button(w, "Buy", (0, -180)),
        video_button(w, "Free", (0, -390)),
        close_button(w)])


def pause_panel():
    w = "SafeArea/Window"
    return panel("PausePanel", "PausePanelView", {
        "continueButton": w + "/ContinueButton", "settingsButton": w + "/SettingsButton",
        "exitButton": w + "/ExitButton", "hideButton": w + "/CloseButton"}, (900, 1100), "WindowGreen", lambda w: [
        title("Paused", 0),
        icon("Icon", "sprites/UI/Icons/Pause", (200, 200), (0, 250)),
        button(w + "/ContinueButton", "ContinueButton", "ButtonGreen", "Continue", (720, 170), (0, 40)),
        button(w + "/SettingsButton", "SettingsButton", "ButtonGrey", "Settings", (720, 170), (0, -160)),
        button(w + "/ExitButton", "ExitButton", "ButtonRed", "Exit", (720, 170), (0, -360)),
        close_button(w)])


def exit_warning():
    w = "SafeArea/Window"
    return panel("ExitWarning", "ExitWarningView", {
        "closeButton": w + "/CloseButton", "exitButton": w + "/ExitButton", "stayButton": w + "/StayButton"},
        (900, 900), "WindowRed", lambda w: [
        title("Leave level?", 0),
        node("Body", rect((760, 220), (0, 130)),
             [text("The coins collected in this level will be lost.", 44, bold=False)]),
        button(w + "/StayButton", "StayButton", "ButtonGreen", "Stay", (720, 170), (0, -100)),
        button(w + "/ExitButton", "ExitButton", "ButtonRed", "Leave", (720, 170), (0, -300)),
        close_button(w)], sorting=31)


def main():
    for template in (refill_lives(), buy_booster(), pause_panel(), exit_warning()):
        path = os.path.join(OUT, template["name"] + ".json")
        with open(path, "w") as f:
            json.dump(template, f, indent=1)
            f.write("\n")
        print("wrote", path)


if __name__ == "__main__":
    main()
