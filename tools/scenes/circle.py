"""The Circle game (scene 3)."""
from scenes.common import *  # noqa: F401,F403
from scenes.effects import flash, hold_offer, loss_burst, loss_effect
from scenes.ui_json import button, fill, image, label, obj, rect, text_button  # noqa: F401


CIRCLE_BG = "#E3F8F5"
CIRCLE_WALL = "#B5E6DF"
CIRCLE_WALL_TILE = "#A3DDD4"
CIRCLE_HAZARD = "#F0616D"
CIRCLE_INK = "#1E2247"
ROAD_LENGTH = 24.6    # circleroadmanager.RoadLength: a segment spans x = 0 .. 24.6 of its own
CORRIDOR = 5.0        # floor top at -5, ceiling bottom at +5
WALL_DEPTH = 5.0


def circle_wall(name, top):
    """A floor or ceiling along one segment: a hazard edge on the corridor side, tiles behind it."""
    sign = 1 if top else -1
    y = sign * (CORRIDOR + WALL_DEPTH / 2)
    # Few, wide tiles: enough to show the motion, few enough to keep the frame cheap.
    tiles = [obj(f"Tile{i}", flat_sprite("roundedbox", (2.6, 1.2), CIRCLE_WALL_TILE, -6, cornerRadius=0.3),
                 position=[x - ROAD_LENGTH / 2, -sign * 1.3, 0])
             for i, x in enumerate([2.05 + 4.1 * k for k in range(6)])]
    edge = obj("Edge", flat_sprite("box", (ROAD_LENGTH + 0.02, 0.22), CIRCLE_HAZARD, -4),
               position=[0, -sign * (WALL_DEPTH / 2 - 0.11), 0])
    return obj(name, flat_sprite("box", (ROAD_LENGTH + 0.02, WALL_DEPTH), CIRCLE_WALL, -7),
               {"class": "BoxCollider2D", "size": [ROAD_LENGTH + 0.02, WALL_DEPTH]},
               tag="obstacles", position=[ROAD_LENGTH / 2, y, 0], children=tiles + [edge])


def circle_block(name, x, y0, y1, width=0.9, rotation=None):
    """A solid hazard between heights y0 and y1 at x."""
    o = obj(name, flat_sprite("roundedbox", (width, y1 - y0), CIRCLE_HAZARD, 1, cornerRadius=0.2),
            {"class": "BoxCollider2D", "size": [width, y1 - y0]}, tag="obstacles",
            position=[x, (y0 + y1) / 2, 0])
    return turned(o, rotation) if rotation is not None else o


def circle_gate(name, x, gap_center, gap=3.6):
    """A pillar from the floor and one from the ceiling, with a gap between them."""
    low, high = gap_center - gap / 2, gap_center + gap / 2
    return [circle_block(f"{name}Low", x, -CORRIDOR - 0.2, low), circle_block(f"{name}High", x, high, CORRIDOR + 0.2)]


def circle_coin(name, x, y):
    return obj(name, flat_sprite("circle", (0.6, 0.6), GOLD, 3), {"class": "CircleCollider2D", "radius": 0.3, "isTrigger": True},
               tag="coin", position=[x, y, 0], children=[
                   obj("Shine", flat_sprite("circle", (0.32, 0.32), "#FFF3BF", 4))])


# Each segment opens with a clear stretch (the ball starts in one) and keeps its hazards inside
# x = 7 .. 23, so any two segments join fairly.
CIRCLE_ROADS = {
    "gates": lambda: [
        *circle_gate("Gate1", 8.0, 0.5), *circle_gate("Gate2", 14.0, -1.5), *circle_gate("Gate3", 20.0, 1.5),
        circle_coin("Coin1", 8.0, 0.5), circle_coin("Coin2", 14.0, -1.5), circle_coin("Coin3", 20.0, 1.5)],
    "blocks": lambda: [
        circle_block("Block1", 8.0, -1.5, 1.5, width=1.1),
        *circle_gate("Gate", 14.0, 2.4, gap=3.6),
        circle_block("Block2", 20.0, -3.4, -0.4, width=1.1),
        circle_coin("Coin1", 8.0, 3.2), circle_coin("Coin2", 14.0, 2.4), circle_coin("Coin3", 20.0, -4.3)],
    "zigzag": lambda: [
        circle_block("Up1", 7.0, -CORRIDOR - 0.2, 0.6), circle_block("Down1", 12.0, -0.6, CORRIDOR + 0.2),
        circle_block("Up2", 17.0, -CORRIDOR - 0.2, 0.6), circle_block("Down2", 22.0, -0.6, CORRIDOR + 0.2),
        circle_coin("Coin1", 7.0, 2.6), circle_coin("Coin2", 12.0, -2.6), circle_coin("Coin3", 17.0, 2.6),
        circle_coin("Coin4", 22.0, -2.6)],
    "diamonds": lambda: [
        circle_block("Diamond1", 8.0, 0.6, 2.2, width=1.6, rotation=45),
        circle_block("Diamond2", 12.0, -3.0, -1.4, width=1.6, rotation=45),
        circle_block("Diamond3", 16.0, 3.1, 4.7, width=1.6, rotation=45),    # meets the ceiling
        circle_block("Diamond4", 16.0, -3.4, -1.8, width=1.6, rotation=45),
        circle_block("Diamond5", 20.5, -0.6, 1.0, width=1.6, rotation=45),
        circle_coin("Coin1", 8.0, -1.4), circle_coin("Coin2", 12.0, 0.8), circle_coin("Coin3", 16.0, 0.6),
        circle_coin("Coin4", 20.5, 3.0)],
}


def circle_templates():
    for name, hazards in CIRCLE_ROADS.items():
        write(f"templates/circle_road_{name}.json", {"object": obj(
            f"circle_road_{name}", children=[circle_wall("Floor", False), circle_wall("Ceiling", True)] + hazards())})


def circle():
    circle_templates()
    hud, revive, summary = round_panels("Circle", "Canvas/Safe/Best")
    canvas = safe_root(light_hud(hud, CIRCLE_INK) + [tap_overlay("Circle", "Tap to start\nthen tap to bounce")])
    loss_burst("circle_hit", "sparks", "#3A86FF")
    hold_offer(revive, summary)
    canvas["children"] += [flash(), revive, summary]
    return {"objects": [
        obj("Main Camera", {"class": "Camera", "orthographic": True, "size": 5, "backgroundColor": CIRCLE_BG},
            {"class": "Camerascreenres", "rink": "Main Camera/Field"}, {"class": "circlecamera", "circle": "Circle", "x": 2},
            tag="MainCamera", position=[5, 0, -10], children=[
                obj("Field", flat_sprite("box", (8, 40), CIRCLE_BG, -10), position=[0, 0, 10])]),
        obj("SafeAreaDetection", {"class": "SafeAreaDetection"}),
        # The course is closed at its start: a lost ball cannot roll back off it.
        obj("CourseStart", flat_sprite("box", (1, 2 * (CORRIDOR + WALL_DEPTH)), CIRCLE_WALL, -7),
            {"class": "BoxCollider2D", "size": [1, 2 * (CORRIDOR + WALL_DEPTH)]}, position=[-0.5, 0, 0]),
        obj("Road", {"class": "circleroadmanager",
                     "roadPrefabs": [f"circle_road_{name}" for name in CIRCLE_ROADS]}),
        # The ball carries the controller; the object is named after it for the panels' buttons.
        obj("Circle", {"class": "Circle", "jumpforce": [1, 3], "power": 50, "gameover": True,
                       "corridorBottom": -CORRIDOR, "corridorTop": CORRIDOR, "courseStart": 0, "radius": 0.35,
                       "gameovermenu": "Canvas/Summary", "Revivemenu": "Canvas/Revive",
                       "coins": "Canvas/Summary/Card/Coins", "textscore": "Canvas/Safe/Score",
                       "circlebsttxt": "Canvas/Safe/Best", "pointbreak": "coin_burst"},
            {"class": "Rigidbody2D", "mass": 1},
            {"class": "CircleCollider2D", "radius": 0.35},
            flat_sprite("circle", (0.7, 0.7), "#3A86FF", 5),
            tag="Player", position=[3, 0, 0], children=[
                obj("Shine", flat_sprite("circle", (0.2, 0.2), "#FFFFFFCC", 6), position=[-0.13, 0.13, 0])]),
        loss_effect("circle_hit", "Canvas/LossFlash", shake=0.15),
        canvas,
    ]}


def build():
    return {"scenes/circle.json": circle()}
