#!/usr/bin/env python3
"""Writes the game's one scene, content/Scenes/Farm.json, and the few materials only it uses.

    python3 tools/make_scene.py content

The scene holds the managers, the six screens laid out on the 1080 x 1920 portrait reference
(each anchored to an edge or the centre, so a landscape window shows them whole), the main
camera, the light, the ground, and the course pieces included by template from
Prefabs/Course/ when they exist. Edit this file, not the JSON, and run it again.
"""
import json
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import contentkit as kit  # noqa: E402
from make_icons import box, circle, ellipse, render, ring_arc, segment, subtract, union, write_png  # noqa: E402

# --- colours (real-valued RGBA)
WHITE = [1, 1, 1, 1]
ORANGE = [253 / 255, 147 / 255, 49 / 255, 1]
DARK = [0.12, 0.10, 0.08, 1]
SHADE = [0, 0, 0, 0.45]
CLEAR = [1, 1, 1, 0]
GREEN = [0.30, 0.69, 0.31, 1]
BLUE = [0.35, 0.60, 0.90, 1]
PINK = [0.93, 0.47, 0.62, 1]
GREY = [0.35, 0.35, 0.38, 0.9]
PANEL = [1, 1, 1, 0.85]

# Course pieces by step, in racing order; included only when their template exists.
COURSE = ["Step1", "Step2", "Step3"]
# Pieces that lie over the whole course rather than in one step.
COURSE_EXTRAS = ["Sheep"]


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    r = {"type": "RectTransform", "AnchorMin": list(anchor), "AnchorMax": list(anchor_max or anchor),
         "AnchoredPosition": list(pos), "SizeDelta": list(size)}
    if pivot:
        r["Pivot"] = list(pivot)
    return r


def stretch(inset=(0, 0)):
    return rect((0, 0), (0, 0), inset, anchor_max=(1, 1))


def obj(name, components=None, children=None, active=True, **extra):
    o = {"name": name}
    if not active:
        o["active"] = False
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    o.update(extra)
    return o


def text(value, size, colour=WHITE, align=4, raycast=False, enabled=True):
    t = {"type": "Text", "Text": value, "FontSize": size, "Alignment": align, "Color": colour,
         "RaycastTarget": raycast}
    if not enabled:
        t["enabled"] = False
    return t


def image(colour=WHITE, sprite=None, raycast=True):
    i = {"type": "Image", "Color": colour, "RaycastTarget": raycast}
    if sprite:
        i["Sprite"] = sprite
    return i


def label(name, value, size, anchor=(0.5, 0.5), pos=(0, 0), box=(1000, 160), colour=WHITE, enabled=True,
          outlined=False):
    components = [rect(anchor, pos, box), text(value, size, colour, enabled=enabled)]
    if outlined:
        # Readable over the bright ground and the sand alike.
        components.append({"type": "Outline", "EffectColor": [0.1, 0.07, 0.03, 0.8], "EffectDistance": [4, -4]})
    return obj(name, components)


def button(name, anchor, pos, size, colour, caption=None, caption_size=90, extra=None, children=None):
    kids = list(children or [])
    if caption is not None:
        kids.append(obj("Text", [stretch(), text(caption, caption_size)]))
    return obj(name, [rect(anchor, pos, size), image(colour), {"type": "Button", "Interactable": True},
                      {"type": "ButtonSound"}] + (extra or []), kids)


def canvas(name, order, children, active=True, shorter_side=False):
    c = {"type": "Canvas", "SortingOrder": order, "ReferenceResolution": [1080, 1920]}
    if shorter_side:
        c["ScaleWithShorterSide"] = True
    return obj(name, [c], children, active=active)


def backdrop(colour=SHADE, sprite=None):
    # Darkens the race behind a screen; not a raycast target, so it blocks nothing.
    return obj("Backdrop", [stretch(), image(colour, sprite, raycast=False)])


# --- the screens

def main_menu():
    outline = {"type": "Outline", "enabled": False, "EffectColor": ORANGE, "EffectDistance": [12, -12]}
    return canvas("MainMenu", 10, [
        obj("Banner", [rect((0.5, 1), (0, -330), (1080, 520)), image([0, 0, 0, 0.35], raycast=False)]),
        label("Title", "FARM RACE", 150, (0.5, 1), (0, -220), colour=WHITE),
        label("LevelText", "LEVEL 1", 100, (0.5, 1), (0, -440), colour=ORANGE),
        label("PseudoCaption", "NICKNAME", 56, (0.5, 0.5), (0, 420), (700, 80)),
        obj("PseudoField", [
            rect((0.5, 0.5), (0, 320), (760, 130)),
            image(PANEL),
            {"type": "InputField", "TextComponent": "MainMenu/PseudoField/Text",
             "Placeholder": "MainMenu/PseudoField/Placeholder", "Text": "Player1"},
        ], [
            obj("Text", [stretch((-40, 0)), {**text("", 72, DARK, align=3), "ShrinkToFit": True}]),
            obj("Placeholder", [stretch((-40, 0)), text("Nickname", 72, [0.5, 0.5, 0.5, 1], align=3)]),
        ]),
        button("MaleButton", (0.5, 0.5), (-210, 20), (320, 320), BLUE, extra=[dict(outline)],
               children=[obj("Portrait", [rect(size=(280, 280)), image(WHITE, "Images/ui-farmer-male", raycast=False)])]),
        button("FemaleButton", (0.5, 0.5), (210, 20), (320, 320), PINK, extra=[dict(outline)],
               children=[obj("Portrait", [rect(size=(280, 280)), image(WHITE, "Images/ui-farmer-female", raycast=False)])]),
        label("MaleText", "MALE", 70, (0.5, 0.5), (-210, -200), (360, 100)),
        label("FemaleText", "FEMALE", 70, (0.5, 0.5), (210, -200), (360, 100)),
        button("PlayButton", (0.5, 0), (0, 330), (640, 210), GREEN, "PLAY", 120),
        button("SettingsButton", (1, 1), (-110, -110), (150, 150), GREY,
               children=[obj("Gear", [rect(size=(120, 120)), image(WHITE, "Images/ui-gear", raycast=False)])]),
        obj("SoundsButton", [rect((1, 1), (-110, -290), (150, 150)), image(WHITE, "Images/icon-sound-on"),
                             {"type": "Button", "Interactable": True}, {"type": "ButtonSound"},
                             {"type": "SettingsMenuItem"}], active=False),
        obj("VibrateButton", [rect((1, 1), (-110, -460), (150, 150)), image(WHITE, "Images/icon-vibrate-on"),
                              {"type": "Button", "Interactable": True}, {"type": "ButtonSound"},
                              {"type": "SettingsMenuItem"}], active=False),
    ])


def finding_opponent_menu():
    # The line-up changing on the start line is the show: only a banner covers the top.
    return canvas("FindingOpponentMenu", 10, [
        obj("Banner", [rect((0.5, 1), (0, -230), (1080, 300)), image([0, 0, 0, 0.45], raycast=False)], [
            label("Searching", "SEARCHING FOR OPPONENTS...", 68, (0.5, 0.5), (0, 50), (1040, 110)),
            label("PlayerPseudo", "GET READY", 72, (0.5, 0.5), (0, -60), (900, 110), ORANGE),
        ]),
    ], active=False)


def tutorial_menu():
    return canvas("TutorialMenu", 10, [
        obj("Hint", [rect((0.5, 0), (0, 560), (900, 260)), image([0, 0, 0, 0.4], raycast=False)], [
            label("HowTo", "DRAG TO STEER YOUR FARMER", 56, (0.5, 0.5), (0, 60), (880, 90)),
            label("Goal", "BRING EACH FOOD TO ITS DROP AREA", 44, (0.5, 0.5), (0, -40), (880, 80)),
        ]),
        label("TapToStart", "TAP TO START", 120, (0.5, 0), (0, 300), (1040, 180), ORANGE, outlined=True),
    ], active=False)


# The board is compact so that it covers only the sky and the far course above the view;
# the countdown sits beside it, in the top right corner.
BOARD_ENTRY = (660, 70)  # width and height of one entry
BOARD_STEP = 80          # from one entry's top to the next
BOARD_MARGIN = 16
BOARD_STEP_COLUMN = 58   # the step number (or the finish flag) left of the nickname
BOARD_BAR = (BOARD_ENTRY[0] - BOARD_STEP_COLUMN - 10, 6)  # the step's progress, under the row


def ranking_entry(index):
    own = index == 0  # entry 0 always belongs to the human
    # One board entry: the nickname and three quota slots (container, icon on a pale disc so it
    # reads on the container of its own colour, count, success mark).
    slots = []
    for i in range(3):
        slots.append(obj(f"Food{i + 1}", [rect((0, 0.5), (380 + 106 * i, 3), (98, 58)), image(PANEL, raycast=False)], [
            obj("IconBack", [rect(pos=(-22, 0), size=(54, 54)), image([1, 1, 1, 0.92], "Images/ui-circle", raycast=False)]),
            obj("ImageFood", [rect(pos=(-22, 0), size=(46, 46)), image(WHITE, raycast=False)]),
            obj("CountFood", [rect(pos=(26, 0), size=(50, 60)), text("0", 40, WHITE, raycast=False),
                              {"type": "Outline", "EffectColor": [0.1, 0.07, 0.03, 0.85], "EffectDistance": [2, -2]}]),
            # The mark sits on the icon's upper edge, so it covers neither the count nor the name.
            obj("SuccessFood", [rect(pos=(-4, 18), size=(32, 32)), image(GREEN, "Images/ui-check", raycast=False)],
                active=False),
        ]))
    entry = f"InGameMenu/Ranking/RankingPlayer{index}"
    refs = {"Pseudo": f"{entry}/Pseudo", "StepText": f"{entry}/Step/Text", "StepFlag": f"{entry}/Step/Flag",
            "ProgressFill": f"{entry}/Bar/Fill", "ProgressWidth": BOARD_BAR[0]}
    for i in range(1, 4):
        slot = f"{entry}/ContentFood/Food{i}"
        refs.update({f"ImageFood{i}": f"{slot}/ImageFood", f"ContainerFood{i}": slot,
                     f"SuccessFood{i}": f"{slot}/SuccessFood", f"CountFood{i}": f"{slot}/CountFood"})
    return obj(f"RankingPlayer{index}", [rect((0, 1), (BOARD_MARGIN, -BOARD_MARGIN - BOARD_STEP * index), BOARD_ENTRY,
                                              pivot=(0, 1)),
                                         {"type": "RankingController", **refs}], [
        # The player's own row stands out: a warm background with a bright edge.
        obj("Background", [stretch(), image([0.55, 0.3, 0.05, 0.6] if own else [0, 0, 0, 0.35], raycast=False)]
            + ([{"type": "Outline", "EffectColor": ORANGE, "EffectDistance": [3, -3]}] if own else [])),
        obj("Step", [rect((0, 0.5), (BOARD_STEP_COLUMN / 2 + 4, 3), (BOARD_STEP_COLUMN - 8, 58)),
                     image([1, 1, 1, 0.18], raycast=False)], [
            obj("Text", [stretch(), text("1", 42, WHITE)]),
            obj("Flag", [rect(size=(46, 46)), image(WHITE, "Images/ui-flag", raycast=False)], active=False),
        ]),
        # Room for the longest nicknames ("PredatorDragon") beside the three slots.
        obj("Pseudo", [rect((0, 0.5), (BOARD_STEP_COLUMN + 8 + 125, 3), (250, 60)), text("Player", 30, WHITE, align=3)]),
        obj("ContentFood", [rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))], slots),
        obj("Bar", [rect((0, 0), (BOARD_STEP_COLUMN + 4, 4), BOARD_BAR, pivot=(0, 0)), image([0, 0, 0, 0.45], raycast=False)], [
            obj("Fill", [rect((0, 0), (0, 0), (0, BOARD_BAR[1]), pivot=(0, 0)), image(GREEN, raycast=False)]),
        ]),
    ] + ([
        # The player's place in the race, beside its row.
        obj("Place", [rect((1, 0.5), (52, 0), (92, 56)), image(ORANGE, raycast=False),
                      {"type": "PlaceBadge", "Label": f"{entry}/Place/Text", "WorldLabel": "PlaceTag"}], [
            obj("Text", [stretch(), text("1ST", 36, WHITE)]),
        ]),
    ] if own else []))


def in_game_menu():
    return canvas("InGameMenu", 5, [
        # The joystick's touch area covers the screen; the base and the knob show under the finger.
        obj("JoystickArea", [stretch(), image(CLEAR),
                             {"type": "JoystickController", "JoystickContainer": "InGameMenu/JoystickArea/JoystickContainer"}], [
            obj("JoystickContainer", [rect((0.5, 0), (0, 400), (320, 320)),
                                      image([1, 1, 1, 0.35], "Images/ui-ring", raycast=False)], [
                obj("JoystickContent", [rect(size=(140, 140)), image([1, 1, 1, 0.7], "Images/ui-circle", raycast=False)]),
            ]),
        ]),
        obj("Ranking", [rect((0, 1), (0, 0), (0, 0), pivot=(0, 1))], [ranking_entry(i) for i in range(4)]),
        # Big in the middle of the view, above the farmer; each number pops in with a beep.
        obj("CounterStart", [rect((0.5, 0.5), (0, 20), (600, 330))], [
            obj("Text", [stretch(), text("3", 290, ORANGE),
                         {"type": "Outline", "EffectColor": [0.1, 0.07, 0.03, 0.85], "EffectDistance": [10, -10]},
                         {"type": "CountdownPop"}]),
        ]),
        # A hint for a new player, under the farmer and above where the stick usually sits; it
        # takes no pointer, so steering goes on through it.
        obj("Hint", [rect((0.5, 0), (0, 610), (1000, 120)), image([0, 0, 0, 0.55], raycast=False)], [
            # The longest hints ("... YOUR EGGPLANTS FIRST") are wider than the panel at full size.
            obj("Text", [stretch((-30, 0)), {**text("", 44, WHITE), "ShrinkToFit": True}]),
        ], active=False),
        # A touch screen has no Escape key: a tap here pauses as Escape does. Top right, clear of
        # the board (top left) and the stick (bottom).
        button("PauseButton", (1, 1), (-110, -110), (150, 150), GREY, extra=[{"type": "PauseButton"}], children=[
            obj(bar, [rect(pos=(x, 0), size=(26, 80)), image(WHITE, raycast=False)])
            for bar, x in (("BarLeft", -24), ("BarRight", 24))]),
    ], active=False, shorter_side=True)


def end_menu(name, title, colour, prompt_name, prompt, lines):
    # Under the title, filled in when the screen opens (lines: name, size, height above the
    # centre). A soft vignette keeps the race behind bright in the middle; the texts stand on a
    # panel in the lower half, clear of the finish banner at the top of the view.
    return canvas(name, 20, [
        backdrop(WHITE, "Images/vignette"),
        obj("Panel", [rect((0.5, 0.5), (0, -370), (1000, 820)), image([0.08, 0.06, 0.04, 0.72], raycast=False)]),
        label("Title", title, 150, (0.5, 0.5), (0, -50), (1000, 200), colour, outlined=True),
    ] + [label(line, value, size, (0.5, 0.5), (0, y), (980, size * (4.6 if "\n" in value or line == "StandingsText" else 1.3)),
               outlined=True)
         for line, value, size, y in lines] + [
        label(prompt_name, prompt, 80, (0.5, 0.5), (0, -700), (1000, 130), enabled=False, outlined=True),
    ], active=False)


def pause_menu():
    # Over everything; its backdrop takes the pointer, so nothing under it reacts while paused.
    return canvas("PauseMenu", 30, [
        obj("Backdrop", [stretch(), image([0, 0, 0, 0.6])]),
        label("Title", "PAUSED", 150, (0.5, 0.5), (0, 300), (1040, 200), outlined=True),
        button("ResumeButton", (0.5, 0.5), (0, 30), (640, 200), GREEN, "RESUME", 100),
        button("QuitButton", (0.5, 0.5), (0, -230), (640, 170), GREY, "QUIT TO MENU", 70),
    ], active=False)


def screens():
    return [
        main_menu(),
        finding_opponent_menu(),
        tutorial_menu(),
        in_game_menu(),
        end_menu("WinMenu", "YOU WIN !", ORANGE, "TapToContinue", "TAP TO CONTINUE", [
            ("WonLevelText", "", 80, -190), ("PlaceText", "", 70, -290),
            ("NextCaption", "NEXT", 50, -400), ("LevelText", "", 100, -480)]),
        end_menu("LoseMenu", "YOU LOSE", WHITE, "TapToRetry", "TAP TO RETRY", [
            ("WinnerText", "", 70, -180), ("PlaceText", "", 60, -265), ("StandingsText", "", 52, -460)]),
        pause_menu(),
    ]


# --- managers: each on an object of its own that stays active, so that its routines run
# whatever screen is showing.

def managers():
    steps = {name: name for name in COURSE}
    return [
        obj("GameManager", [{
            "type": "GameManager",
            "WinMenu": "WinMenu", "LoseMenu": "LoseMenu", "MainMenu": "MainMenu",
            "FindingOpponentMenu": "FindingOpponentMenu", "TutorialMenu": "TutorialMenu",
            "InGameMenu": "InGameMenu", **steps, "Ranking": "InGameMenu/Ranking",
            "CounterStart": "InGameMenu/CounterStart", "Fireworks": "Fireworks",
        }]),
        obj("LevelManager", [{"type": "LevelManager"}]),
        obj("MainMenuManager", [{
            "type": "MainMenuManager",
            "SettingsButton": "MainMenu/SettingsButton", "PlayButton": "MainMenu/PlayButton",
            "LevelText": "MainMenu/LevelText", "MaleButton": "MainMenu/MaleButton",
            "FemaleButton": "MainMenu/FemaleButton", "MaleText": "MainMenu/MaleText",
            "FemaleText": "MainMenu/FemaleText", "PseudoField": "MainMenu/PseudoField",
        }]),
        obj("SettingsMenu", [{"type": "SettingsMenu", "SoundsButton": "MainMenu/SoundsButton",
                              "VibrateButton": "MainMenu/VibrateButton"}]),
        obj("WinMenuManager", [{"type": "WinMenuManager", "TapToContinue": "WinMenu/TapToContinue",
                                "LevelText": "WinMenu/LevelText", "PlaceText": "WinMenu/PlaceText",
                                "WonLevelText": "WinMenu/WonLevelText"}]),
        obj("LoseMenuManager", [{"type": "LoseMenuManager", "TapToRetry": "LoseMenu/TapToRetry",
                                 "WinnerText": "LoseMenu/WinnerText", "PlaceText": "LoseMenu/PlaceText",
                                 "StandingsText": "LoseMenu/StandingsText"}]),
        obj("HintController", [{"type": "HintController", "Panel": "InGameMenu/Hint", "Label": "InGameMenu/Hint/Text"}]),
        obj("PauseMenuManager", [{"type": "PauseMenuManager", "PauseMenu": "PauseMenu",
                                  "ResumeButton": "PauseMenu/ResumeButton", "QuitButton": "PauseMenu/QuitButton"}]),
        # Quiet under the effects.
        obj("BackgroundTune", [{"type": "AudioSource", "Volume": 0.35}, {"type": "BackgroundTune"}]),
        obj("FindingOpponentManager", [{"type": "FindingOpponentManager", "PlayerPseudo": "FindingOpponentMenu/Banner/PlayerPseudo",
                                        "JoystickController": "InGameMenu/JoystickArea",
                                        "MainCameraController": "Main Camera"}]),
    ]


# --- the world

def world(root, course_present):
    objects = [
        # High and behind, looking up the course. On a phone held upright the view widens until
        # 48 degrees show across: both tree rows, the side drop areas and the contestants beside
        # the farmer stay on screen; a landscape window keeps the 55-degree vertical view.
        obj("Main Camera", [{"type": "Camera", "FieldOfView": 55, "MinHorizontalFieldOfView": 48,
                             "NearClipPlane": 0.3, "FarClipPlane": 300, "BackgroundColor": SKY},
                            {"type": "MainCameraController", "PlayerTransform": "CameraTarget", "SmoothFactor": 0.5}],
            position=[2, 12.5, -10], rotation=[38, 0, 0]),
        # Where the human contestant appears: the camera takes its offset from here before the
        # contestant exists, then follows the contestant at that offset.
        obj("CameraTarget", position=[2, 0.5, 0]),
        obj("Directional Light", [{"type": "Light", "Color": [1, 0.96, 0.88, 1], "Intensity": 1.0,
                                   "AmbientColor": [0.5, 0.54, 0.62, 1], "GroundColor": [0.36, 0.4, 0.3, 1]}],
            rotation=[50, -30, 0]),
        obj("Ground", [{"type": "GroundCollider"}], children=[
            obj("Grass", [{"type": "MeshRenderer", "Mesh": "Primitives/Plane", "Materials": ["Materials/Scene/Grass"]}],
                position=[0, 0, 100], scale=[60, 1, 260]),
            obj("Track", [{"type": "MeshRenderer", "Mesh": "Primitives/Plane", "Materials": ["Materials/Scene/Path"]}],
                position=[0, 0.01, 95], scale=[3, 1, 230]),
        ]),
        scenery(),
        guidance(),
        # The human's place, beside its nickname over the farmer (PlaceBadge moves it there).
        obj("PlaceTag", [{"type": "TextLabel", "Text": "1ST", "Size": 0.5, "SortingOrder": 10, "Color": ORANGE},
                         {"type": "ForceLookCamera"}], active=False),
        fences(),
        finish_arch(),
        obj("Fireworks", [{
            "type": "ParticleSystem", "Duration": 1.2, "Looping": True, "PlayOnAwake": True, "MaxParticles": 400,
            # Sparks: each burst takes its colours from the two gradients at its moment (gold
            # and white first, pink and violet next), flies out, then falls, shrinks and fades.
            "StartLifetime": [1.2, 1.8], "StartSpeed": [5, 8], "StartSize": [0.22, 0.38],
            "StartColor": {"between": [
                {"colors": [[0, 1, 0.85, 0.3], [0.45, 1, 0.85, 0.3], [0.55, 1, 0.35, 0.6], [1, 1, 0.35, 0.6]]},
                {"colors": [[0, 1, 1, 0.9], [0.45, 1, 1, 0.9], [0.55, 0.6, 0.45, 1], [1, 0.6, 0.45, 1]]}]},
            "GravityModifier": 0.55,
            "Bursts": [[0, 90], [0.6, 90]], "Shape": "Sphere", "ShapeRadius": 0.3,
            "SizeOverLifetime": [[0, 1], [0.6, 0.8], [1, 0.2]],
            "ColorOverLifetime": {"colors": [[0, 1, 1, 1], [1, 1, 0.9, 0.8]], "alphas": [[0, 1], [0.55, 0.9], [1, 0]]},
            "TrailsEnabled": True, "TrailLifetime": 0.18, "TrailWidth": 0.06, "TrailInheritParticleColor": True,
        }], active=False, position=[0, 8, 196]),
    ]
    # A piece not built yet is an empty step root, so that the step lookups still find it.
    for name in COURSE:
        objects.append({"name": name, "template": f"Prefabs/Course/{name}"} if name in course_present else obj(name))
    for name in COURSE_EXTRAS:
        if (root / "Prefabs" / "Course" / f"{name}.json").exists():
            objects.append({"name": name, "template": f"Prefabs/Course/{name}"})
    return objects


def guidance():
    # What points a new player's way (GuidanceController): hidden until it has something to say.
    def flat(name, sprite, scale, order):
        return obj(name, [{"type": "SpriteRenderer", "Sprite": sprite, "SortingOrder": order, "Color": WHITE}],
                   rotation=[90, 0, 0], scale=[scale, scale, scale])
    return obj("Guidance", [{"type": "GuidanceController", "TargetMarker": "Guidance/TargetMarker",
                             "TargetGlow": "Guidance/TargetGlow", "GroundArrow": "Guidance/GroundArrow",
                             "Warning": "Guidance/Warning", "BasketIcon": "Guidance/BasketIcon"}], [
        obj("TargetMarker", [{"type": "ForceLookCamera"}], [
            obj("Arrow", [{"type": "SpriteRenderer", "Sprite": "Images/guide-arrow", "SortingOrder": 6, "OverScene": True,
                           "Color": WHITE}],
                scale=[1.6, 1.6, 1.6]),
        ], active=False),
        obj("TargetGlow", [], [flat("Ring", "Images/ui-ring", 1, 1)], active=False),
        obj("GroundArrow", [{"type": "SpriteRenderer", "Sprite": "Images/guide-ground-arrow", "SortingOrder": 1,
                             "Color": WHITE}], active=False, scale=[1.4, 1.4, 1.4]),
        # Beside the farmer's basket count, over the scene like it (order 9: the labels' own order
        # would move it apart from them).
        obj("BasketIcon", [{"type": "SpriteRenderer", "SortingOrder": 9, "OverScene": True, "Color": WHITE},
                           {"type": "ForceLookCamera"}],
            active=False, scale=[0.45, 0.45, 0.45]),
        obj("Warning", [], [
            flat("Ring", "Images/ui-ring", 3.6, 2),
            flat("Cross", "Images/guide-cross", 1.4, 2),
            # Over the scene like the area's sign it stands above.
            obj("Text", [{"type": "TextLabel", "Text": "WRONG FOOD", "Color": [1, 0.25, 0.2, 1], "Size": 0.55,
                          "SortingOrder": 7, "OverScene": True}, {"type": "ForceLookCamera"}], position=[0, 3.4, 0]),
        ], active=False),
    ])


# The course is fenced in on its four sides; the fences are solid, so the human stays on it.
COURSE_HALF_WIDTH = 13
COURSE_BACK, COURSE_END = -6, 206
FENCE_HEIGHT = 1.0


def fence_mesh(length):
    posts = int(length // 4) + 1
    parts = [{"primitive": "Box", "position": [0, FENCE_HEIGHT / 2, i * length / (posts - 1)],
              "scale": [0.2, FENCE_HEIGHT, 0.2], "submesh": 0} for i in range(posts)]
    for y in (0.4, 0.8):
        parts.append({"primitive": "Box", "position": [0, y * FENCE_HEIGHT, length / 2], "scale": [0.08, 0.12, length],
                      "submesh": 0})
    return {"parts": parts}


FENCE_MESHES = {"FenceSide": COURSE_END - COURSE_BACK, "FenceAcross": 2 * COURSE_HALF_WIDTH}


# The fence's solid is much thicker than the fence looks, all of it on the outside: objects put
# into a solid by their Transform (bots, animals, sheep) are pushed out towards the nearer face,
# so a thin solid lets a fast bot pop out on the far side and stay locked out.
FENCE_SOLID_THICKNESS = 2.3
# Far taller than it looks, so that food thrown out of fields and animals stays on the course.
FENCE_SOLID_HEIGHT = 8


def fences():
    def fence(name, mesh, position, rotation, outward):
        length = FENCE_MESHES[mesh]
        offset = outward * (FENCE_SOLID_THICKNESS - 0.3) / 2
        return obj(name, [{"type": "MeshRenderer", "Mesh": f"Meshes/Scene/{mesh}", "Materials": ["Materials/Scene/Fence"]},
                          {"type": "BoxCollider", "Center": [offset, FENCE_SOLID_HEIGHT / 2, length / 2],
                           "Size": [FENCE_SOLID_THICKNESS, FENCE_SOLID_HEIGHT, length]}],
                   position=position, rotation=rotation)
    w = COURSE_HALF_WIDTH
    # outward: the side of the fence's local x that faces away from the course.
    return obj("Fences", children=[
        fence("FenceLeft", "FenceSide", [-w, 0, COURSE_BACK], [0, 0, 0], -1),
        fence("FenceRight", "FenceSide", [w, 0, COURSE_BACK], [0, 0, 0], 1),
        fence("FenceBack", "FenceAcross", [-w, 0, COURSE_BACK], [0, 90, 0], 1),
        fence("FenceEnd", "FenceAcross", [-w, 0, COURSE_END], [0, 90, 0], -1),
    ])


def finish_arch():
    # Over the finish spawn point, wide enough for the four contestants to reappear under it.
    def piece(name, mesh, material, position, scale):
        return obj(name, [{"type": "MeshRenderer", "Mesh": mesh, "Materials": [material]}], position=position,
                   scale=scale)
    return obj("FinishArch", children=[
        piece("PostLeft", "Primitives/Cylinder", "Materials/Scene/Wood", [-5, 2, 0], [0.5, 4, 0.5]),
        piece("PostRight", "Primitives/Cylinder", "Materials/Scene/Wood", [5, 2, 0], [0.5, 4, 0.5]),
        piece("Banner", "Primitives/Box", "Materials/Scene/Banner", [0, 4.2, 0], [11, 1.3, 0.3]),
        obj("Label", [{"type": "TextLabel", "Text": "FINISH", "Color": [1, 1, 1, 1], "Size": 1.0}],
            position=[0, 4.2, -0.2]),
    ], position=[0, 0, 197])


MATERIALS = {
    "Fence": [0.95, 0.93, 0.86, 1],
    "Wood": [0.55, 0.36, 0.2, 1],
    "Banner": [0.85, 0.2, 0.2, 1],
    # The grass's texture varies it gently about this colour.
    "Grass": {"color": [0.45, 0.72, 0.33, 1], "texture": "Images/grass"},
    "Path": [0.78, 0.64, 0.44, 1],
    "PathEdge": [0.6, 0.47, 0.3, 1],
    "Meadow": {"color": [0.45, 0.72, 0.33, 1], "texture": "Images/grass"},
    "Hill": [0.46, 0.62, 0.42, 1],
    "Leaf": [0.3, 0.56, 0.26, 1],
    "Petal": [0.98, 0.9, 0.95, 1],
    "PetalWarm": [0.98, 0.55, 0.35, 1],
    "BarnWall": [0.72, 0.2, 0.16, 1],
    "BarnRoof": [0.36, 0.32, 0.32, 1],
    "BarnTrim": [0.96, 0.94, 0.9, 1],
    "Sky": {"color": [1, 1, 1, 1], "texture": "Images/sky", "unlit": True},
}


# --- scenery: what stands around the course for the look; drawn only, nothing collides with it.
# Each kind is one mesh for all its copies, so the whole of it costs a handful of draws.

def noise_rows(width, height, seed, colour):
    """Gentle blotches: smooth value noise of two octaves, as RGBA rows of the colour times
    0.8 to 1.0 (a texture multiplies its material's colour)."""
    import random
    rng = random.Random(seed)

    def grid(n, m):
        return [[rng.random() for _ in range(n + 1)] for _ in range(m + 1)]

    coarse, fine = grid(width // 8, height // 8), grid(width // 2, height // 2)

    def sample(g, x, y):
        x0, y0 = int(x), int(y)
        fx, fy = x - x0, y - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        top = g[y0][x0] * (1 - fx) + g[y0][x0 + 1] * fx
        bottom = g[y0 + 1][x0] * (1 - fx) + g[y0 + 1][x0 + 1] * fx
        return top * (1 - fy) + bottom * fy

    rows = []
    for j in range(height):
        row = bytearray()
        for i in range(width):
            n = 0.65 * sample(coarse, i / 8, j / 8) + 0.35 * sample(fine, i / 2, j / 2)
            f = 0.8 + 0.2 * n
            # Darker patches lean a little towards yellow-olive, as dry grass does.
            r, g, b = (min(255, int(255 * f * c)) for c in colour)
            row += bytes((r, g, max(0, b - int(30 * (1 - n))), 255))
        rows.append(bytes(row))
    return rows


def vignette_rows(size):
    """Clear in the middle, a soft shade towards the edges and corners."""
    rows = []
    for j in range(size):
        row = bytearray()
        for i in range(size):
            dx, dy = (i + 0.5) / size * 2 - 1, (j + 0.5) / size * 2 - 1
            d = max(0.0, (dx * dx + dy * dy) ** 0.5 - 0.55) / 0.9
            row += bytes((0, 0, 0, int(255 * min(0.55, 0.55 * d * d * (3 - 2 * min(d, 1))))))
        rows.append(bytes(row))
    return rows


SKY = [0.55, 0.78, 0.95, 1]   # the camera's clear colour, above everything
HAZE = (0.87, 0.93, 0.97)      # pale air over the far hills


def sky_rows(height):
    """The sky band's gradient, bottom row first (the band's texture runs upwards): haze near
    the ground fading into the clear colour, so the band's top edge cannot be seen."""
    rows = []
    for j in range(height):
        t = min(1.0, max(0.0, (j / (height - 1) - 0.22) / 0.5))
        t = t * t * (3 - 2 * t)
        rgb = [int(round(255 * (h + (c - h) * t))) for h, c in zip(HAZE, SKY)]
        rows.append(bytes(rgb + [255]) * 2)
    return rows


TEXTURES = {"grass": noise_rows(32, 128, 7, (1.0, 1.0, 1.0)), "vignette": vignette_rows(64), "sky": sky_rows(32)}


def scatter(seed, count, zones):
    """count points (x, z), spread over the zones, each (x0, x1, z0, z1)."""
    import random
    rng = random.Random(seed)
    return [(rng.uniform(z[0], z[1]), rng.uniform(z[2], z[3])) for z in (zones[i % len(zones)] for i in range(count))]


# Outside the fences, one mesh for each side: the camera's sight lines to the farmer never enter
# either's bounding box, which a mesh across the course would span, making it see-through.
SIDES = {"Left": (-26, -16, -4, 200), "Right": (16, 26, -4, 200)}


def garden(side):
    """Bushes and flowers of one side in one mesh, so each side is three draws: 0 leaves and
    stalks, 1 and 2 the two petal colours. Seen from the game's camera a flower is a dot of
    colour on a green stalk, so each has few vertices."""
    parts = []
    for x, z in scatter(3 + len(side), 10, [SIDES[side]]):
        for dx, dz, r in ((0, 0, 1.3), (0.7, 0.3, 1.0), (-0.6, 0.4, 0.9)):
            parts.append(kit.part("Sphere", [x + dx, r * 0.3, z + dz], [r * 1.2, r, r * 1.2], 0, segments=6))
    for k, (x, z) in enumerate(scatter(5 + len(side), 24, [SIDES[side]])):
        parts.append(kit.part("Box", [x, 0.18, z], [0.05, 0.36, 0.05], 0))
        parts.append(kit.part("Sphere", [x, 0.38, z], [0.3, 0.12, 0.3], 1 + k % 2, segments=4))
    return {"parts": parts}


def barn():
    """A barn beyond the far fence, its doors towards the course: 0 walls, 1 roof, 2 trim."""
    return {"parts": [
        kit.part("Box", [0, 3, 0], [12, 6, 9], 0),
        kit.part("Box", [0, 6.7, 0], [6.4, 6.4, 9.6], 0, rotation=[0, 0, 45]),
        kit.part("Box", [-3.3, 7.7, 0], [7.4, 0.4, 10.2], 1, rotation=[0, 0, 45]),
        kit.part("Box", [3.3, 7.7, 0], [7.4, 0.4, 10.2], 1, rotation=[0, 0, -45]),
        kit.part("Box", [0, 2.2, -4.55], [4.4, 4.4, 0.2], 2),
        kit.part("Box", [0, 2.2, -4.6], [3.8, 3.8, 0.2], 0),
        kit.part("Box", [0, 2.2, -4.7], [5.2, 0.3, 0.1], 2, rotation=[0, 0, 45]),
        kit.part("Box", [0, 2.2, -4.7], [5.2, 0.3, 0.1], 2, rotation=[0, 0, -45]),
        kit.part("Box", [0, 6.6, -4.55], [1.6, 1.6, 0.2], 2),
    ]}


def hills():
    """Low rounded hills on the horizon all round the far end."""
    import random
    rng = random.Random(11)
    parts = []
    for i in range(14):
        x = -170 + i * 26 + rng.uniform(-6, 6)
        w, h = rng.uniform(40, 70), rng.uniform(10, 22)
        parts.append(kit.part("Sphere", [x, -h * 0.25, 255 + rng.uniform(-10, 10)], [w, h, 30], 0, segments=8))
    return {"parts": parts}


SCENERY_MESHES = {"Barn": barn(), "Hills": hills()}
for _side in SIDES:
    SCENERY_MESHES[f"Garden{_side}"] = garden(_side)


def scenery():
    def piece(name, mesh, materials, **extra):
        return obj(name, [{"type": "MeshRenderer", "Mesh": mesh, "Materials": materials}], **extra)
    m = "Materials/Scene/"
    return obj("Scenery", children=[
        # A meadow round the course's grass (x within 30, z -30 to 230) to the horizon, in three
        # pieces that do not overlap it: nothing of the ground is drawn twice.
        piece("MeadowLeft", "Primitives/Plane", [m + "Meadow"], position=[-190, -0.02, 150], scale=[320, 1, 600]),
        piece("MeadowRight", "Primitives/Plane", [m + "Meadow"], position=[190, -0.02, 150], scale=[320, 1, 600]),
        piece("MeadowFar", "Primitives/Plane", [m + "Meadow"], position=[0, -0.02, 340], scale=[60, 1, 220]),
        # The path's darker edges: a thin strip along each side, tucked a little under the path,
        # so that no pixel of the path is drawn twice.
        piece("PathEdgeLeft", "Primitives/Plane", [m + "PathEdge"], position=[-1.6, 0.005, 95], scale=[0.24, 1, 230]),
        piece("PathEdgeRight", "Primitives/Plane", [m + "PathEdge"], position=[1.6, 0.005, 95], scale=[0.24, 1, 230]),
    ] + [piece(f"Garden{side}", f"Meshes/Scene/Garden{side}", [m + "Leaf", m + "Petal", m + "PetalWarm"])
         for side in SIDES] + [
        piece("Barn", "Meshes/Scene/Barn", [m + "BarnWall", m + "BarnRoof", m + "BarnTrim"],
              position=[-27, 0, 236], rotation=[0, 30, 0]),
        piece("Hills", "Meshes/Scene/Hills", [m + "Hill"]),
        # Behind the hills, a wall of sky facing the course: pale haze at the horizon rising
        # into the clear colour. Near enough for the camera's far plane from the start line,
        # and seen only in the thin strip of sky over the hills, so it costs a few pixels.
        piece("SkyBand", "Primitives/Plane", [m + "Sky"], position=[0, 10, 290], rotation=[-90, 0, 0],
              scale=[900, 1, 40]),
    ])


# --- the screens' own sprites, white so that an image's colour tints them (128 x 128)

def gear():
    teeth = [box(64 + 44 * math.cos(a), 64 + 44 * math.sin(a), 10, 10, 3)
             for a in (i * math.pi / 4 for i in range(8))]
    return subtract(union(circle(64, 64, 40), *teeth), circle(64, 64, 16))


SKIN = (250, 212, 176)
STRAW = (236, 196, 92)
EYES = (50, 40, 35)


def farmer(female):
    # A farmer's head in a straw hat, for the gender buttons.
    layers = []
    if female:
        hair = (196, 120, 52)
        layers += [(circle(64, 74, 36), hair), (circle(28, 96, 11), hair), (circle(100, 96, 11), hair)]
    layers += [
        (circle(64, 74, 30), SKIN),
        (circle(54, 74, 3.5), EYES),
        (circle(74, 74, 3.5), EYES),
        (ring_arc(64, 80, 11, 4, -160, -20), (170, 70, 60)),
        (ellipse(64, 48, 54, 10), STRAW),
        (box(64, 34, 26, 16, 6), STRAW),
        (box(64, 44, 26, 4), (230, 90, 140) if female else (200, 50, 45)),
    ]
    if female:
        layers += [(circle(46, 86, 5), (245, 160, 160)), (circle(82, 86, 5), (245, 160, 160))]
    else:
        layers += [(ellipse(64, 88, 12, 4), (120, 75, 40))]
    return layers


UI_SPRITES = {
    "ui-farmer-male": farmer(False),
    "ui-farmer-female": farmer(True),
    "ui-circle": [(circle(64, 64, 62), (255, 255, 255))],
    "ui-ring": [(subtract(circle(64, 64, 62), circle(64, 64, 50)), (255, 255, 255))],
    "ui-check": [(union(segment(28, 66, 52, 92, 10), segment(52, 92, 100, 38, 10)), (255, 255, 255))],
    "ui-gear": [(gear(), (255, 255, 255))],
    "ui-flag": [(union(box(40, 64, 5, 52, 2), box(72, 38, 30, 22, 4)), (255, 255, 255))],
    # Pointing down at a drop area, and along the ground (up in the picture).
    "guide-arrow": [(union(segment(64, 14, 64, 84, 13), segment(26, 56, 64, 100, 13), segment(64, 100, 102, 56, 13)),
                     (255, 255, 255))],
    "guide-ground-arrow": [(union(segment(64, 114, 64, 34, 14), segment(26, 66, 64, 24, 14),
                                  segment(64, 24, 102, 66, 14)), (255, 255, 255))],
    "guide-cross": [(union(segment(30, 30, 98, 98, 13), segment(98, 30, 30, 98, 13)), (255, 255, 255))],
}


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else "content")
    course_present = {n for n in COURSE if (root / "Prefabs" / "Course" / f"{n}.json").exists()}
    scene = {"objects": managers() + world(root, course_present) + screens()}
    (root / "Scenes").mkdir(parents=True, exist_ok=True)
    (root / "Scenes" / "Farm.json").write_text(json.dumps(scene, indent=1) + "\n")
    (root / "Materials" / "Scene").mkdir(parents=True, exist_ok=True)
    for name, layers in UI_SPRITES.items():
        write_png(root / "Images" / f"{name}.png", render(layers))
    (root / "Meshes" / "Scene").mkdir(parents=True, exist_ok=True)
    for name, length in FENCE_MESHES.items():
        (root / "Meshes" / "Scene" / f"{name}.json").write_text(json.dumps(fence_mesh(length), indent=1) + "\n")
    for name, colour in MATERIALS.items():
        material = colour if isinstance(colour, dict) else {"color": colour}
        (root / "Materials" / "Scene" / f"{name}.json").write_text(json.dumps(material, indent=2) + "\n")
    for name, mesh in SCENERY_MESHES.items():
        (root / "Meshes" / "Scene" / f"{name}.json").write_text(json.dumps(mesh, indent=1) + "\n")
    for name, rows in TEXTURES.items():
        write_png(root / "Images" / f"{name}.png", rows)


if __name__ == "__main__":
    main()
