"""The Balloon game (scene 2): the example game."""
from scenes.common import *  # noqa: F401,F403
from scenes.effects import flash, hold_offer, loss_burst, loss_effect
from scenes.ui_json import button, fill, image, label, obj, rect, text_button  # noqa: F401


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
    coin_burst_template()


def balloon():
    balloon_templates()
    hud, revive, summary = round_panels("Balloon", "Canvas/Safe/Best")
    start = obj("Start", fill(), button("Balloon", "Balloon.TapToStart"),
                {"class": "StartOverlay", "round": "Balloon"}, children=[
        obj("Hint", rect((0.5, 0.5), None, (0, -150), (900, 200)),
            label("Drag to steer\ntap to start", 64, "#1E2247", bold=True))])
    canvas = safe_root(light_hud(hud, "#1E2247") + [start])
    loss_burst("balloon_pop", "pop", "#FF6B6B")
    hold_offer(revive, summary)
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
        loss_effect("balloon_pop", shake=0.1, hide="Balloon"),
        canvas,
    ]}


def build():
    return {"scenes/balloon.json": balloon()}
