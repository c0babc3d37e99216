"""The Colour jump game (scene 4): the ball on its floor, the rising camera, and obstacles made of
spinning coloured segments, each with a scoring gate and a colour changer."""
import math

from scenes.common import *  # noqa: F401,F403
from scenes.ui_json import fill, image, label, obj, rect  # noqa: F401

# The four tints differ in lightness as well as hue (CIE L* about 38, 56, 72 and 92 against a
# background of 10), so they stay apart for colour-blind players too.
TINTS = {"PURPLE": "#6A2BD9", "PINK": "#F03C82", "BLUE": "#4DB8FF", "YELLOW": "#FFEA5C"}
ORDER = ["BLUE", "YELLOW", "PINK", "PURPLE"]  # the ring's quarters, counter-clockwise from +x
COLOUR_BG = "#161A2B"
CAMERA_SIZE = 4.2       # half the visible height: the ring (3.1 across) fits the narrowest phone
BALL_RADIUS = 0.22
FLOOR = -3
JUMPFORCE = 6           # a tap: 6 units per second upward
GRAVITY_SCALE = 1.6     # 15.7 units/s^2: a tap rises 1.15 units in 0.38 s
CHANGER_ABOVE = 5.4     # halfway to the next obstacle, which comes 11 above the ball at the gate
FIRST_OBSTACLE = 1.8    # the first ring: its bottom 3 units above the resting ball, all of it on screen

RING_OUTER, RING_INNER, RING_SPEED = 1.55, 1.3, 75
ARC_PIECES, PIECE_DEGREES = 9, 10  # per quarter; each piece is one convex trigger of five points
BAR_WIDTH = 0.24
CROSS_PIVOT, CROSS_FROM, CROSS_TO, CROSS_SPEED = (-1.1, -1.5), 0.15, 1.45, 60
BARS_HUB, BARS_MIDDLE, BARS_TIP, BARS_SPEED = 0.42, 1.0, 1.6, 90


def polar(radius, degrees):
    a = math.radians(degrees)
    return [round(radius * math.cos(a), 5), round(radius * math.sin(a), 5)]


def arc_piece(start):
    """One convex piece of an arc: three points on the outer edge, two on the inner."""
    half = PIECE_DEGREES / 2
    return ([polar(RING_OUTER, start + i * half) for i in range(3)] +
            [polar(RING_INNER, start + PIECE_DEGREES), polar(RING_INNER, start)])


def arc_segment(colour, start):
    """A quarter arc drawn as one polygon outline; its trigger is the same outline cut into
    convex pieces (one collider of five-point paths), so what the ball touches is what the
    player sees."""
    pieces = [arc_piece(start + i * PIECE_DEGREES) for i in range(ARC_PIECES)]
    outline = [p for piece in pieces for p in piece[:2]] + [pieces[-1][2]]
    outline += [polar(RING_INNER, start + (ARC_PIECES - i) * PIECE_DEGREES) for i in range(ARC_PIECES + 1)]
    collider = {"class": "PolygonCollider2D", "points": [p for piece in pieces for p in piece],
                "pathSize": len(pieces[0]), "isTrigger": True}
    return obj(colour.title(), flat_sprite("polygon", (1, 1), TINTS[colour], 2, points=outline), collider,
               tag=colour)


def bar(name, colour, x0, x1, y=0.0):
    """A straight bar along local x from x0 to x1: drawn and triggered as the same box."""
    length = x1 - x0
    return obj(name, flat_sprite("box", (length, BAR_WIDTH), TINTS[colour], 2),
               {"class": "BoxCollider2D", "size": [length, BAR_WIDTH], "isTrigger": True},
               tag=colour, position=[round((x0 + x1) / 2, 5), y, 0])


def star_points(outer, inner):
    return [polar(outer if i % 2 == 0 else inner, 90 + i * 36) for i in range(10)]


def gate():
    """The scoring gate across the ball's path, marked by a star."""
    return obj("Gate", flat_sprite("polygon", (1, 1), "#FFFFFF", 4, points=star_points(0.24, 0.1)),
               {"class": "BoxCollider2D", "size": [0.5, 0.1], "isTrigger": True}, tag="Scored")


def changer():
    """The colour changer: a disc of the four colours, halfway to the next obstacle."""
    slices = [obj(c.title(), flat_sprite("ring", (0.56, 0.56), TINTS[c], 4, innerRadius=0, startAngle=90 * i,
                                         endAngle=90 * i + 90)) for i, c in enumerate(ORDER)]
    return obj("Changer", {"class": "CircleCollider2D", "radius": 0.28, "isTrigger": True},
               {"class": "rotatecolor", "rotationspeed": -180}, tag="ColorChanger",
               position=[0, CHANGER_ABOVE, 0], children=slices)


def spinner(speed, parts, position=None):
    return obj("Spinner", {"class": "rotatecolor", "rotationspeed": speed}, position=position, children=parts)


def ring_spinner():
    return spinner(RING_SPEED, [arc_segment(c, 90 * i) for i, c in enumerate(ORDER)])


def cross_spinner():
    """Four arms round a pivot left of the ball's path; counter-clockwise, so the arms cross the
    path moving up, with the ball. The pivot sits low enough that no arm reaches the gate."""
    arms = []
    for i, c in enumerate(ORDER):
        arm = bar(f"Arm{i}", c, CROSS_FROM, CROSS_TO)
        mid = (CROSS_FROM + CROSS_TO) / 2
        arm["position"] = polar(mid, 90 * i) + [0]
        arms.append(turned(arm, 90 * i))
    hub = obj("Hub", flat_sprite("circle", (0.3, 0.3), "#2C3166", 1))
    return spinner(CROSS_SPEED, [hub] + arms, position=[*CROSS_PIVOT, 0])


def bars_spinner():
    """A row of four bars turning about its middle, where a gap lets the ball through while the
    row lies flat."""
    return spinner(BARS_SPEED, [
        bar("RightInner", "BLUE", BARS_HUB, BARS_MIDDLE), bar("RightOuter", "YELLOW", BARS_MIDDLE, BARS_TIP),
        bar("LeftInner", "PINK", -BARS_MIDDLE, -BARS_HUB), bar("LeftOuter", "PURPLE", -BARS_TIP, -BARS_MIDDLE)])


# Faint dots between one obstacle and the next, so a climb through the empty stretch still shows.
SPARKLES = [(-1.5, 2.6, 0.09), (1.2, 3.7, 0.06), (-0.8, 4.6, 0.05), (1.6, 6.3, 0.08), (-1.7, 7.4, 0.06),
            (0.9, 8.6, 0.05)]


def sparkles():
    return obj("Sparkles", children=[
        obj(f"Dot{i}", flat_sprite("circle", (2 * r, 2 * r), "#FFFFFF38", -1), position=[x, y, 0])
        for i, (x, y, r) in enumerate(SPARKLES)])


KINDS = {"colour_ring": ring_spinner, "colour_cross": cross_spinner, "colour_bars": bars_spinner}


def obstacle(name, position=None):
    return obj(name, {"class": "obstacle"}, position=position, children=[KINDS[name](), gate(), changer(), sparkles()])


def colour_templates():
    for name in KINDS:
        write(f"templates/{name}.json", {"object": obstacle(name)})


def start_panel():
    # Between the resting ball and the first ring, on every phone.
    return obj("Colorbump", rect((0.5, 0.36), None, (0, 0), (900, 340)), children=[
        obj("Title", rect((0.5, 1), (0.5, 1), (0, -60), (900, 120)), label("Colour jump", 96, GOLD, bold=True)),
        obj("Hint", rect((0.5, 0), (0.5, 0), (0, 80), (900, 150)),
            label("Tap to jump\npass through your own colour", 50, "#FFFFFFDD")),
    ])


def colour():
    colour_templates()
    hud, revive, summary = round_panels("player", "Canvas/Safe/Best")
    # Higher and smaller than the shared score, so it clears the first ring on a short 16:9 phone
    # (the ring's top is 194 reference pixels below the top there; the digits end at 134).
    score = hud[0]
    score["components"][0]["anchoredPosition"] = [0, -92]
    score["components"][1]["fontSize"] = 96
    canvas = safe_root(hud + [start_panel()])
    canvas["children"] += [revive, summary]
    ball = obj("player", {
        "class": "player", "jumpforce": JUMPFORCE, "circle": "player", "sr": "player", "clamp": FLOOR,
        "blue": TINTS["BLUE"], "pink": TINTS["PINK"], "yellow": TINTS["YELLOW"], "purple": TINTS["PURPLE"],
        "obstacles": list(KINDS), "Colorbump": "Canvas/Safe/Colorbump",
        "GameoverMenu": "Canvas/Summary", "Revivemenu": "Canvas/Revive", "coins": "Canvas/Summary/Card/Coins",
        "sCORETEXT": "Canvas/Safe/Score", "bestscore": "Canvas/Safe/Best"},
        {"class": "Rigidbody2D", "gravityScale": GRAVITY_SCALE, "mass": 1, "fixedRotation": True},
        {"class": "CircleCollider2D", "radius": BALL_RADIUS, "isTrigger": True},
        flat_sprite("circle", (2 * BALL_RADIUS, 2 * BALL_RADIUS), "#FFFFFF", 5),
        position=[0, FLOOR, 0], children=[
            obj("Shine", flat_sprite("circle", (0.12, 0.12), "#FFFFFF99", 6), position=[-0.07, 0.07, 0])])
    # The ball comes before the camera, so the camera reads where the ball ends each frame.
    return {"objects": [
        obj("SafeAreaDetection", {"class": "SafeAreaDetection"}),
        ball,
        obj("Main Camera", {"class": "Camera", "orthographic": True, "size": CAMERA_SIZE,
                            "backgroundColor": COLOUR_BG},
            {"class": "followcam", "Player": "player"}, tag="MainCamera", position=[0, 0, -10]),
        obstacle("colour_ring", position=[0, FIRST_OBSTACLE, 0]),
        canvas,
    ]}


def build():
    return {"scenes/colour.json": colour()}
