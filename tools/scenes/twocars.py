"""The Two cars game (scene 11)."""
from scenes.common import *  # noqa: F401,F403
from scenes.effects import flash, hold_offer, loss_burst, loss_effect
from scenes.ui_json import button, fill, image, label, obj, rect, text_button  # noqa: F401


ROAD_WIDTH = 4.3      # the road with its kerbs fills the screen's width (Camerascreenres)
ROAD_LENGTH = 14.0
LANES = (1.5, 0.5)    # TwoCars.xpos: the first lane is the outer one, the second the inner one
CAR_Y = -2.2
DASH_PERIOD = 1.2     # RoadScroll.period: one dash and one gap
CRUISE = 2.75         # the middle of the falling objects' speeds: the road scrolls with them

TC_BG = "#14172E"
KERB = "#2A2F55"
ASPHALT = {"blue": "#1F2856", "orange": "#33254A"}
CAR = {"blue": "#3DA5FF", "orange": "#FF8A3D"}
CAR_DARK = {"blue": "#1E64B0", "orange": "#B9531A"}
GLASS = "#CFEAFF"
TYRE = "#0C0D1A"


def car_body(colour):
    """A car seen from above, nose up: wheels, body, windscreen, roof, rear window and lights.
    The body turns (CarTilt) while the car changes lanes."""
    wheels = [obj(f"Wheel{i}", flat_sprite("roundedbox", (0.11, 0.24), TYRE, 4, cornerRadius=0.04),
                  position=[x, y, 0])
              for i, (x, y) in enumerate([(-0.29, 0.27), (0.29, 0.27), (-0.29, -0.28), (0.29, -0.28)])]
    parts = [
        obj("Shadow", flat_sprite("roundedbox", (0.62, 1.02), "#00000055", 3, cornerRadius=0.18), position=[0.04, -0.05, 0]),
        *wheels,
        obj("Paint", flat_sprite("roundedbox", (0.56, 0.98), CAR[colour], 5, cornerRadius=0.17)),
        obj("Windscreen", flat_sprite("polygon", (1, 1), GLASS, 6,
                                      points=[[-0.23, 0.07], [0.23, 0.07], [0.18, 0.25], [-0.18, 0.25]])),
        obj("Roof", flat_sprite("roundedbox", (0.42, 0.36), CAR_DARK[colour], 6, cornerRadius=0.08), position=[0, -0.12, 0]),
        obj("RearWindow", flat_sprite("polygon", (1, 1), GLASS + "B0", 6,
                                      points=[[-0.19, -0.32], [0.19, -0.32], [0.21, -0.4], [-0.21, -0.4]])),
        *[obj(f"Headlight{i}", flat_sprite("circle", (0.11, 0.07), "#FFF3BF", 7), position=[x, 0.45, 0])
          for i, x in enumerate((-0.17, 0.17))],
        *[obj(f"Taillight{i}", flat_sprite("roundedbox", (0.12, 0.05), "#FF4D5E", 7, cornerRadius=0.02),
              position=[x, -0.465, 0]) for i, x in enumerate((-0.17, 0.17))],
    ]
    return obj("Body", {"class": "CarTilt", "degreesPerUnit": 4, "maxDegrees": 32}, children=parts)


def car(name, colour, left):
    return obj(name, {"class": "TwoCars", "lcar": left, "xpos": list(LANES), "firstlane1car": False,
                      "firstlane2car": False, "pointbreak": f"twocars_burst_{colour}"},
               {"class": "BoxCollider2D", "size": [0.5, 0.9]},
               position=[(-1 if left else 1) * LANES[0], CAR_Y, 0], children=[car_body(colour)])


def block_template(colour):
    name = f"twocars_{colour}_block"
    return {"object": obj(name, flat_sprite("roundedbox", (0.62, 0.62), CAR[colour], 2, cornerRadius=0.12),
                          {"class": "BoxCollider2D", "size": [0.56, 0.56], "isTrigger": True},
                          {"class": "carobstacle"}, tag="obstacles", children=[
                              obj("Core", flat_sprite("roundedbox", (0.34, 0.34), CAR_DARK[colour], 3,
                                                      cornerRadius=0.06))])}


def coin_template(colour):
    name = f"twocars_{colour}_coin"
    return {"object": obj(name, flat_sprite("circle", (0.64, 0.64), CAR[colour], 2),
                          {"class": "CircleCollider2D", "radius": 0.3, "isTrigger": True},
                          {"class": "carobstacle"}, tag="coin", children=[
                              obj("Gold", flat_sprite("circle", (0.46, 0.46), GOLD, 3)),
                              obj("Shine", flat_sprite("circle", (0.18, 0.18), "#FFF8DC", 4),
                                  position=[-0.07, 0.07, 0])])}


def burst_template(colour):
    return {"object": obj(
        f"twocars_burst_{colour}",
        {"class": "ParticleSystem", "count": 20, "lifetime": 0.5, "speed": 3, "gravity": 0,
         "startColor": GOLD, "endColor": CAR[colour] + "00", "size": 0.12, "sortingOrder": 8, "playOnStart": True},
        {"class": "DestroyAfter", "seconds": 0.8})}


def twocars_templates():
    for colour in CAR:
        write(f"templates/twocars_{colour}_block.json", block_template(colour))
        write(f"templates/twocars_{colour}_coin.json", coin_template(colour))
        write(f"templates/twocars_burst_{colour}.json", burst_template(colour))


def road():
    """Two halves of two lanes, the solid centre line between them and a dashed line inside each."""
    halves = [obj(f"{colour.capitalize()}Half", flat_sprite("box", (2.0, ROAD_LENGTH), ASPHALT[colour], -9),
                  position=[side, 0, 0]) for colour, side in (("blue", -1.0), ("orange", 1.0))]
    lines = [obj("CentreLine", flat_sprite("box", (0.08, ROAD_LENGTH), "#E9ECF5", -7))] + [
        obj(f"Edge{i}", flat_sprite("box", (0.05, ROAD_LENGTH), "#7D84B2", -7), position=[x, 0, 0])
        for i, x in enumerate((-2.0, 2.0))]
    count = int(ROAD_LENGTH / DASH_PERIOD) + 2
    dashes = [obj(f"Dash{side}_{k}", flat_sprite("box", (0.06, 0.55), "#9AA1CC", -8),
                  position=[side, -ROAD_LENGTH / 2 + k * DASH_PERIOD, 0])
              for side in (-1, 1) for k in range(count)]
    return [obj("Road", flat_sprite("box", (ROAD_WIDTH, ROAD_LENGTH), KERB, -10)), *halves, *lines,
            obj("Markings", {"class": "RoadScroll", "round": "Twocarobstspowner", "speed": CRUISE,
                             "period": DASH_PERIOD}, children=dashes)]


def half_control(name, car_name, operation, colour, anchor_min, anchor_max):
    """One half of the screen: a press anywhere in it sends its car; the pad at its foot, in the
    car's colour, flashes and points where the next press goes."""
    pad = obj("Pad", rect((0.5, 0), None, (0, 64), (220, 96)), image(CAR[colour] + "73", 48),
              {"class": "CarPad", "car": car_name, "restAlpha": 0.45, "glow": f"Canvas/Safe/{name}/Pad",
               "arrow": f"Canvas/Safe/{name}/Pad/Arrow"},
              children=[obj("Arrow", fill(), label("\u25C0", 60, bold=True))])
    return obj(name, rect(anchor_min, anchor_max, (0, 0), (0, 0)), button(car_name, f"TwoCars.{operation}"),
               children=[pad])


def start_overlay():
    card = obj("Card", rect((0.5, 0.5), None, (0, -120), (900, 420)), image("#0B0D1FD0", 48), children=[
        obj("Blue", rect((0, 1), (0.5, 1), (0, -120), (-40, 150)), label("tap left\nblue car", 54, CAR["blue"], bold=True)),
        obj("Orange", rect((0.5, 1), (1, 1), (0, -120), (-40, 150)),
            label("tap right\norange car", 54, CAR["orange"], bold=True)),
        obj("Hint", rect((0, 0), (1, 0), (0, 90), (-60, 110)), label("Tap to start", 64, bold=True))])
    return obj("Start", fill(), button("Twocarobstspowner", "Twocarobstspowner.TapToStart"),
               {"class": "StartOverlay", "round": "Twocarobstspowner"}, children=[card])


def twocars():
    twocars_templates()
    hud, revive, summary = round_panels("Twocarobstspowner", "Canvas/Safe/Best")
    controls = [half_control("LeftHalf", "LeftCar", "Leftbutton", "blue", (0, 0), (0.5, 1)),
                half_control("RightHalf", "RightCar", "rightbutton", "orange", (0.5, 0), (1, 1))]
    # The score sits over the centre line: a dark backing keeps it readable.
    backing = obj("ScoreBacking", rect((0.5, 1), None, (0, -140), (300, 180)), image(TC_BG + "D0", 60))
    # The halves keep to the safe area, clear of the docked banner.
    canvas = safe_root(controls + [backing] + hud + [start_overlay()])
    loss_burst("twocars_crash", "crash", "#ADB5BD")
    hold_offer(revive, summary)
    canvas["children"] += [revive, summary]
    blue = [f"twocars_blue_{k}" for k in ("block", "block", "coin")]
    orange = [f"twocars_orange_{k}" for k in ("block", "block", "coin")]
    return {"objects": [
        camera(color=TC_BG, rink="Road"),
        obj("SafeAreaDetection", {"class": "SafeAreaDetection"}),
        *road(),
        car("LeftCar", "blue", True),
        car("RightCar", "orange", False),
        obj("Twocarobstspowner", {"class": "Twocarobstspowner", "gameover": True, "BlueGo": blue, "OrangeGo": orange,
                                  "startwait": 1.0, "spownwait": 0.7,
                                  "gameovermenu": "Canvas/Summary", "Revivemenu": "Canvas/Revive",
                                  "coins": "Canvas/Summary/Card/Coins", "scoretxt": "Canvas/Safe/Score",
                                  "twocarsbestxt": "Canvas/Safe/Best"}),
        loss_effect("twocars_crash", shake=0.2),
        canvas,
    ]}


def build():
    return {"scenes/twocars.json": twocars()}
