#!/usr/bin/env python3
"""Where a scene's soak frame goes: `perf record` over one soak (`launch`, `soak S SECONDS`), then
the inclusive share of a few functions divided by that of `Engine::RunFrame`.

  python3 bench/frame_shares.py build/test/app/quillop --scenes 4,9 [--seconds 600]

Needs `perf` (linux-perf) and a binary with symbols (the default RelWithDebInfo build).
"""
import argparse
import os
import re
import subprocess
import tempfile

# (label, function as perf names it); shares are of the frame, so parts may overlap.
PARTS = [
    ("2D step", "ql::World2D::Step"),
    ("Box2D", "b2World::Step"),
    ("3D step", "ql::World3D::Step"),
    ("Bullet", "btDiscreteDynamicsWorld::stepSimulation"),
    ("visibility", "ql::Renderer::UpdateVisibility"),
    ("behaviours", "ql::Engine::UpdateBehaviours"),
]
FRAME = "ql::Engine::RunFrame"


def shares(binary, scene, seconds, work):
    script = os.path.join(work, f"soak-{scene}.script")
    with open(script, "w") as f:
        f.write(f"launch\nsoak {scene} {seconds}\nquit\n")
    data = os.path.join(work, f"perf-{scene}.data")
    subprocess.run(["perf", "record", "-q", "-F", "6000", "-e", "cpu-clock", "--call-graph", "dwarf", "-o", data,
                    binary, "--headless", "--seed", "1", "--script", script],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    report = subprocess.run(["perf", "report", "-i", data, "--children", "--stdio", "--no-demangle", "-g", "none",
                             "--percent-limit", "0.5"], check=True, capture_output=True, text=True).stdout
    demangled = subprocess.run(["c++filt"], input=report, capture_output=True, text=True).stdout
    found = {}
    for line in demangled.splitlines():
        m = re.match(r"\s*([0-9.]+)%\s+[0-9.]+%\s+\S+\s+\S+\s+\[\.\]\s+(.*)$", line)
        if not m:
            continue
        name = re.sub(r"\(.*$", "", m.group(2)).strip()
        found.setdefault(name, float(m.group(1)))
    frame = found.get(FRAME)
    if not frame:
        raise SystemExit(f"scene {scene}: no {FRAME} in the profile")
    return {label: 100 * found[fn] / frame for label, fn in PARTS if found.get(fn, 0) / frame >= 0.02}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--scenes", default="2,3,4,5,6,7,8,9,10,11")
    parser.add_argument("--seconds", type=int, default=600)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        for s in (int(x) for x in args.scenes.split(",")):
            got = shares(os.path.abspath(args.binary), s, args.seconds, work)
            print(f"scene {s}: " + ", ".join(f"{k} {v:.0f} %" for k, v in got.items()))


if __name__ == "__main__":
    main()
