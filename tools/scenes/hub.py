"""The hub (scene 1)."""
from scenes.common import *  # noqa: F401,F403
from scenes.catalogue import GAMES, scene_table
from scenes.ui_json import button, fill, image, ink_for, label, obj, rect, text_button  # noqa: F401


INK = "#FFFFFFEE"
HUB_HEIGHT = 1700  # the bottom row of tiles ends 1478 below the top, the buttons 175 above the bottom


def shape(name, pos, size, color=INK, radius=0, kind="rect"):
    """One piece of a tile's icon, placed in a 100 x 100 box from its centre."""
    return obj(name, rect((0.5, 0.5), None, pos, size), image(color, radius, kind))


# Each game's icon, drawn from a few shapes: what the game's hero looks like.
ICONS = {
    "Balloon": [shape("Body", (0, 12), (56, 64), kind="circle"), shape("String", (0, -34), (4, 30))],
    "Circle": [shape("Floor", (0, -36), (90, 8), radius=4), shape("Ball", (-10, 4), (40, 40), kind="circle"),
               shape("Trail", (24, 22), (14, 14), "#FFFFFF99", kind="circle")],
    "Colorbump": [shape("A", (-20, 20), (34, 34), "#FFE066", kind="circle"), shape("B", (20, 20), (34, 34), "#74C0FC", kind="circle"),
                  shape("C", (-20, -20), (34, 34), "#FF8787", kind="circle"), shape("D", (20, -20), (34, 34), "#FFFFFF", kind="circle")],
    "Dashball": [shape("Strip", (0, -20), (90, 22), radius=6), shape("Ball", (0, 16), (38, 38), kind="circle")],
    "hopball": [shape("Ball", (-16, 24), (34, 34), kind="circle"), shape("Cup", (14, -24), (54, 12), radius=6),
                shape("RimL", (-10, -14), (8, 30), radius=4), shape("RimR", (38, -14), (8, 30), radius=4)],
    "NInjaJUmp": [shape("Body", (0, -4), (44, 60), radius=14), shape("Band", (0, 10), (52, 10), "#E03131", radius=4),
                  shape("Ground", (0, -42), (80, 10), radius=5)],
    "SlidingMan": [shape("Left", (-22, 0), (26, 60), radius=10), shape("Right", (22, 0), (26, 60), radius=10),
                   shape("Line", (0, 0), (4, 90), "#FFFFFF80")],
    "StackBlock": [shape("Low", (0, -30), (80, 22), radius=5), shape("Mid", (4, -4), (70, 22), radius=5),
                   shape("Top", (10, 22), (56, 22), radius=5)],
    "TadPole": [shape("Head", (12, 12), (44, 44), kind="circle"), shape("Tail1", (-16, -10), (22, 22), kind="circle"),
                shape("Tail2", (-32, -26), (12, 12), kind="circle")],
    "Twocars": [shape("CarA", (-20, 0), (30, 56), radius=10), shape("CarB", (20, 14), (30, 56), radius=10)],
}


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
    for i, (_, op, name, color) in enumerate(GAMES):
        col, row = i % 2, i // 2
        path = f"Canvas/Safe/Games/{op}"
        # Hung from the top, below the wallet and its caption, so a short screen cannot push the
        # grid over them; five rows still end above the bottom row on a 16:9 screen with a banner.
        buttons.append(obj(op, rect((0.5, 1), None, (-250 + 500 * col, -535 - 212 * row), (470, 190)),
                           image(color, 40), button("Hub", f"Menu.{op}"), {"class": "CanvasGroup", "alpha": 1},
                           {"class": "Shake"}, children=[
            obj("Icon", rect((0, 0.5), None, (72, 0), (110, 110)), image("#00000026", 0, "circle"),
                children=ICONS[op]),
            obj("Name", rect((0, 0.42), (1, 1), (60, -6), (-150, 0)), label(name, 46, ink_for(color, 46), bold=True)),
            obj("Fee", rect((0, 0), (1, 0.42), (60, 10), (-150, 0)), label("", 42, ink_for(color, 42)),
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
    share["components"].append({"class": "Share", "notice": "Canvas/Notice"})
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
        obj("LevelHint", rect((0.5, 1), None, (0, -390), (1000, 50)),
            label("Level grows while you are online · at 10 every game is free", 30, "#FFFFFFB0")),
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
    # From the title's top to the buttons' bottom the hub needs 1700 reference pixels: on a
    # squarer screen (3:4, or 16:9 under a banner) it is all drawn smaller, whole and apart.
    canvas["children"][0]["components"].append({"class": "FitContent", "size": [0, HUB_HEIGHT], "minScale": 0.6})
    canvas["children"].append(obj("Background", fill(), image(BG)))
    # Backgrounds draw first: put it before the safe area panel.
    canvas["children"].insert(0, canvas["children"].pop())
    # The notice's longest text, "Share text copied to the clipboard" (the desktop's), is 890
    # reference pixels wide in bold at 46.
    canvas["children"] += [settings, share, notice("Notice", (0, 0), (1000, 110), 46, GOLD, anchor=(0.5, 0.5))]
    return {"objects": [
        camera(),
        obj("SafeAreaDetection", {"class": "SafeAreaDetection"}),
        obj("Hub", {"class": "Menu", "cointext": "Canvas/Safe/Wallet/Coins", "level": "Canvas/Safe/Level/Number",
                    "notice": "Canvas/Notice"},
            {"class": "LevelBar", "fill": "Canvas/Safe/Level/Track/Fill"}),
        canvas,
    ]}


def build():
    return {"scenes/hub.json": hub(), "scenes/table.json": scene_table()}
