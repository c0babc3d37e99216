"""The games the hub opens, in the hub's order: the one list the scene table and the hub's tiles
are written from. Scene 0 is the boot scene and scene 1 the hub; the games follow from 2 in
this order, which shell/menu.cpp's game table repeats with each game's fee."""

GAMES = [  # generator module (and scene file), hub operation, shown name, colour
    ("balloon", "Balloon", "Balloon", "#FF6B6B"),
    ("circle", "Circle", "Circle", "#4ECDC4"),
    ("colour", "Colorbump", "Colour jump", "#A66CFF"),
    ("dashball", "Dashball", "Dash ball", "#FFA94D"),
    ("hopball", "hopball", "Hop ball", "#5C7CFA"),
    ("ninjajump", "NInjaJUmp", "Ninja jump", "#51CF66"),
    ("slidingman", "SlidingMan", "Sliding man", "#F783AC"),
    ("stackblocks", "StackBlock", "Stack blocks", "#FAB005"),
    ("tadpole", "TadPole", "Tadpole", "#20C997"),
    ("twocars", "Twocars", "Two cars", "#E64980"),
]


def scene_table():
    """assets/scenes/table.json: scene number to file."""
    files = ["boot.json", "hub.json"] + [f"{module}.json" for module, _, _, _ in GAMES]
    return {str(number): name for number, name in enumerate(files)}
