"""Writes the generated scene and template files under assets/.

Each module in tools/scenes/ (other than the shared helpers) generates one scene or a few:
its build() writes its templates and returns {path under assets/: scene}. A new game adds a
module there and a line to tools/scenes/catalogue.py; nothing here changes.

Run from the repository root: python3 tools/make_scenes.py
`--check` writes into a scratch folder instead and fails when that differs from assets/ (CI).
"""
import filecmp
import importlib
import os
import pkgutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))

from scenes import common  # noqa: E402

HELPERS = {"catalogue", "common", "effects", "ui_json"}
GENERATED = ("scenes", "templates")  # the folders of assets/ that only this writes


def generate():
    folder = os.path.join(os.path.dirname(__file__), "scenes")
    for info in sorted(pkgutil.iter_modules([folder]), key=lambda m: m.name):
        if info.name in HELPERS:
            continue
        module = importlib.import_module(f"scenes.{info.name}")
        for path, scene in module.build().items():
            common.write(path, scene)


def differences(written, committed):
    """Files of the generated folders that are missing, extra or not the same in committed."""
    found = []
    for sub in GENERATED:
        ours, theirs = os.path.join(written, sub), os.path.join(committed, sub)
        names = set(os.listdir(ours)) | set(os.listdir(theirs))
        for name in sorted(names):
            a, b = os.path.join(ours, name), os.path.join(theirs, name)
            if not os.path.exists(a):
                found.append(f"assets/{sub}/{name}: not generated")
            elif not os.path.exists(b):
                found.append(f"assets/{sub}/{name}: generated but not in assets/")
            elif not filecmp.cmp(a, b, shallow=False):
                found.append(f"assets/{sub}/{name}: differs from what the generator writes")
    return found


def main():
    if sys.argv[1:] == ["--check"]:
        committed = common.ROOT
        with tempfile.TemporaryDirectory() as scratch:
            for sub in GENERATED:
                os.makedirs(os.path.join(scratch, sub))
            common.ROOT = scratch
            generate()
            found = differences(scratch, committed)
        for line in found:
            print(line, file=sys.stderr)
        if found:
            print("make_scenes: run python3 tools/make_scenes.py and commit assets/", file=sys.stderr)
        return 1 if found else 0
    generate()
    return 0


if __name__ == "__main__":
    sys.exit(main())
