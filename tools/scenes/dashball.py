"""The Dash ball game (scene 5): a 3D scene on the mesh renderer and the 3D physics room."""
import math

from scenes.common import *  # noqa: F401,F403
from scenes.effects import flash, hold_offer, loss_burst, loss_effect
from scenes.ui_json import button, fill, image, label, obj, rect, text_button  # noqa: F401


DASH_BG = "#1B1E3C"
DASH_ROAD = "#7C8CF8"
DASH_PAD = "#B197FC"
DASH_BALL = "#FF922B"

BALL_RADIUS = 0.45     # the ball's centre is at the origin; the road's top lies just below it
ROAD = (2.2, 0.5, 1)   # one ground piece: 1 deep along z, so the strip has no gaps
ROAD_Y = -BALL_RADIUS - ROAD[1] / 2
TILE = 0.3             # the tile's share of the piece's height
OBSTACLE_HEIGHT = 0.9  # obstacles ride at the ball's height and stand on the road

# Camera: high over the strip's near corner, looking down at 55 degrees along the diagonal at the
# origin, about which the swings orbit. The strip and 2.8 units either side of it (where the
# obstacles cross in) fill the screen's width in every swing, and DashCamFit keeps the horizontal
# field of view on every screen shape, so the framing is the same on every phone.
CAMERA_POSITION = [-5.35, 10.81, -5.35]
CAMERA_TARGET = [0, 0, 0]
CAMERA_HFOV = 56


def look_at(eye, target):
    """Euler angles (pitch about x, then yaw about y) of a camera at eye looking at target."""
    dx, dy, dz = (t - e for t, e in zip(target, eye))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [round(pitch, 3), round(yaw, 3), 0]


def mesh(shape, color):
    return {"class": "MeshRenderer", "mesh": shape, "color": color}


def rotated(o, euler):
    o["rotation"] = list(euler)
    return o


def ground_piece(name, color, position=None):
    """A piece of the strip: its collider is a whole unit deep and the ground under the ball has
    no gaps; its tile is a little shorter, so the pieces show, and thin, because meshes are
    painted back to front by triangle and the tall sides of neighbouring tiles would show
    through the tops from some angles."""
    return obj(name, {"class": "BoxCollider3D"}, position=position, scale=list(ROAD), children=[
        obj("Tile", mesh("cube", color), position=[0, 0.5 - TILE / 2, 0], scale=[1, TILE, 0.94])])


def hazard(name, size, color, children=None):
    """An obstacle template: a trigger box that slides toward -x and goes once out of view."""
    return {"object": obj(name, mesh("cube", color), {"class": "BoxCollider3D", "isTrigger": True},
                          {"class": "movingobst"}, tag="obstacles", scale=list(size), children=children)}


def dashball_templates():
    write("templates/dashball_ground.json", {"object": ground_piece("dashball_ground", DASH_ROAD)})
    h = OBSTACLE_HEIGHT
    # The block is wide enough that one in lane 1 or -1 reaches the middle: standing still is not safe.
    write("templates/dashball_block.json", hazard("dashball_block", (1.0, h, 1.25), "#E64980"))
    write("templates/dashball_beam.json", hazard("dashball_beam", (2.0, h, 0.7), "#9775FA"))
    # A crate with a turned cap on it: the cap is only looks, the crate is what hits.
    cap = rotated(obj("Cap", mesh("cube", "#63E6BE"), position=[0, 0.78, 0], scale=[0.62, 0.56, 0.62]), (0, 45, 0))
    write("templates/dashball_tower.json", hazard("dashball_tower", (0.8, h, 0.8), "#20C997", children=[cap]))
    # A round gold ball, where every obstacle is a box in magenta, violet or teal. The collider is
    # the box it always was (the spawner turns it 90 degrees about x); the ball is its child, in
    # the root's flattened frame.
    body = obj("Body", mesh("sphere", GOLD), scale=[0.95, 2.0, 0.95])
    shine = obj("Shine", mesh("sphere", "#FFF3BF"), position=[-0.18, 0.5, 0.2], scale=[0.35, 0.7, 0.35])
    write("templates/dashball_coin.json", {"object": obj(
        "dashball_coin", mesh("sphere", GOLD), {"class": "BoxCollider3D", "isTrigger": True}, {"class": "movingobst"},
        tag="coin", scale=[0.6, 0.28, 0.6], children=[body, shine])})


def dashball():
    dashball_templates()
    hud, revive, summary = round_panels("dashball", "Canvas/Safe/Best")
    # A quarter of the way down: above the strip's far end on every aspect (at 3:4 that end reaches
    # 495 reference pixels from the top), below the score.
    hint = obj("Hint", rect((0.5, 0.74), None, (0, 0), (960, 140)),
               label("Tap to run, tap again to turn\nstay on the path, dodge the blocks", 48, bold=True),
               {"class": "CanvasGroup", "alpha": 0}, {"class": "DashHint", "ball": "dashball"})
    canvas = safe_root(hud + [hint])
    canvas["components"].append({"class": "DashUi"})
    loss_burst("dashball_hit", "sparks3d", "#FF922B")
    hold_offer(revive, summary)
    canvas["children"] += [flash(), revive, summary]
    camera = rotated(obj("Main Camera",
                         {"class": "Camera", "orthographic": False, "fieldOfView": 80, "nearClip": 0.3,
                          "farClip": 200, "backgroundColor": DASH_BG},
                         {"class": "DashCamFit", "horizontalFieldOfView": CAMERA_HFOV},
                         {"class": "dashcam", "dshbll": "dashball"},
                         tag="MainCamera", position=CAMERA_POSITION), look_at(CAMERA_POSITION, CAMERA_TARGET))
    return {"objects": [
        camera,
        obj("SafeAreaDetection", {"class": "SafeAreaDetection"}),
        obj("Path", children=[
            ground_piece("Middle", DASH_PAD, position=[0, ROAD_Y, 0])]),
        obj("Groundmanager", {"class": "Groundmanager", "groundPrefab": "dashball_ground", "firstGround": "Path/Middle"}),
        obj("Spawner", {"class": "obstaclespown", "timerspawn": 1.25, "obstaclespeedmoment": 4.5, "gold": "dashball_coin",
                        "obstacles": ["dashball_block", "dashball_beam", "dashball_tower"]}),
        obj("dashball", {"class": "dashball", "speed": 7,
                         "coinparticle": "dashball/CoinBurst",
                         "gameovermenu": "Canvas/Summary", "Revivemenu": "Canvas/Revive",
                         "coins": "Canvas/Summary/Card/Coins", "scoretxt": "Canvas/Safe/Score",
                         "besttxt": "Canvas/Safe/Best"},
            mesh("sphere", DASH_BALL),
            {"class": "SphereCollider3D", "radius": 0.5, "isTrigger": True},
            scale=[2 * BALL_RADIUS] * 3, children=[
                obj("CoinBurst", {"class": "ParticleSystem", "count": 24, "lifetime": 0.45, "speed": 2.4,
                                  "spread3D": True, "gravity": 2, "startColor": GOLD, "endColor": "#FFF3BF00",
                                  "size": 0.14, "sortingOrder": 6})]),
        loss_effect("dashball_hit", "Canvas/LossFlash", shake=0.12),
        canvas,
    ]}


def build():
    return {"scenes/dashball.json": dashball()}
