"""Writes the hub, the placeholder and the Balloon scene files (and the Balloon templates).

Run from the repository root: python3 tools/make_scenes.py
"""
import json
import os

from ui_json import button, fill, image, label, obj, rect, text_button

ROOT = os.path.join(os.path.dirname(__file__), "..", "assets")
BG = "#1E2247"
GOLD = "#FFD54A"


def write(path, data):
    with open(os.path.join(ROOT, path), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def camera(name="Main Camera", color=BG, rink=None):
    comps = [{"class": "Camera", "orthographic": True, "size": 5, "backgroundColor": color}]
    if rink:
        comps.append({"class": "Camerascreenres", "rink": rink})
    return obj(name, *comps, tag="MainCamera", position=[0, 0, -10])


def safe_root(children):
    """A canvas whose content keeps to the safe area."""
    return obj("Canvas", {"class": "Canvas"}, children=[
        obj("Safe", fill(), {"class": "SafeAreaPanel"}, children=children)])


def panel(name, title, children, active=False, height=900):
    """A modal panel: a dimmed screen with a rounded card in the middle."""
    return obj(name, fill(), image("#000000B0"), active=active, children=[
        obj("Card", rect((0.5, 0.5), None, (0, 0), (860, height)), image("#2C3166", 48), children=[
            obj("Title", rect((0, 1), (1, 1), (0, -90), (0, 120)), label(title, 72, GOLD, bold=True)),
        ] + children)])


GAMES = [  # hub operation, shown name, colour
    ("Balloon", "Balloon", "#FF6B6B"), ("Circle", "Circle", "#4ECDC4"), ("Colorbump", "Colour jump", "#A66CFF"),
    ("Dashball", "Dash ball", "#FFA94D"), ("hopball", "Hop ball", "#5C7CFA"), ("NInjaJUmp", "Ninja jump", "#51CF66"),
    ("SlidingMan", "Sliding man", "#F783AC"), ("StackBlock", "Stack blocks", "#FAB005"),
    ("TadPole", "Tadpole", "#20C997"), ("Twocars", "Two cars", "#E64980"),
]


def switch_row(name, text, y, op):
    base = f"Canvas/SettingsPanel/Card/{name}"
    return obj(name, rect((0, 1), (1, 1), (0, y), (-120, 110)), children=[
        obj("Caption", rect((0, 0), (0.7, 1), (0, 0), (0, 0)), label(text, 52, align="left")),
        obj("Switch", rect((1, 0.5), None, (-70, 0), (110, 60)), image("#00FF00", 30),
            button("Canvas/SettingsPanel", f"SoundVibrate.{op}"), children=[
                obj("Knob", rect((0.5, 0.5), None, (16, 0), (52, 52)), image("#FFFFFF", 0, "circle"))]),
    ]), f"{base}/Switch", f"{base}/Switch/Knob"


def hub():
    buttons = []
    for i, (op, name, color) in enumerate(GAMES):
        col, row = i % 2, i // 2
        path = f"Canvas/Safe/Games/{op}"
        buttons.append(obj(op, rect((0.5, 0.5), None, (-250 + 500 * col, 430 - 230 * row), (470, 205)),
                           image(color, 40), button("Hub", f"Menu.{op}"), children=[
            obj("Name", rect((0, 0.42), (1, 1), (0, -6), (-30, 0)), label(name, 62, bold=True)),
            obj("Fee", rect((0, 0), (1, 0.42), (0, 10), (-30, 0)), label("", 44, "#FFFFFFD9"),
                {"class": "GameFee", "game": op, "label": f"{path}/Fee"}),
        ]))
    sound, sound_icon, sound_knob = switch_row("Sound", "Sound effects", -230, "pauseSound")
    music, music_icon, music_knob = switch_row("Music", "Music", -350, "pauseMusic")
    vibration, vib_icon, vib_knob = switch_row("Vibration", "Vibration", -470, "pausevibrate")
    settings = panel("SettingsPanel", "Settings", [
        sound, music, vibration,
        obj("VolumeCaption", rect((0, 1), (1, 1), (0, -590), (-120, 80)), label("Music volume", 48, align="left")),
        obj("Volume", rect((0.5, 1), None, (0, -680), (620, 70)),
            {"class": "Slider", "value": 0.25, "target": "Canvas/SettingsPanel",
             "onChange": "SoundVibrate.updateawaz"}),
        text_button("Close", "Done", "Canvas/SettingsPanel", action="hide", pos=(0, 100), size=(360, 120),
                    anchor=(0.5, 0)),
    ], height=1000)
    settings["components"].append({
        "class": "SoundVibrate", "volumeicon": sound_icon, "volumecircle": sound_knob, "musicicon": music_icon,
        "musiccircle": music_knob, "vibrateicon": vib_icon, "vibratecircle": vib_knob,
        "backgroundslider": "Canvas/SettingsPanel/Card/Volume"})
    links = [("ShareText", "Share with friends", "Share.OnAndroidTextSharingClick", "#51CF66"),
             ("Rate", "Rate us", "Share.RateUs", "#F59F00"),
             ("Privacy", "Privacy policy", "Share.PrivacyPolicy", "#495094"),
             ("Visit", "More from us", "Share.VsitUs", "#495094")]
    promos = [("PromoA", "Stack Rush", "Ads.PromoA"), ("PromoB", "Sky Hop", "Ads.PromoB"),
              ("PromoC", "Lane Dash", "Ads.PromoC")]
    share = panel("SharePanel", "Share Quillop", [
        *[text_button(n, t, "Canvas/SharePanel", op, pos=(0, -230 - 150 * i), size=(640, 120), color=c,
                      anchor=(0.5, 1)) for i, (n, t, op, c) in enumerate(links)],
        obj("PromoCaption", rect((0, 1), (1, 1), (0, -830), (-120, 70)), label("Our other games", 44, "#FFFFFFCC")),
        *[text_button(n, t, "Canvas/SharePanel", op, pos=(-250 + 250 * i, -950), size=(230, 110),
                      color="#2F9E44", text_size=36, anchor=(0.5, 1)) for i, (n, t, op) in enumerate(promos)],
        text_button("Close", "Close", "Hub", "Menu.loadmenu", pos=(0, 90), size=(360, 120), anchor=(0.5, 0)),
    ], height=1250)
    share["components"].append({"class": "Ads"})
    share["components"].append({"class": "Share"})
    top = [
        obj("Title", rect((0.5, 1), None, (0, -130), (900, 150)), label("QUILLOP", 120, GOLD, bold=True),
            button("Hub", "Menu.Cheatcoin")),
        obj("Wallet", rect((0, 1), None, (250, -300), (400, 110)), image("#2C3166", 55), children=[
            obj("CoinIcon", rect((0, 0.5), None, (60, 0), (74, 74)), image(GOLD, 0, "circle"), children=[
                obj("Mark", fill(14), image("#F59F00", 0, "circle"))]),
            obj("Coins", rect((0, 0), (1, 1), (40, 0), (-120, 0)), label("0", 60, bold=True, rich=True)),
        ]),
        obj("Level", rect((1, 1), None, (-250, -300), (400, 110)), image("#2C3166", 55), children=[
            obj("Caption", rect((0, 0.5), None, (80, 0), (120, 80)), label("Level", 40, "#FFFFFFCC")),
            obj("Track", rect((0, 0.5), (1, 0.5), (30, 0), (-220, 26)), image("#14173A", 13), children=[
                obj("Fill", rect((0, 0), (0, 1), (0, 0), (0, 0)), image("#51CF66", 13))],
                ),
            obj("Number", rect((1, 0.5), None, (-50, 0), (80, 80)), label("0", 52, bold=True)),
        ]),
    ]
    bottom = [
        text_button("CoinGift", "+50 coins", "Hub", "Menu.CoinAd", pos=(-330, 110), size=(320, 130),
                    color="#F59F00", anchor=(0.5, 0)),
        text_button("Settings", "Settings", "Canvas/SettingsPanel", action="show", pos=(0, 110), size=(300, 130),
                    color="#495094", anchor=(0.5, 0)),
        text_button("Share", "Share", "Canvas/SharePanel", action="show", pos=(330, 110), size=(300, 130),
                    color="#495094", anchor=(0.5, 0)),
    ]
    canvas = safe_root(top + [obj("Games", fill(), children=buttons)] + bottom)
    canvas["children"].append(obj("Background", fill(), image(BG)))
    # Backgrounds draw first: put it before the safe area panel.
    canvas["children"].insert(0, canvas["children"].pop())
    canvas["children"] += [settings, share]
    return {"objects": [
        camera(),
        obj("SafeAreaDetection", {"class": "SafeAreaDetection"}),
        obj("Hub", {"class": "Menu", "cointext": "Canvas/Safe/Wallet/Coins", "level": "Canvas/Safe/Level/Number"},
            {"class": "LevelBar", "fill": "Canvas/Safe/Level/Track/Fill"}),
        canvas,
    ]}


def placeholder():
    return {"objects": [
        camera(),
        obj("Back", {"class": "Rotate"}),
        safe_root([
            obj("Title", rect((0.5, 0.5), None, (0, 200), (900, 150)), label("Coming soon", 96, GOLD, bold=True)),
            obj("Text", rect((0.5, 0.5), None, (0, 40), (900, 120)),
                label("This game is on its way.", 52, "#FFFFFFCC")),
            text_button("Home", "Back to the hub", "Back", "Rotate.loadscene", pos=(0, -180), size=(560, 140)),
        ]),
    ]}


LANES = [-2.16, -1.08, 0.0, 1.08, 2.16]


def block_template(name, color):
    return {"object": obj(name, {"class": "SpriteRenderer", "shape": "roundedbox", "size": [1.0, 0.55],
                                 "color": color, "cornerRadius": 0.12, "sortingOrder": 2},
                          {"class": "BoxCollider2D", "size": [1.0, 0.55], "isTrigger": True},
                          {"class": "balloonobstacles"}, tag="obstacles")}


def balloon_templates():
    write("templates/balloon_block_a.json", block_template("balloon_block_a", "#5C7CFA"))
    write("templates/balloon_block_b.json", block_template("balloon_block_b", "#845EF7"))
    write("templates/balloon_block_c.json", block_template("balloon_block_c", "#339AF0"))
    write("templates/balloon_coin.json", {"object": obj(
        "balloon_coin", {"class": "SpriteRenderer", "shape": "circle", "size": [0.5, 0.5], "color": GOLD,
                         "sortingOrder": 3},
        {"class": "CircleCollider2D", "radius": 0.25, "isTrigger": True}, {"class": "balloonobstacles"},
        tag="coin", children=[obj("Shine", {"class": "SpriteRenderer", "shape": "circle", "size": [0.28, 0.28],
                                            "color": "#FFF3BF", "sortingOrder": 4})])})
    write("templates/coin_burst.json", {"object": obj(
        "coin_burst", {"class": "ParticleSystem", "count": 18, "lifetime": 0.5, "speed": 3, "gravity": -4,
                       "startColor": GOLD, "endColor": "#FFF3BF00", "size": 0.12, "sortingOrder": 6,
                       "playOnStart": True},
        {"class": "DestroyAfter", "seconds": 0.8})})


def round_panels(controller, best_path):
    """The revive offer and the coin summary of a round, as every game scene has them."""
    revive = panel("Revive", "Revive?", [
        text_button("Pay", "Pay 50 coins", controller, f"{controller}.paycoinbtn", pos=(0, -300), size=(600, 130),
                    color="#F59F00", anchor=(0.5, 1)),
        text_button("Watch", "Watch an ad", controller, f"{controller}.watchadbtn", pos=(0, -460), size=(600, 130),
                    color="#51CF66", anchor=(0.5, 1)),
        text_button("NoThanks", "No thanks", controller, f"{controller}.Gamescreenactive", pos=(0, 100),
                    size=(420, 110), color="#495094", anchor=(0.5, 0)),
    ], height=820)
    summary = panel("Summary", "Game over", [
        obj("Coins", rect((0, 1), (1, 1), (0, -250), (-80, 110)), label("You  got  0 coins", 64, bold=True, rich=True)),
        text_button("Double", "Double coins", controller, f"{controller}.doublecoinbtn", pos=(0, -420),
                    size=(600, 130), color="#51CF66", anchor=(0.5, 1)),
        text_button("Restart", "Play again", controller, f"{controller}.Restart", pos=(0, -580), size=(600, 130),
                    color="#F59F00", anchor=(0.5, 1)),
        text_button("Home", "Home", controller, f"{controller}.GoHome", pos=(0, 100), size=(420, 110),
                    color="#495094", anchor=(0.5, 0)),
    ], height=900)
    hud = [
        obj("Score", rect((0.5, 1), None, (0, -140), (600, 160)), label("0", 130, bold=True)),
        obj("Best", rect((1, 1), None, (-140, -120), (220, 100)), label("0", 64, GOLD, bold=True),
            {"class": "CanvasGroup", "alpha": 1}, children=[
                obj("Caption", rect((0.5, 1), None, (0, 20), (220, 60)), label("best", 40, "#FFFFFFCC"))]),
    ]
    return hud, revive, summary


def balloon():
    balloon_templates()
    hud, revive, summary = round_panels("Balloon", "Canvas/Safe/Best")
    start = obj("Start", fill(), button("Balloon", "Balloon.TapToStart"),
                {"class": "StartOverlay", "round": "Balloon"}, children=[
        obj("Hint", rect((0.5, 0.5), None, (0, -150), (900, 200)),
            label("Drag to steer\ntap to start", 64, "#1E2247", bold=True))])
    canvas = safe_root(hud + [start])
    canvas["children"] += [revive, summary]
    clouds = [obj(f"Cloud{i}", {"class": "SpriteRenderer", "shape": "capsule", "size": [w, 0.5],
                                "color": "#FFFFFFB0", "sortingOrder": -5}, position=[x, y, 0])
              for i, (x, y, w) in enumerate([(-1.6, 3.2, 1.6), (1.4, 1.4, 2.0), (-0.8, -1.6, 1.3), (1.8, -3.6, 1.1)])]
    return {"objects": [
        camera(color="#8FD3FF", rink="Field"),
        obj("Field", {"class": "SpriteRenderer", "shape": "box", "size": [5.4, 14], "color": "#8FD3FF",
                      "sortingOrder": -10}),
        *clouds,
        obj("SafeAreaDetection", {"class": "SafeAreaDetection"}),
        obj("Lanes", position=[0, 6.5, 0], children=[obj(f"Lane{i}", position=[x, 0, 0]) for i, x in enumerate(LANES)]),
        obj("Balloon", {"class": "Balloon", "speed": 0.3, "timeBetweenWaves": 1.5, "gameover": True,
                        "spawnPoints": [f"Lanes/Lane{i}" for i in range(len(LANES))],
                        "blockPrefab": ["balloon_block_a", "balloon_block_b", "balloon_block_c", "balloon_coin"],
                        "gameovermenu": "Canvas/Summary", "Revivemenu": "Canvas/Revive",
                        "coins": "Canvas/Summary/Card/Coins", "textscore": "Canvas/Safe/Score",
                        "balloonbsttxt": "Canvas/Safe/Best", "pointbreak": "coin_burst"},
            {"class": "SpriteRenderer", "shape": "circle", "size": [0.7, 0.8], "color": "#FF6B6B", "sortingOrder": 5},
            {"class": "CircleCollider2D", "radius": 0.35},
            {"class": "BalloonDragFit", "balloon": "Balloon"},
            position=[0, -3, 0], children=[
                obj("Knot", {"class": "SpriteRenderer", "shape": "box", "size": [0.12, 0.08], "color": "#E03131",
                             "sortingOrder": 5}, position=[0, -0.43, 0]),
                obj("String", {"class": "SpriteRenderer", "shape": "box", "size": [0.03, 0.6], "color": "#495057",
                               "sortingOrder": 4}, position=[0, -0.77, 0]),
                obj("Shine", {"class": "SpriteRenderer", "shape": "circle", "size": [0.16, 0.22],
                              "color": "#FFFFFF99", "sortingOrder": 6}, position=[-0.14, 0.16, 0]),
            ]),
        canvas,
    ]}


# ---------------------------------------------------------------- Circle game (scene 3)

CIRCLE_BG = "#E3F8F5"
CIRCLE_WALL = "#B5E6DF"
CIRCLE_WALL_TILE = "#A3DDD4"
CIRCLE_HAZARD = "#F0616D"
CIRCLE_INK = "#1E2247"
ROAD_LENGTH = 24.6    # circleroadmanager.RoadLength: a segment spans x = 0 .. 24.6 of its own
CORRIDOR = 5.0        # floor top at -5, ceiling bottom at +5
WALL_DEPTH = 5.0


def flat_sprite(shape, size, color, order=0, **extra):
    c = {"class": "SpriteRenderer", "shape": shape, "size": list(size), "color": color, "sortingOrder": order}
    c.update(extra)
    return c


def turned(o, degrees):
    """The object rotated about z."""
    o["rotation"] = degrees
    return o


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


def light_hud(hud, ink):
    """The HUD in dark ink for a light play field; the controller whitens it on the summary."""
    score, best = hud
    score["components"][1]["color"] = ink
    best["components"][1]["color"] = "#E8590C"
    best["children"][0]["components"][1]["color"] = ink + "B0"
    best["children"].append(obj("Underline", rect((0.5, 0), None, (0, -4), (120, 10)), image(ink + "B0", 5)))
    return hud


def tap_overlay(controller, hint):
    return obj("Start", fill(), button(controller, f"{controller}.TapToStart"),
               {"class": "StartOverlay", "round": controller}, children=[
        obj("Hint", rect((0.5, 0.5), None, (0, -330), (900, 220)), label(hint, 64, "#1E2247", bold=True))])


def circle():
    circle_templates()
    hud, revive, summary = round_panels("Circle", "Canvas/Safe/Best")
    canvas = safe_root(light_hud(hud, CIRCLE_INK) + [tap_overlay("Circle", "Tap to start\nthen tap to bounce")])
    canvas["children"] += [revive, summary]
    return {"objects": [
        obj("Main Camera", {"class": "Camera", "orthographic": True, "size": 5, "backgroundColor": CIRCLE_BG},
            {"class": "Camerascreenres", "rink": "Main Camera/Field"}, {"class": "circlecamera", "circle": "Circle", "x": 2},
            tag="MainCamera", position=[5, 0, -10], children=[
                obj("Field", flat_sprite("box", (8, 40), CIRCLE_BG, -10), position=[0, 0, 10])]),
        obj("SafeAreaDetection", {"class": "SafeAreaDetection"}),
        obj("Road", {"class": "circleroadmanager",
                     "roadPrefabs": [f"circle_road_{name}" for name in CIRCLE_ROADS]}),
        # The ball carries the controller; the object is named after it for the panels' buttons.
        obj("Circle", {"class": "Circle", "jumpforce": [1, 3], "power": 50, "gameover": True,
                       "gameovermenu": "Canvas/Summary", "Revivemenu": "Canvas/Revive",
                       "coins": "Canvas/Summary/Card/Coins", "textscore": "Canvas/Safe/Score",
                       "circlebsttxt": "Canvas/Safe/Best", "pointbreak": "coin_burst"},
            {"class": "Rigidbody2D", "mass": 1},
            {"class": "CircleCollider2D", "radius": 0.35},
            flat_sprite("circle", (0.7, 0.7), "#3A86FF", 5),
            tag="Player", position=[3, 0, 0], children=[
                obj("Shine", flat_sprite("circle", (0.2, 0.2), "#FFFFFFCC", 6), position=[-0.13, 0.13, 0])]),
        canvas,
    ]}


# ---------------------------------------------------------------- Hop ball game (scene 6)

HOP_BG = "#EDF1FF"
HOP_INK = "#1E2247"
HOP_RIM = "#FF6B35"
HOP_FLOOR = "#3B4A8C"


def hop_basket(name="hopball_basket", position=None):
    """The scoring object is the root (its zone and its floor); then two rims, then the halo that
    swells as the basket fades, then the net."""
    rims = [obj(f"Rim{i}", flat_sprite("roundedbox", (0.18, 0.95), HOP_RIM, 4, cornerRadius=0.09),
                {"class": "BoxCollider2D", "size": [0.18, 0.95]}, position=[x, 0.42, 0])
            for i, x in enumerate((-0.9, 0.9))]
    halo = obj("Halo", flat_sprite("circle", (2.5, 1.7), "#FFD54A40", 0), position=[0, 0.45, 0])
    net = obj("Net", flat_sprite("polygon", (1, 1), "#FFFFFF", 2,
                            points=[[-0.82, 0.86], [0.82, 0.86], [0.58, -0.02], [-0.58, -0.02]]), children=[
        turned(obj(f"Cord{i}", flat_sprite("box", (0.05, 0.86), "#CED4F7", 3), position=[x, 0.42, 0]), r)
        for i, (x, r) in enumerate(((-0.4, -8), (0, 0), (0.4, 8)))])
    return obj(name, {"class": "Basketholder"},
               flat_sprite("roundedbox", (1.98, 0.18), HOP_RIM, 4, cornerRadius=0.09),
               {"class": "BoxCollider2D", "size": [1.4, 0.5], "offset": [0, 0.4], "isTrigger": True},
               {"class": "BoxCollider2D", "size": [1.98, 0.18]},
               tag="Scored", position=position, children=rims + [halo, net])


def hopball_templates():
    write("templates/hopball_basket.json", {"object": hop_basket()})
    write("templates/hopball_coin.json", {"object": obj(
        "hopball_coin", flat_sprite("circle", (0.56, 0.56), GOLD, 3),
        {"class": "CircleCollider2D", "radius": 0.28, "isTrigger": True}, tag="coin", children=[
            obj("Shine", flat_sprite("circle", (0.3, 0.3), "#FFF3BF", 4))])})


def spike_points(width, height, teeth):
    step = width / teeth
    points = [[-width / 2, 0]]
    for i in range(teeth):
        x = -width / 2 + i * step
        points += [[x + step / 2, height], [x + step, 0]]
    return points


def hopball():
    hopball_templates()
    hud, revive, summary = round_panels("Hopball", "Canvas/Safe/Best")
    canvas = safe_root(light_hud(hud, HOP_INK) + [tap_overlay("Hopball", "Tap to start\nthen tap to hop")])
    canvas["children"] += [revive, summary]
    return {"objects": [
        # The floor and the ceiling ride with the camera, so they last the whole endless run.
        obj("Main Camera", {"class": "Camera", "orthographic": True, "size": 5, "backgroundColor": HOP_BG},
            {"class": "Camerascreenres", "rink": "Main Camera/Field"},
            {"class": "circlecamera", "circle": "Hopball", "x": 3},
            tag="MainCamera", position=[1.25, -1, -10], children=[
                obj("Field", flat_sprite("box", (9, 40), HOP_BG, -10), position=[0, 0, 10]),
                obj("Floor", flat_sprite("box", (14, 6), HOP_FLOOR, -2), {"class": "BoxCollider2D", "size": [14, 6]},
                    tag="obstacles", position=[0, -8.6, 10], children=[
                        obj("Spikes", flat_sprite("polygon", (1, 1), "#F0616D", -1, points=spike_points(14, 0.5, 28)),
                            position=[0, 2.95, 0])]),
                obj("Ceiling", {"class": "BoxCollider2D", "size": [14, 2]}, position=[0, 8.8, 10]),
            ]),
        obj("SafeAreaDetection", {"class": "SafeAreaDetection"}),
        hop_basket("Basket", position=[4.25, -1, 0]),
        obj("Hopball", {"class": "Hopball", "jumpforce": [0.8, 6], "power": 50, "gameover": True,
                        "FullObject": "hopball_basket", "Coin": "hopball_coin",
                        "gameovermenu": "Canvas/Summary", "Revivemenu": "Canvas/Revive",
                        "coins": "Canvas/Summary/Card/Coins", "textscore": "Canvas/Safe/Score",
                        "hopballbsttxt": "Canvas/Safe/Best", "pointbreak": "coin_burst"},
            {"class": "Rigidbody2D", "mass": 1},
            {"class": "CircleCollider2D", "radius": 0.3},
            flat_sprite("circle", (0.6, 0.6), "#FF922B", 5),
            position=[-1.75, 0, 0], children=[
                obj("SeamH", flat_sprite("box", (0.6, 0.04), "#7A3A0A", 6)),
                obj("SeamV", flat_sprite("box", (0.04, 0.6), "#7A3A0A", 6)),
                obj("Shine", flat_sprite("circle", (0.16, 0.16), "#FFFFFFAA", 7), position=[-0.12, 0.12, 0])]),
        canvas,
    ]}


if __name__ == "__main__":
    write("scenes/hub.json", hub())
    write("scenes/placeholder.json", placeholder())
    write("scenes/balloon.json", balloon())
    write("scenes/circle.json", circle())
    write("scenes/hopball.json", hopball())
