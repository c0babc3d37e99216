"""Writes the generated scene and template files under assets/.

Each module in tools/scenes/ (other than the shared helpers) generates one scene or a few:
its build() writes its templates and returns {path under assets/: scene}. A new game adds a
module there; nothing here changes.

Run from the repository root: python3 tools/make_scenes.py
"""
import importlib
import os
import pkgutil
import sys

sys.path.insert(0, os.path.dirname(__file__))

from scenes.common import write  # noqa: E402

HELPERS = {"common", "effects", "ui_json"}


def main():
    folder = os.path.join(os.path.dirname(__file__), "scenes")
    for info in sorted(pkgutil.iter_modules([folder]), key=lambda m: m.name):
        if info.name in HELPERS:
            continue
        module = importlib.import_module(f"scenes.{info.name}")
        for path, scene in module.build().items():
            write(path, scene)


if __name__ == "__main__":
    main()
