"""Small helpers for writing the scene files under assets/ by hand-run scripts.

The scenes are data: these helpers only spare typing the same UI object shapes. Run
`python3 tools/make_scenes.py` to rewrite the generated scene files; the JSON is what ships.
"""


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=None):
    r = {"class": "UiRect", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


def fill(inset=0):
    """A rect that fills its parent, less `inset` reference pixels on each side."""
    return rect((0, 0), (1, 1), (0, 0), (-2 * inset, -2 * inset))


def image(color, radius=0, shape="rect"):
    c = {"class": "Image", "color": color}
    if radius:
        c["cornerRadius"] = radius
    if shape != "rect":
        c["shape"] = shape
    return c


def label(text, size=48, color="#FFFFFF", bold=False, align="center", rich=False, valign="middle"):
    c = {"class": "RichLabel" if rich else "Label", "text": text, "fontSize": size, "color": color}
    if bold:
        c["bold"] = True
    if align != "center":
        c["alignment"] = align
    if valign != "middle":
        c["verticalAlignment"] = valign
    return c


def button(target, operation=None, action="call"):
    c = {"class": "Button", "target": target, "action": action}
    if operation:
        c["operation"] = operation
    return c


def obj(name, *components, children=None, active=True, tag=None, position=None, scale=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = list(position)
    if scale is not None:
        o["scale"] = scale
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = children
    return o


DARK_INK = "#1E2247"


def _luminance(color):
    def channel(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (int(color.lstrip("#")[i:i + 2], 16) for i in (0, 2, 4))
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def contrast(a, b):
    """The contrast ratio of two opaque colours, 1 to 21."""
    la, lb = _luminance(a), _luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def ink_for(background, text_size=48):
    """White where it reads on `background` (3:1 above 24 reference pixels, else 4.5:1), else the
    dark ink: bright buttons and tiles get dark text."""
    need = 3 if text_size > 24 else 4.5
    return "#FFFFFF" if contrast("#FFFFFF", background) >= need else DARK_INK


def text_button(name, text, target, operation=None, action="call", pos=(0, 0), size=(300, 120),
                color="#5C7CFA", text_size=48, anchor=(0.5, 0.5)):
    return obj(name, rect(anchor, anchor, pos, size), image(color, 28), button(target, operation, action),
               children=[obj("Text", fill(), label(text, text_size, ink_for(color, text_size), bold=True))])
