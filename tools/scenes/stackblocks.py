"""The Stack blocks game (scene 9): a 3D tower seen from above at an angle."""
import math

from scenes.common import *  # noqa: F401,F403
from scenes.ui_json import button, fill, image, label, obj, rect, text_button  # noqa: F401


STACK_BG = "#1E2247"
# The gradient the tower climbs through: coral, rose, lavender, sky.
STACK_COLORS = ["#FF8787", "#F783AC", "#B197FC", "#74C0FC"]
TILES = 24           # the ring; enough that the reused tile comes from below the screen
VIEW_WIDTH = 12     # world units across the screen: the whole swing stays in view
LOOK_AT = (0, -2.4, 0)
PITCH, YAW = 30, 45  # both swing axes show as diagonals


def tile(i):
    """Child 0 sits just below the start height, each later child one lower."""
    return obj(f"Tile{i}", {"class": "MeshRenderer", "mesh": "cube", "color": STACK_COLORS[0]},
               {"class": "BoxCollider3D"}, position=[0, -(i + 1), 0], scale=[3.5, 0.95, 3.5])


def stack_camera():
    """An orthographic camera looking down at PITCH degrees from YAW degrees round; its zoom makes
    the transparent Fit sprite, VIEW_WIDTH wide, span the screen on every aspect ratio."""
    p, y = math.radians(PITCH), math.radians(YAW)
    forward = (math.cos(p) * math.sin(y), -math.sin(p), math.cos(p) * math.cos(y))
    at = [round(LOOK_AT[i] - 40 * forward[i], 4) for i in range(3)]
    cam = obj("Main Camera", {"class": "Camera", "orthographic": True, "size": 10, "backgroundColor": STACK_BG},
              {"class": "Camerascreenres", "rink": "Fit"}, tag="MainCamera", position=at)
    cam["rotation"] = [PITCH, YAW, 0]
    return cam


def perfect_effect():
    """The burst under a perfect drop: its box emitter lies flat (turned about x), and the game
    sizes it to the tile."""
    o = obj("Perfect", {"class": "ParticleSystem", "emitterShape": "box", "shapeScale": [4.2, 4.2, 0.5],
                        "count": 64, "lifetime": 0.8, "speed": 1.6, "spread3D": True, "gravity": -3,
                        "startColor": "#FFFFFF", "endColor": "#FFF3BF00", "size": 0.17, "sortingOrder": 5},
            position=[0, -0.75, 0])
    o["rotation"] = [90, 0, 0]
    return o


def play_panel():
    """The tap control: the whole screen, acting as the finger goes down (the drop is a timing)."""
    tap = button("BlocksManager", "BlocksManager.gameplay")
    tap["actOnDown"] = True
    hint = obj("Hint", rect((0.5, 1), None, (0, -460), (900, 140)), label("Tap to drop the block", 60, bold=True),
               {"class": "CanvasGroup", "alpha": 1},
               {"class": "Animator", "keyTimes": [0, 2.5, 3.2], "alphas": [1, 1, 0]})
    return obj("Play", fill(), tap, children=[hint])


def perfect_callout():
    """"Perfect!" and the run's count between the score and the tower, shown by its Animator at
    every perfect drop."""
    # On its own backing: on a 3:4 screen the swinging tile can pass behind it.
    return obj("Perfect", rect((0.5, 1), None, (0, -262), (500, 96)), image("#1E2247E6", 48),
               label("Perfect!", 62, GOLD, bold=True),
               {"class": "CanvasGroup", "alpha": 0},
               {"class": "Animator", "keyTimes": [0, 0.08, 0.7, 1.0], "alphas": [0, 1, 1, 0], "playOnStart": False})


def stackblocks():
    hud, revive, summary = round_panels("BlocksManager", "Canvas/Safe/Best")
    canvas = safe_root(hud + [perfect_callout()])
    canvas["children"] = [play_panel()] + canvas["children"] + [revive, summary]
    return {"objects": [
        stack_camera(),
        obj("Fit", flat_sprite("box", (VIEW_WIDTH, 1), "#00000000", -10), position=list(LOOK_AT)),
        obj("SafeAreaDetection", {"class": "SafeAreaDetection"}),
        obj("BlocksManager", {"class": "BlocksManager", "gameColors": STACK_COLORS, "stackmat": "#FFFFFF",
                              "GAMEPLAYPANNEL": "Canvas/Play", "perfectparticle": "Perfect", "perfecttext": "Canvas/Safe/Perfect",
                              "ScoreText": "Canvas/Safe/Score", "BestScore": "Canvas/Safe/Best",
                              "gameovermenu": "Canvas/Summary", "Revivemenu": "Canvas/Revive",
                              "coins": "Canvas/Summary/Card/Coins"},
            children=[tile(i) for i in range(TILES)]),
        perfect_effect(),
        canvas,
    ]}


def build():
    return {"scenes/stackblocks.json": stackblocks()}
