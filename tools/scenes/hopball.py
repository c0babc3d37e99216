"""The Hop ball game (scene 6)."""
from scenes.common import *  # noqa: F401,F403
from scenes.effects import flash, hold_offer, loss_burst, loss_effect
from scenes.ui_json import button, fill, image, label, obj, rect, text_button  # noqa: F401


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
    loss_burst("hopball_hit", "sparks", "#FF922B")
    hold_offer(revive, summary)
    canvas["children"] += [flash(), revive, summary]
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
        loss_effect("hopball_hit", "Canvas/LossFlash", shake=0.15),
        canvas,
    ]}


def build():
    return {"scenes/hopball.json": hopball()}
