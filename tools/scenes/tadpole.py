"""The Tadpole game (scene 10): a tadpole follows the finger around a pond past sweeping bars,
followers and shooters."""
import math

from scenes.common import *  # noqa: F401,F403
from scenes.ui_json import button, fill, image, label, obj, rect, text_button  # noqa: F401


BANK = "#4F8A3A"
BANK_EDGE = "#3C6E2C"
WATER = "#2C8DA6"
WATER_LIGHT = "#3FA4BC"
INK = "#22253A"
HAZARD = "#E8453C"
HAZARD_DARK = "#A61E1E"
FOLLOWER = "#8E44D8"

# The tadpole's centre is kept within x +-2.4, y +-6; the water shows a head's width more at the
# sides, so the vertical bars' start edges (x +-3) lie under the banks.
WATER_HALF = (2.7, 6.0)
CAMERA_SIZE = 6.5

# Drawing order: water and its decoration, markers, points, bars, the banks (bars slide in from
# under them), followers and shooters, the tadpole, effects.
ORDER = {"water": -10, "decor": -9, "marker": 1, "point": 2, "bar": 3, "bank": 4, "enemy": 6, "tadpole": 7,
         "effect": 9}


def star(points, outer, inner, turn=0.0):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180.0 / points)
        out.append([round(r * math.cos(a), 3), round(r * math.sin(a), 3)])
    return out


def burst(name, start, end, count=18, speed=3.0, lifetime=0.5, seconds=0.8):
    return {"object": obj(name, {"class": "ParticleSystem", "count": count, "lifetime": lifetime, "speed": speed,
                                 "gravity": 0, "startColor": start, "endColor": end, "size": 0.12,
                                 "sortingOrder": ORDER["effect"], "playOnStart": True},
                          {"class": "DestroyAfter", "seconds": seconds})}


def eyes(y, spread, size):
    return [obj(f"Eye{i}", flat_sprite("circle", (size, size), "#FFFFFF", ORDER["tadpole"] + 1), position=[x, y, 0],
                children=[obj("Pupil", flat_sprite("circle", (size * 0.5, size * 0.5), INK, ORDER["tadpole"] + 2),
                              position=[0, size * 0.12, 0])])
            for i, x in enumerate((-spread, spread))]


def tadpole_templates():
    write("templates/tadpole_point.json", {"object": obj(
        "tadpole_point", flat_sprite("circle", (0.52, 0.52), GOLD, ORDER["point"]),
        {"class": "CircleCollider2D", "radius": 0.26, "isTrigger": True},
        tag="Scored", children=[
            # The glow pulses, not the root: a scaled root would rebuild its collider every step.
            obj("Glow", flat_sprite("circle", (0.8, 0.8), "#FFD54A40", ORDER["point"] - 1),
                {"class": "Animator", "keyTimes": [0, 0.6, 1.2], "scales": [[0.8, 0.8, 1], [1.15, 1.15, 1], [0.8, 0.8, 1]],
                 "loop": True}),
            obj("Rim", flat_sprite("ring", (0.52, 0.52), "#E0A800", ORDER["point"] + 1, innerRadius=0.21)),
            obj("Shine", flat_sprite("circle", (0.16, 0.16), "#FFF8D6", ORDER["point"] + 1),
                position=[-0.09, 0.09, 0])])})
    write("templates/tadpole_bar_h.json", {"object": obj(
        "tadpole_bar_h", flat_sprite("roundedbox", (2.4, 0.34), HAZARD, ORDER["bar"], cornerRadius=0.17),
        {"class": "BoxCollider2D", "size": [2.3, 0.3], "isTrigger": True}, {"class": "Horiobst"},
        tag="obstacles", children=[
            obj("Core", flat_sprite("roundedbox", (2.0, 0.1), HAZARD_DARK, ORDER["bar"], cornerRadius=0.05))])})
    write("templates/tadpole_bar_v.json", {"object": obj(
        "tadpole_bar_v", flat_sprite("roundedbox", (0.34, 3.0), HAZARD, ORDER["bar"], cornerRadius=0.17),
        {"class": "BoxCollider2D", "size": [0.3, 2.9], "isTrigger": True}, {"class": "vertobst"},
        tag="obstacles", children=[
            obj("Core", flat_sprite("roundedbox", (0.1, 2.6), HAZARD_DARK, ORDER["bar"], cornerRadius=0.05))])})
    write("templates/tadpole_follower.json", {"object": obj(
        "tadpole_follower", flat_sprite("polygon", (1, 1), FOLLOWER, ORDER["enemy"], points=star(8, 0.34, 0.24)),
        {"class": "CircleCollider2D", "radius": 0.25, "isTrigger": True}, {"class": "tadenemy"},
        {"class": "Animator", "keyTimes": [0, 1], "rotations": [[0, 0, 0], [0, 0, 360]], "loop": True},
        tag="Enemy", children=[
            obj("Face", flat_sprite("circle", (0.4, 0.4), "#B57BF0", ORDER["enemy"]))] +
        eyes(0.04, 0.09, 0.14))})
    write("templates/tadpole_shooter.json", {"object": obj(
        "tadpole_shooter", {"class": "TadProjEnemy", "force": 250, "Ememydeath": "tadpole_follower_burst"},
        {"class": "Rigidbody2D", "gravityScale": 0, "mass": 1, "fixedRotation": True},
        {"class": "CircleCollider2D", "radius": 0.22, "isTrigger": True},
        tag="obstacles", children=[
            obj("Spikes", flat_sprite("polygon", (1, 1), HAZARD_DARK, ORDER["enemy"], points=star(6, 0.32, 0.16)),
                {"class": "Animator", "keyTimes": [0, 0.6], "rotations": [[0, 0, 0], [0, 0, -360]], "loop": True}),
            obj("Core", flat_sprite("circle", (0.26, 0.26), HAZARD, ORDER["enemy"] + 1)),
            obj("Glint", flat_sprite("circle", (0.08, 0.08), "#FFD8D8", ORDER["enemy"] + 2),
                position=[-0.05, 0.05, 0])])})
    # The warning: it shrinks onto its spot and releases the shooter at 0.9 s, then lingers.
    write("templates/tadpole_marker.json", {"object": obj(
        "tadpole_marker", {"class": "tadprojrctspowner", "projectEneny": "tadpole_shooter"},
        flat_sprite("ring", (0.9, 0.9), "#FF6B6BE0", ORDER["marker"], innerRadius=0.36),
        {"class": "Animator", "keyTimes": [0, 0.9, 1.2], "scales": [[1.8, 1.8, 1], [0.7, 0.7, 1], [1.1, 1.1, 1]],
         "alphas": [0.3, 1, 0.5], "loop": True, "eventTimes": [0.9], "eventNames": ["sownenemy"]},
        children=[
            obj("Dot", flat_sprite("circle", (0.14, 0.14), "#FF6B6B", ORDER["marker"])),
            obj("Cross", flat_sprite("box", (0.9, 0.05), "#FF6B6B80", ORDER["marker"])),
            obj("Cross2", flat_sprite("box", (0.05, 0.9), "#FF6B6B80", ORDER["marker"]))])})
    write("templates/tadpole_death.json", {"object": obj(
        "tadpole_death", {"class": "TadDeathEffect"},
        {"class": "ParticleSystem", "count": 30, "lifetime": 0.9, "speed": 3.5, "gravity": 0,
         "startColor": "#2B2D42", "endColor": "#8ECAE600", "size": 0.14, "sortingOrder": ORDER["effect"],
         "playOnStart": True},
        children=[obj("Splash", flat_sprite("ring", (1.2, 1.2), "#FFFFFF", ORDER["effect"], innerRadius=0.52),
                      {"class": "Animator", "keyTimes": [0, 0.6], "scales": [[0.4, 0.4, 1], [2.2, 2.2, 1]],
                       "alphas": [0.9, 0]})])})
    write("templates/tadpole_follower_burst.json", burst("tadpole_follower_burst", "#B57BF0", "#E5D0FF00",
                                                          count=22, speed=3.5))
    write("templates/tadpole_point_break.json", burst("tadpole_point_break", GOLD, "#FFF3BF00"))


def pond():
    w, h = WATER_HALF
    far = 6.0
    banks = [
        obj("Left", flat_sprite("box", (far, 30), BANK, ORDER["bank"]), position=[-w - far / 2, 0, 0]),
        obj("Right", flat_sprite("box", (far, 30), BANK, ORDER["bank"]), position=[w + far / 2, 0, 0]),
        obj("Top", flat_sprite("box", (2 * w, far), BANK, ORDER["bank"]), position=[0, h + far / 2, 0]),
        obj("Bottom", flat_sprite("box", (2 * w, far), BANK, ORDER["bank"]), position=[0, -h - far / 2, 0]),
    ]
    edge = 0.12
    banks += [
        obj("ShoreL", flat_sprite("box", (edge, 2 * h + edge * 2), BANK_EDGE, ORDER["bank"]), position=[-w - edge / 2, 0, 0]),
        obj("ShoreR", flat_sprite("box", (edge, 2 * h + edge * 2), BANK_EDGE, ORDER["bank"]), position=[w + edge / 2, 0, 0]),
        obj("ShoreT", flat_sprite("box", (2 * w, edge), BANK_EDGE, ORDER["bank"]), position=[0, h + edge / 2, 0]),
        obj("ShoreB", flat_sprite("box", (2 * w, edge), BANK_EDGE, ORDER["bank"]), position=[0, -h - edge / 2, 0]),
    ]
    pads = [turned(obj(f"Pad{i}", flat_sprite("ring", (d, d * 0.92), "#3E9A4A", ORDER["decor"], innerRadius=0,
                                              startAngle=25, endAngle=340), position=[x, y, 0]), r)
            for i, (x, y, d, r) in enumerate([(-1.9, 4.6, 0.9, 10), (1.95, -4.9, 1.0, 200), (2.0, 1.6, 0.7, 120),
                                              (-2.05, -2.2, 0.8, 300)])]
    glints = [obj(f"Glint{i}", flat_sprite("capsule", (wd, 0.12), WATER_LIGHT, ORDER["decor"]), position=[x, y, 0])
              for i, (x, y, wd) in enumerate([(-0.8, 3.3, 1.1), (1.0, 0.4, 0.9), (-1.2, -0.9, 0.7), (0.6, -3.4, 1.2),
                                              (1.3, 4.5, 0.6)])]
    return obj("Pond", flat_sprite("box", (2 * w, 2 * h), WATER, ORDER["water"]), children=pads + glints + banks)


def tadpole_player():
    z = ORDER["tadpole"]
    tail = obj("Tail", {"class": "TadPoleLine", "pointbreak": "tadpole_point_break"},
               {"class": "BoxCollider2D", "size": [0.16, 0.62], "offset": [0, -0.33], "isTrigger": True},
               {"class": "Animator", "keyTimes": [0, 0.18, 0.36], "rotations": [[0, 0, -16], [0, 0, 16], [0, 0, -16]],
                "loop": True},
               position=[0, -0.2, 0], children=[
                   obj("Fin", flat_sprite("polygon", (1, 1), INK, z - 1,
                                          points=[[-0.13, 0.05], [0.13, 0.05], [0.03, -0.7], [-0.03, -0.7]]))])
    body = obj("Body", {"class": "TadFacing", "turnSpeed": 540}, children=[
        tail,
        obj("Head", flat_sprite("circle", (0.6, 0.68), INK, z)),
        obj("Belly", flat_sprite("circle", (0.32, 0.36), "#4A4E69", z), position=[0, -0.06, 0]),
    ] + eyes(0.14, 0.14, 0.18))
    return obj("Tadpole", {"class": "Tadpole", "speed": 6, "gameover": True, "PlayerDeath": "tadpole_death",
                           "gameovermenu": "Canvas/Summary", "Revivemenu": "Canvas/Revive",
                           "coins": "Canvas/Summary/Card/Coins", "scoretext": "Canvas/Safe/Score",
                           "tadbestscoretext": "Canvas/Safe/Best"},
               {"class": "CircleCollider2D", "radius": 0.28, "isTrigger": True},
               tag="Player", position=[0, -3, 0], children=[body])


def spawner():
    def entry(name, template, x=0.0, y=0.0):
        return obj(name, {"class": "tadobst", "obstacle": template, "xclamp": x, "yclamp": y})
    return obj("Spawner", {"class": "tadobstspawner", "point": "Spawner/Point", "horizontalobst": "Spawner/Horizontal",
                           "verticleobst": "Spawner/Vertical", "enemyfollow": "Spawner/Follower",
                           "projectenemy": "Spawner/Shooter"},
               children=[entry("Point", "tadpole_point", 2.0, 5.2),
                         entry("Horizontal", "tadpole_bar_h", 1.5, 6.4),
                         entry("Vertical", "tadpole_bar_v", 3.0, 4.5),
                         entry("Follower", "tadpole_follower"),
                         entry("Shooter", "tadpole_marker")])


def tadpole():
    tadpole_templates()
    hud, revive, summary = round_panels("Tadpole", "Canvas/Safe/Best")
    hud[1]["components"][1]["color"] = "#FFEC99"  # a paler gold: 3.3:1 on the water under it
    start = obj("Start", fill(), {"class": "TadStartDrag", "target": "Tadpole", "operation": "Tadpole.dragtostart"},
                {"class": "StartOverlay", "round": "Tadpole"}, children=[
        obj("Hint", rect((0.5, 0.5), None, (0, 250), (900, 220)),
            label("Drag to swim\ngrab the gold, dodge the rest", 52, "#FFFFFF", bold=True))])
    canvas = safe_root(hud + [start])
    canvas["children"] += [revive, summary]
    return {"objects": [
        obj("Main Camera", {"class": "Camera", "orthographic": True, "size": CAMERA_SIZE, "backgroundColor": BANK},
            {"class": "TadPondFit", "halfWidth": WATER_HALF[0] + 0.15, "halfHeight": WATER_HALF[1] + 0.15},
            tag="MainCamera", position=[0, 0, -10]),
        obj("SafeAreaDetection", {"class": "SafeAreaDetection"}),
        pond(),
        tadpole_player(),
        spawner(),
        obj("Ripple", flat_sprite("ring", (0.9, 0.9), "#FFFFFF00", ORDER["effect"], innerRadius=0.39),
            {"class": "Animator", "keyTimes": [0, 0.45], "scales": [[0.3, 0.3, 1], [1.5, 1.5, 1]],
             "alphas": [0.85, 0], "playOnStart": False},
            {"class": "TadRipple"}),
        canvas,
    ]}


def build():
    return {"scenes/tadpole.json": tadpole()}
