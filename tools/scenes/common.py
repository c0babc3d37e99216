"""What every scene generator shares: writing files, the camera, the safe-area canvas, modal
panels, the round's HUD and panels, flat sprites."""
import json
import os

from scenes.ui_json import button, fill, image, label, obj, rect, text_button

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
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
    """A modal panel: a dimmed screen that takes every press on it, with a rounded card in the middle."""
    return obj(name, fill(), image("#000000B0"), {"class": "CanvasGroup", "blocksPresses": True}, active=active,
               children=[obj("Card", rect((0.5, 0.5), None, (0, 0), (860, height)), image("#2C3166", 48), children=[
                   obj("Title", rect((0, 1), (1, 1), (0, -90), (0, 120)), label(title, 72, GOLD, bold=True)),
               ] + children)])


def round_sheet(name, title, children, height):
    """A round's panel: a card resting on the bottom of the safe area (above the banner) over a dim
    that covers the whole screen and takes every press on it. The card's controls keep to its
    lowest 250 reference pixels, below the middle third of any portrait screen, where the games
    are tapped."""
    dim = obj("Dim", rect((0, 0), (1, 1), (0, 0), (8000, 8000)), image("#000000B0"),
              {"class": "CanvasGroup", "blocksPresses": True})
    card = obj("Card", rect((0.5, 0), None, (0, 20), (960, height), pivot=(0.5, 0)), image("#2C3166", 48),
               children=[obj("Title", rect((0, 1), (1, 1), (0, -80), (0, 110)), label(title, 72, GOLD, bold=True))]
               + children)
    return obj(name, fill(), {"class": "SafeAreaPanel"}, {"class": "CanvasGroup", "blocksPresses": True},
               active=False, children=[dim, card])


def opens_over_play(panel_obj):
    """A panel that opens during play fades in and takes no press for its first second: a rhythm
    tap meant for the game cannot land on a control that has just appeared."""
    group = next(c for c in panel_obj["components"] if c["class"] == "CanvasGroup")
    group.update({"alpha": 0, "interactable": False})
    panel_obj["components"].append({"class": "FadeIn", "seconds": 1.0})
    return panel_obj


def notice(name, pos, size, text_size=48, color="#FFFFFF", anchor=(0.5, 1)):
    """A short message shown by code (a Toast): invisible until shown, never takes a press."""
    return obj(name, rect(anchor, None, pos, size), image("#1E2247E6", size[1] // 2), label("", text_size, color, bold=True),
               {"class": "CanvasGroup", "alpha": 0, "interactable": False}, {"class": "Toast"})


def round_panels(controller, best_path):
    """The revive offer and the coin summary of a round, as every game scene has them, and the HUD:
    the score, the best and a notice line."""
    # Both sheets: a row of two choices above one small way out, all in the card's lowest 250.
    row_y, out_y = 185, 65
    pay = text_button("Pay", "Pay 50 coins", controller, f"{controller}.paycoinbtn", pos=(-230, row_y),
                      size=(440, 120), color="#F59F00", anchor=(0.5, 0))
    pay["components"] += [{"class": "CanvasGroup", "alpha": 1}, {"class": "Shake"}]
    revive = round_sheet("Revive", "Revive?", [
        obj("Prompt", rect((0, 1), (1, 1), (0, -185), (-80, 70)), label("Keep your score and play on", 44, "#C5CAE9")),
        notice("Notice", (0, -265), (600, 76), 44, "#FFB3B3"),
        pay,
        text_button("Watch", "Watch an ad", controller, f"{controller}.watchadbtn", pos=(230, row_y), size=(440, 120),
                    color="#51CF66", anchor=(0.5, 0)),
        text_button("NoThanks", "No thanks", controller, f"{controller}.Gamescreenactive", pos=(0, out_y),
                    size=(400, 90), color="#495094", anchor=(0.5, 0)),
    ], height=560)
    new_best = obj("NewBest", rect((0.5, 1), None, (0, -375), (320, 64)), image("#E03131", 32), active=False,
                   children=[obj("Text", fill(), label("New best!", 40, bold=True))])
    summary = round_sheet("Summary", "Game over", [
        obj("RoundScore", rect((0, 1), (1, 1), (0, -195), (-80, 110)), label("Score  0", 84, bold=True)),
        obj("RoundBest", rect((0, 1), (1, 1), (0, -290), (-80, 70)), label("Best  0", 50, GOLD, bold=True)),
        new_best,
        obj("Coins", rect((0, 1), (1, 1), (0, -470), (-80, 90)), label("You  got  0 coins", 60, bold=True, rich=True)),
        text_button("Double", "Double coins", controller, f"{controller}.doublecoinbtn", pos=(-230, row_y),
                    size=(440, 120), color="#51CF66", anchor=(0.5, 0)),
        text_button("Restart", "Play again", controller, f"{controller}.Restart", pos=(230, row_y), size=(440, 120),
                    color="#F59F00", anchor=(0.5, 0)),
        text_button("Home", "Home", controller, f"{controller}.GoHome", pos=(0, out_y), size=(400, 90),
                    color="#495094", anchor=(0.5, 0)),
    ], height=820)
    hud = [
        obj("Score", rect((0.5, 1), None, (0, -140), (600, 160)), label("0", 130, bold=True)),
        obj("Best", rect((1, 1), None, (-140, -120), (220, 100)), label("0", 64, GOLD, bold=True),
            {"class": "CanvasGroup", "alpha": 1}, children=[
                obj("Caption", rect((0.5, 1), None, (0, 20), (220, 60)), label("best", 40, "#FFFFFFCC"))]),
        notice("Notice", (0, -330), (900, 90), 56, GOLD),
    ]
    return hud, opens_over_play(revive), opens_over_play(summary)


def flat_sprite(shape, size, color, order=0, **extra):
    c = {"class": "SpriteRenderer", "shape": shape, "size": list(size), "color": color, "sortingOrder": order}
    c.update(extra)
    return c


def turned(o, degrees):
    """The object rotated about z."""
    o["rotation"] = degrees
    return o


def light_hud(hud, ink):
    """The HUD in dark ink for a light play field; the controller whitens it on the summary."""
    score, best = hud[0], hud[1]
    score["components"][1]["color"] = ink
    best["components"][1]["color"] = "#A63A00"  # 4:1 on the lightest field, the Balloon's sky
    best["children"][0]["components"][1]["color"] = ink + "B0"
    # A medal beside the value: the image under the best label that the summary whitens.
    best["children"].append(obj("Medal", rect((0, 0.5), None, (34, -4), (30, 30)), image("#A63A00", 0, "circle")))
    return hud


def tap_overlay(controller, hint):
    return obj("Start", fill(), button(controller, f"{controller}.TapToStart"),
               {"class": "StartOverlay", "round": controller}, children=[
        obj("Hint", rect((0.5, 0.5), None, (0, -330), (900, 220)), label(hint, 64, "#1E2247", bold=True))])



def coin_burst_template():
    write("templates/coin_burst.json", {"object": obj(
        "coin_burst", {"class": "ParticleSystem", "count": 18, "lifetime": 0.5, "speed": 3, "gravity": -4,
                       "startColor": GOLD, "endColor": "#FFF3BF00", "size": 0.12, "sortingOrder": 6,
                       "playOnStart": True},
        {"class": "DestroyAfter", "seconds": 0.8})})
