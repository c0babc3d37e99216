"""The Sliding man game (scene 8): two runners, one screen half each, dodge spikes on rows that
scroll upward and wrap.

The rows repeat every CYCLE units. Each half has a spike every 3 units of the cycle, in one of its
runner's two lanes, and the halves are offset by 1.5 units, so each switch has a window of 0.65 s
and the thumbs take turns; coins sit in the lane the runner is in between two spikes. Every row starts below
the screen, so neither the start nor a revival, which puts the rows back, meets a runner with a
spike."""
import math

from scenes.common import *  # noqa: F401,F403
from scenes.effects import flash, hold_offer, loss_burst, loss_effect
from scenes.ui_json import button, fill, image, label, obj, rect, text_button  # noqa: F401


SM_BG = "#161A3A"
LEFT_TINT, RIGHT_TINT = "#1B2A5E", "#173D3A"
LEFT_LANE, RIGHT_LANE = "#23377A", "#1F514B"
LEFT_COLOR, RIGHT_COLOR = "#4DABF7", "#69DB7C"
SPIKE = "#FF5C6C"
SPIKE_BASE = "#A61E2E"

FIELD_WIDTH = 6.0           # Camerascreenres fits this to the screen's width
XPOS = (2.25, 0.75)         # outer place while the flag is clear, inner while it is set
RUNNER_Y = 2.0
SPEED = 3.0                 # movespeed, units per second
WRAP_ABOVE, WRAP_TO = 7.5, -16.5  # above every screen up to 2.5:1, and a cycle of 24 units below
CYCLE = WRAP_ABOVE - WRAP_TO
SPACING = 3.0
LEFT_LANES = "IOIIOIOO"     # lane of each spike of a half: Outer or Inner
RIGHT_LANES = "OIOIIOOI"
LEFT_COINS = (1, 3, 5, 7)   # coins after these spikes, in the lane the runner is then in
RIGHT_COINS = (0, 2, 4, 6)


def lane_x(left, lane):
    d = XPOS[0] if lane == "O" else XPOS[1]
    return -d if left else d


def spike(name="Spike"):
    """Three teeth on a base bar, one polygon: every sprite costs the frame its bounds."""
    teeth, w, h, bar = 3, 0.9, 0.5, 0.1
    step = w / teeth
    top = [[-w / 2 + i * step + step / 2 * j, h / 2 if j % 2 else -h / 2 + bar] for i in range(teeth) for j in (0, 1)]
    points = [[-0.49, -h / 2], [0.49, -h / 2], [0.49, -h / 2 + bar], [w / 2, -h / 2 + bar]]
    points += list(reversed(top))[:-1] + [[-w / 2, -h / 2 + bar], [-0.49, -h / 2 + bar]]
    return obj(name, flat_sprite("polygon", (1, 1), SPIKE, 3, points=points),
               {"class": "BoxCollider2D", "size": [0.72, 0.36], "isTrigger": True}, tag="obstacles")


def coin(name="Coin"):
    return obj(name, flat_sprite("circle", (0.5, 0.5), GOLD, 3), flat_sprite("circle", (0.26, 0.26), "#FFF3BF", 4),
               {"class": "CircleCollider2D", "radius": 0.25, "isTrigger": True}, tag="coin")


def row(name, x, y, thing):
    return obj(name, {"class": "Slidespikes", "movespeed": SPEED, "minmaxyvalue": [WRAP_ABOVE, WRAP_TO]},
               position=[x, round(y, 3), 0], children=[thing])


def start_y(phase):
    """Phase 0 is the first to arrive; every row starts below the screen."""
    return -WRAP_ABOVE - phase


def half_rows(left):
    lanes, coins, offset = (LEFT_LANES, LEFT_COINS, 0.0) if left else (RIGHT_LANES, RIGHT_COINS, SPACING / 2)
    side = "L" if left else "R"
    rows = []
    for k, lane in enumerate(lanes):
        phase = offset + k * SPACING
        rows.append(row(f"{side}Spike{k}", lane_x(left, lane), start_y(phase), spike()))
        if k in coins:
            free = "I" if lane == "O" else "O"
            rows.append(row(f"{side}Coin{k}", lane_x(left, free), start_y(phase + SPACING / 2), coin()))
    return rows


def runner_points(facing_right):
    """A crouched slider, feet first: one polygon, so the horizontal flip turns all of it."""
    pts = [(0.40, -0.34), (0.36, -0.22), (0.08, -0.08), (0.12, 0.20), (0.02, 0.30), (-0.30, 0.46),
           (-0.36, 0.40), (-0.16, 0.22), (-0.22, -0.10), (-0.10, -0.34)]
    return [[x if facing_right else -x, y] for x, y in pts]


def box_points(x, y, w, h):
    return [[x - w / 2, y - h / 2], [x + w / 2, y - h / 2], [x + w / 2, y + h / 2], [x - w / 2, y + h / 2]]


def disc_points(x, y, r, n=16):
    return [[round(x + r * math.cos(2 * math.pi * i / n), 4), round(y + r * math.sin(2 * math.pi * i / n), 4)]
            for i in range(n)]


def runner(name, left):
    """The body, head and shadow are sprites of the runner itself (the flip leaves the round ones
    as they are); its first child is the streaks above it, shown only while the round runs."""
    color = LEFT_COLOR if left else RIGHT_COLOR
    # At its outer place a runner has just gone outward; the flip turns it toward the middle.
    body = flat_sprite("polygon", (1, 1), color, 6, points=runner_points(facing_right=not left))
    head = flat_sprite("polygon", (1, 1), color, 7, points=disc_points(0, 0.5, 0.15))
    shadow = flat_sprite("polygon", (1, 1), "#00000055", 5, points=box_points(0, -0.38, 0.7, 0.1))
    streaks = obj("Streaks", *[flat_sprite("polygon", (1, 1), color + "70", 4, points=box_points(x, 0.55 + h / 2, 0.06, h))
                               for x, h in ((-0.16, 0.5), (0.0, 0.8), (0.16, 0.5))])
    return obj(name, {"class": "SlideMan", "lplayer": left, "xpos": list(XPOS), "pointbreak": "slidingman_burst"},
               body, head, shadow, {"class": "BoxCollider2D", "size": [0.5, 0.7], "isTrigger": True},
               position=[-XPOS[0] if left else XPOS[0], RUNNER_Y, 0], children=[streaks])


def field():
    stripes = []
    for left in (True, False):
        for lane in "OI":
            stripes.append(obj(f"{'L' if left else 'R'}Lane{lane}",
                               flat_sprite("roundedbox", (1.0, 40), LEFT_LANE if left else RIGHT_LANE, -8,
                                           cornerRadius=0.5), position=[lane_x(left, lane), 0, 0]))
    return [
        obj("Field", flat_sprite("box", (FIELD_WIDTH, 40), SM_BG, -10)),
        obj("LeftTint", flat_sprite("box", (FIELD_WIDTH / 2, 40), LEFT_TINT, -9), position=[-FIELD_WIDTH / 4, 0, 0]),
        obj("RightTint", flat_sprite("box", (FIELD_WIDTH / 2, 40), RIGHT_TINT, -9), position=[FIELD_WIDTH / 4, 0, 0]),
        *stripes,
        obj("Divider", flat_sprite("box", (0.05, 40), "#FFFFFF40", -7)),
    ]


def half(name, left):
    """One on-screen half, bound to its runner, with a badge in the runner's colour: low, small and
    mostly clear, because the spikes rise through it from the bottom edge."""
    color = LEFT_COLOR if left else RIGHT_COLOR
    runner_name, op = ("LeftRunner", "SlideMan.Leftbutton") if left else ("RightRunner", "SlideMan.rightbutton")
    area = rect((0, 0), (0.5, 1), (0, 0), (0, 0)) if left else rect((0.5, 0), (1, 1), (0, 0), (0, 0))
    return obj(name, area, button(runner_name, op), children=[
        obj("Badge", rect((0.5, 0), None, (0, 130), (340, 104)), image(color + "38", 52),
            {"class": "SlideBadge", "runner": runner_name}, children=[
            obj("Text", fill(), label("\u25c0  TAP  \u25b6", 52, color, bold=True))])])


def start_card():
    text = (f"<color={LEFT_COLOR}>Left half</color> slides <color={LEFT_COLOR}>blue</color>\n"
            f"<color={RIGHT_COLOR}>Right half</color> slides <color={RIGHT_COLOR}>green</color>")
    return obj("Start", rect((0.5, 0.5), None, (0, -330), (880, 480)), image("#2C3166F0", 48),
               button("slidegame", "slidegame.TapToStart"), {"class": "StartOverlay", "round": "slidegame"},
               children=[
                   obj("Title", rect((0, 1), (1, 1), (0, -95), (0, 110)), label("Tap here to start", 72, GOLD, bold=True)),
                   obj("Hint", rect((0, 0), (1, 1), (0, -60), (-60, -200)), label(text, 52, rich=True)),
                   obj("Note", rect((0, 0), (1, 0), (0, 70), (0, 70)), label("dodge the spikes, grab the coins", 40,
                                                                            "#FFFFFFAA"))])


def slidingman_templates():
    write("templates/slidingman_burst.json", {"object": obj(
        "slidingman_burst", {"class": "ParticleSystem", "count": 16, "lifetime": 0.45, "speed": 3.2, "gravity": 2,
                             "startColor": GOLD, "endColor": "#FFF3BF00", "size": 0.12, "sortingOrder": 8,
                             "emitterShape": "disc", "shapeScale": [0.3, 0.3, 0.3], "playOnStart": True},
        {"class": "DestroyAfter", "seconds": 0.6})})


def slidingman():
    slidingman_templates()
    hud, revive, summary = round_panels("slidegame", "Canvas/Safe/Best")
    canvas = safe_root([half("LeftHalf", True), half("RightHalf", False)] + hud + [start_card()])
    loss_burst("slidingman_hit", "sparks", "#FF6B6B")
    hold_offer(revive, summary)
    canvas["children"] += [flash(), revive, summary]
    return {"objects": [
        camera(color=SM_BG, rink="Field"),
        *field(),
        obj("SafeAreaDetection", {"class": "SafeAreaDetection"}),
        obj("slidegame", {"class": "slidegame", "gameover": True,
                          "gameovermenu": "Canvas/Summary", "Revivemenu": "Canvas/Revive",
                          "coins": "Canvas/Summary/Card/Coins", "textscore": "Canvas/Safe/Score",
                          "slidemanbsttxt": "Canvas/Safe/Best", "pointbreak": "slidingman_burst"}),
        *half_rows(True), *half_rows(False),
        runner("LeftRunner", True),
        runner("RightRunner", False),
        loss_effect("slidingman_hit", "Canvas/LossFlash", shake=0.12),
        canvas,
    ]}


def build():
    return {"scenes/slidingman.json": slidingman()}
