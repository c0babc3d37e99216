"""The boot scene (scene 0): the three shell objects that live for the whole run, and the title
with a small loading animation for the two seconds before the hub opens."""
from scenes.common import *  # noqa: F401,F403
from scenes.ui_json import fill, image, label, obj, rect


EFFECTS = [("Coin", "coin"), ("Score", "score"), ("Tap", "tap"), ("Out", "Out"), ("Tak", "tak"), ("Swoosh", "swoosh")]


def music_vibrate():
    players = {"Musick": "MusicVibrate/Music"}
    players.update({clip: f"MusicVibrate/{name}" for name, clip in EFFECTS})
    children = [obj("Music", {"class": "AudioPlayer", "clip": "music", "loop": True, "playOnStart": True,
                              "volume": 0.25})]
    children += [obj(name, {"class": "AudioPlayer", "clip": clip}) for name, clip in EFFECTS]
    return obj("MusicVibrate", {"class": "MusicVibrate", **players}, children=children)


def loading_dot(i):
    """One of three dots that brighten in turn."""
    phase = i / 3
    keys = [0, phase * 0.9 + 0.001, phase * 0.9 + 0.3, phase * 0.9 + 0.6, 0.9]
    return obj(f"Dot{i}", rect((0.5, 0.5), None, (-70 + 70 * i, 0), (40, 40)), image(GOLD, 0, "circle"),
               {"class": "CanvasGroup", "alpha": 0.25},
               {"class": "Animator", "keyTimes": keys, "alphas": [0.25, 0.25, 1, 0.25, 0.25], "loop": True})


def boot():
    return {"objects": [
        obj("Preloader", {"class": "preloader"}),
        obj("GameManager", {"class": "GameManager"}),
        obj("Admanager", {"class": "Admanager"}),
        music_vibrate(),
        camera(),
        obj("Canvas", {"class": "Canvas"}, children=[
            obj("Background", fill(), image(BG)),
            obj("Title", rect((0.5, 0.5), None, (0, 120), (900, 170)), label("QUILLOP", 140, GOLD, bold=True)),
            obj("Tagline", rect((0.5, 0.5), None, (0, -10), (900, 70)),
                label("ten quick one-touch games", 44, "#FFFFFFB0")),
            obj("Loading", rect((0.5, 0.5), None, (0, -160), (300, 60)), children=[loading_dot(i) for i in range(3)]),
        ]),
    ]}


def build():
    return {"scenes/boot.json": boot()}
