"""The moment of loss, felt (`LossEffect`): a burst at the point of impact, a flash over the play
field and a short camera shake, while the revive offer waits invisible for the effect's length."""
from scenes.common import write
from scenes.ui_json import fill, image, obj

# The offer and the summary stay invisible this long after the loss; their FadeIn keeps its
# seconds, so the time before they take a press does not change.
OFFER_DELAY = 0.4


def _sparks(name, color, count=22, speed=5.0, size=0.14, gravity=6.0, life=0.5, order=20, spread3d=False):
    ps = {"class": "ParticleSystem", "emitterShape": "disc", "shapeScale": [0.3, 0.3, 0.3], "count": count,
          "lifetime": life, "speed": speed, "gravity": gravity, "startColor": color, "endColor": color,
          "size": size, "sortingOrder": order}
    if spread3d:
        ps["spread3D"] = True
    return obj(name, ps)


def _ring(color, reach, order=21):
    """A shock ring that swells and fades."""
    return obj("Ring", {"class": "SpriteRenderer", "shape": "ring", "size": [1, 1], "innerRadius": 0.4,
                        "color": color, "sortingOrder": order},
               {"class": "Animator", "keyTimes": [0, 0.3], "scales": [[0.4, 0.4, 1], [reach, reach, 1]],
                "alphas": [1, 0]})


def loss_burst(name, kind, color):
    """The burst's particles are played by `LossEffect`, not on start. `pop`: shreds of `color` and a ring; `crash`: debris, sparks and smoke; `sparks`: sparks of
    `color` and white and a ring; `sparks3d`: the same flying over a sphere, for a 3D scene."""
    if kind == "pop":
        parts = [_sparks("Shreds", color, count=26, speed=5.5, size=0.16, gravity=8, life=0.55), _ring("#FFFFFF", 2.4)]
    elif kind == "crash":
        parts = [_sparks("Debris", color, count=18, speed=6, size=0.2, gravity=9, life=0.6),
                 _sparks("Sparks", "#FFE066", count=16, speed=8, size=0.1, gravity=4, life=0.35),
                 _sparks("Smoke", "#ADB5BD", count=10, speed=1.6, size=0.45, gravity=-1.5, life=0.7, order=19),
                 _ring("#FFFFFF", 3.2)]
    elif kind == "sparks3d":
        parts = [_sparks("Sparks", color, count=30, speed=5, size=0.16, gravity=6, life=0.5, spread3d=True),
                 _sparks("Glints", "#FFFFFF", count=14, speed=7, size=0.09, gravity=3, life=0.35, spread3d=True)]
    else:
        parts = [_sparks("Sparks", color, count=22, speed=5, size=0.15),
                 _sparks("Glints", "#FFFFFF", count=12, speed=7, size=0.09, gravity=3, life=0.35), _ring(color, 2.2)]
    write(f"templates/{name}.json", {"object": obj(name, {"class": "DestroyAfter", "seconds": 0.9}, children=parts)})


def flash(color="#FFFFFF", peak=0.55):
    """The flash: a full-screen image over the play field, under the HUD's panels."""
    return obj("LossFlash", fill(), image(color[:7] + "00"),
               {"class": "Animator", "keyTimes": [0, 0.05, 0.3], "alphas": [0, peak, 0], "playOnStart": False})


def loss_effect(burst, flash_path=None, shake=0.12, hide=None):
    """The scene's object that plays the effect."""
    c = {"class": "LossEffect", "burst": burst, "shake": shake, "shakeSeconds": 0.35}
    if flash_path:
        c["flash"] = flash_path
    if hide:
        c["hide"] = hide
    return obj("LossEffect", c)


def hold_offer(*panels):
    """The revive offer and the summary open invisible while the effect plays."""
    for p in panels:
        fade = next(c for c in p["components"] if c["class"] == "FadeIn")
        fade["delay"] = OFFER_DELAY
    return panels
