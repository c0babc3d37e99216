"""The Ninja jump game (scene 7)."""
from scenes.common import *  # noqa: F401,F403
from scenes.ui_json import button, fill, image, label, obj, rect, text_button  # noqa: F401


NINJA_INK = "#161427"
NINJA_RED = "#E03B3B"
NINJA_SKIN = "#F4D1A6"
PILLAR = "#2B1D3A"
SLAB = "#4A3560"
SLAB_TOP = "#C98BB9"
FIELD_WIDTH = 8          # the screen shows 8 units across: the ninja 2 left of centre, the next platform ahead
PLATFORM_WIDTH = 1.7
PLATFORM_HEIGHT = 0.4
NINJA_WIDTH = 0.5
# Platform centres stand at least this far apart: a gap wider than the ninja, so it never stands
# on one platform against the side of the next, and falls through between them.
MIN_SPACING = round(PLATFORM_WIDTH + NINJA_WIDTH + 0.1, 2)
GRIP = 2.0               # friction of the ninja and the platforms: a landing sticks within a few centimetres
GRAVITY_SCALE = 3.0      # a jump's reach runs from 1.2 to 6 units on the level
BAR_WIDTH = 640
# Both launch speeds are at their maximum from this bar value on: (13.5 - 4.5) / (14 * 1.55) s × 10.
FULL_SPEED_BAR = 10 * 9 / (14 * 1.55)


def ninja_platform():
    """The scoring object is the slab the ninja lands on; the pillar under it is scenery."""
    rings = [obj(f"Ring{i}", flat_sprite("box", (1.2, 0.12), "#22162F", 1), position=[0, y, 0])
             for i, y in enumerate((-1.1, -2.3))]
    pillar = obj("Pillar", flat_sprite("box", (1.2, 9), PILLAR, 0), position=[0, -4.6, 0], children=rings)
    top = obj("Top", flat_sprite("roundedbox", (PLATFORM_WIDTH - 0.1, 0.09), SLAB_TOP, 3, cornerRadius=0.04),
              position=[0, 0.14, 0])
    return obj("ninjajump_platform", {"class": "NinjaGround"},
               flat_sprite("roundedbox", (PLATFORM_WIDTH, PLATFORM_HEIGHT), SLAB, 2, cornerRadius=0.08),
               {"class": "BoxCollider2D", "size": [PLATFORM_WIDTH, PLATFORM_HEIGHT], "friction": GRIP},
               tag="Scored", children=[pillar, top])


def ninja_templates():
    write("templates/ninjajump_platform.json", {"object": ninja_platform()})
    # A coin the ninja flew past goes with the platforms it stood over: nothing can reach it.
    write("templates/ninjajump_coin.json", {"object": obj(
        "ninjajump_coin", {"class": "NinjaGround"}, flat_sprite("circle", (0.5, 0.5), GOLD, 5),
        {"class": "CircleCollider2D", "radius": 0.25, "isTrigger": True}, tag="coin", children=[
            obj("Rim", flat_sprite("ring", (0.5, 0.5), "#E8A317", 6, innerRadius=0.4)),
            obj("Shine", flat_sprite("circle", (0.14, 0.14), "#FFF3BF", 7), position=[-0.08, 0.08, 0])])})


def ninja_figure():
    """A ninja facing right, its origin at its feet (so a crouch keeps them on the ground)."""
    part = lambda name, shape, size, color, order, at, **extra: obj(  # noqa: E731
        name, flat_sprite(shape, size, color, order, **extra), position=at)
    tails = obj("Tails", position=[-0.2, 0.82, 0], children=[
        obj("Tail1", flat_sprite("polygon", (1, 1), NINJA_RED, 10, points=[[0, 0.03], [-0.3, 0.1], [-0.27, 0.0]])),
        obj("Tail2", flat_sprite("polygon", (1, 1), NINJA_RED, 10, points=[[0, -0.01], [-0.25, -0.12], [-0.29, -0.04]]))])
    sword = turned(obj("Sword", position=[-0.16, 0.42, 0], children=[
        part("Blade", "box", (0.06, 0.7), "#8C8FA8", 9, [0, 0, 0]),
        part("Hilt", "box", (0.08, 0.18), NINJA_RED, 9, [0, 0.42, 0])]), 35)
    return obj("Figure", {"class": "NinjaPose", "ninja": "Ninjajump", "tails": "Ninjajump/Figure/Tails",
                          "dust": "Ninjajump/Dust"},
               position=[0, -0.45, 0], children=[
        sword,
        part("LegL", "roundedbox", (0.15, 0.22), NINJA_INK, 11, [-0.11, 0.11, 0], cornerRadius=0.05),
        part("LegR", "roundedbox", (0.15, 0.22), NINJA_INK, 11, [0.11, 0.11, 0], cornerRadius=0.05),
        part("Body", "roundedbox", (0.48, 0.42), NINJA_INK, 12, [0, 0.38, 0], cornerRadius=0.12),
        part("Belt", "box", (0.48, 0.07), NINJA_RED, 13, [0, 0.3, 0]),
        part("Head", "circle", (0.42, 0.42), NINJA_INK, 12, [0, 0.72, 0]),
        part("Mask", "roundedbox", (0.3, 0.11), NINJA_SKIN, 13, [0.07, 0.72, 0], cornerRadius=0.05),
        part("EyeL", "circle", (0.06, 0.07), NINJA_INK, 14, [0.04, 0.72, 0]),
        part("EyeR", "circle", (0.06, 0.07), NINJA_INK, 14, [0.16, 0.72, 0]),
        part("Band", "box", (0.43, 0.08), NINJA_RED, 13, [0, 0.83, 0]),
        tails,
    ])


def ninja_backdrop():
    """Dusk behind the pillars: it rides with the camera, so it lasts the whole run."""
    bands = [obj(f"Sky{i}", flat_sprite("box", (FIELD_WIDTH + 0.4, 24), color, -11 + i), position=[0, top - 12, 10])
             for i, (top, color) in enumerate(((3.5, "#43397A"), (1.0, "#6E4689"), (-1.2, "#A4568C"),
                                               (-2.8, "#D96A86"), (-4.0, "#F29A7A")))]
    far = obj("Hills", flat_sprite("polygon", (1, 1), "#B0578A", -5, points=[
        [-4.5, -9], [-4.5, -4.2], [-3.2, -3.1], [-2.1, -3.9], [-0.6, -2.4], [0.9, -3.6], [2.0, -2.9],
        [3.3, -3.8], [4.5, -3.0], [4.5, -9]]), position=[0, 0, 10])
    near = obj("Mist", flat_sprite("box", (FIELD_WIDTH + 0.4, 6), "#6A3A6E", -4), position=[0, -9.2, 10])
    moon = obj("Moon", flat_sprite("circle", (1.3, 1.3), "#FFE3B8", -6), position=[-2.3, 6.0, 10], children=[
        obj("Halo", flat_sprite("circle", (2.0, 2.0), "#FFE3B826", -7)),
        obj("Crater", flat_sprite("circle", (0.3, 0.3), "#F2CFA0", -5), position=[0.3, -0.2, 0])])
    field = obj("Field", flat_sprite("box", (FIELD_WIDTH, 40), "#2E2A5C", -12), position=[0, 0, 10])
    return [field] + bands + [moon, far, near]


def power_bar():
    """The slider the ninja fills while the finger is held; the notch marks where both launch
    speeds stop growing."""
    notch_x = -BAR_WIDTH / 2 + BAR_WIDTH * FULL_SPEED_BAR / 10
    return obj("Power show", rect((0.5, 0.55), None, (0, 0), (BAR_WIDTH, 56)),
               {"class": "Slider", "minValue": 0, "maxValue": 10, "value": 0, "interactable": False,
                "trackColor": "#0000004D", "fillColor": "#FF6B4A", "handleColor": "#FFFFFF00"}, children=[
        obj("Caption", rect((0.5, 1), None, (0, 40), (BAR_WIDTH, 60)), label("POWER", 40, "#FFFFFFB0", bold=True)),
        obj("Notch", rect((0.5, 0.5), None, (notch_x, 0), (8, 76)), image("#FFFFFFD0", 4)),
    ])


def ninjajump():
    ninja_templates()
    hud, revive, summary = round_panels("Ninjajump", "Canvas/Safe/Best")
    start = tap_overlay("Ninjajump", "Hold to charge,\nlet go to jump")
    hint = start["children"][0]
    # In the sky: below the HUD's notice line, above the power bar, clear of the ninja.
    hint["components"][0].update({"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -560]})
    hint["components"][1]["color"] = "#FFFFFF"
    canvas = safe_root(hud + [power_bar(), start])
    canvas["children"] += [revive, summary]
    return {"objects": [
        obj("Main Camera", {"class": "Camera", "orthographic": True, "size": 5, "backgroundColor": "#2E2A5C"},
            {"class": "Camerascreenres", "rink": "Main Camera/Field"},
            tag="MainCamera", position=[0, 0, -10], children=ninja_backdrop()),
        obj("SafeAreaDetection", {"class": "SafeAreaDetection"}),
        obj("Tiles", {"class": "Ninjatilemanager", "player": "Ninjajump", "platform": "ninjajump_platform",
                            "minspacing": MIN_SPACING}),
        obj("Ninjajump", {"class": "Ninjajump", "gameover": True, "Coin": "ninjajump_coin",
                          "gameovermenu": "Canvas/Summary", "Revivemenu": "Canvas/Revive",
                          "coins": "Canvas/Summary/Card/Coins", "textscore": "Canvas/Safe/Score",
                          "ninjajumpbsttxt": "Canvas/Safe/Best", "pointbreak": "coin_burst"},
            {"class": "Rigidbody2D", "mass": 1, "gravityScale": GRAVITY_SCALE, "fixedRotation": True},
            {"class": "BoxCollider2D", "size": [NINJA_WIDTH, 0.9], "friction": GRIP},
            position=[-1.5, -2, 0], children=[
                ninja_figure(),
                obj("Dust", {"class": "ParticleSystem", "count": 12, "lifetime": 0.35, "speed": 2.2, "gravity": 3,
                             "emitterShape": "box", "shapeScale": [0.7, 0.05, 0], "startColor": "#E9D8F0",
                             "endColor": "#E9D8F000", "size": 0.09, "sortingOrder": 15},
                    position=[0, -0.42, 0])]),
        canvas,
    ]}


def build():
    return {"scenes/ninjajump.json": ninjajump()}
