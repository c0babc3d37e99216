#!/usr/bin/env python3
"""Our soak of each scene against the peer Godot project, per frame of CPU time.

Ours: `launch`, `soak S SECONDS` (frames of 1/60 s) in the headless app, less the same script
with a one-frame soak. The peer: Debian's `godot3-server --path DIR --fixed-fps 60
--disable-render-loop --frames=N`, less a `--frames=1` run. Time is the process's CPU time (user
and system, from wait4), which a loaded machine disturbs less than wall time. Every rep runs the
peer and then each scene, so all of them see the same machine; the medians are printed:

    python3 bench/peer_compare.py build/test/app/quillop [--peer DIR] [--scenes 2,3,4] [--reps 7]

With --peer-figure US (the peer's µs a frame, measured elsewhere) the peer is not run.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import tempfile

SCENES = {2: "Balloon", 3: "Circle", 4: "Colour jump", 5: "Dash ball", 6: "Hop ball",
          7: "Ninja jump", 8: "Sliding man", 9: "Stack blocks", 10: "Tadpole", 11: "Two cars"}


def cpu_seconds(argv, cwd=None):
    proc = subprocess.Popen(argv, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        raise SystemExit(f"{' '.join(argv)} exited with {code}")
    return usage.ru_utime + usage.ru_stime


def ours(binary, scene, seconds, work):
    script = os.path.join(work, f"soak-{scene}-{seconds}.script")
    with open(script, "w") as f:
        f.write(f"launch\nsoak {scene} {seconds}\nquit\n")
    data = tempfile.mkdtemp(dir=work)
    try:
        return cpu_seconds([binary, "--headless", "--data-dir", data, "--script", script])
    finally:
        shutil.rmtree(data, ignore_errors=True)


def peer(godot, project, frames, work):
    # Godot writes its user data under $HOME: keep it out of the caller's.
    return cpu_seconds([godot, "--path", project, "--fixed-fps", "60", "--disable-render-loop",
                        f"--frames={frames}"], cwd=work)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    # The peer project sits beside the repository: ../shared/peer-godot-balloon from its root.
    parser.add_argument("--peer", default=os.path.join(here, "..", "..", "shared", "peer-godot-balloon"))
    parser.add_argument("--godot", default="godot3-server")
    parser.add_argument("--peer-figure", type=float, help="the peer's µs a frame, when it cannot run here")
    parser.add_argument("--scenes", default=",".join(str(s) for s in SCENES))
    parser.add_argument("--seconds", type=int, default=600)
    parser.add_argument("--reps", type=int, default=7)
    args = parser.parse_args()
    if args.peer_figure is None and not os.path.isfile(os.path.join(args.peer, "project.godot")):
        # Without a project Godot opens its project manager and never ends.
        raise SystemExit(f"no Godot project at {os.path.abspath(args.peer)}: pass --peer DIR or --peer-figure US")
    scenes = [int(s) for s in args.scenes.split(",")]
    frames = args.seconds * 60
    one_frame = f"{1 / 60:.6f}"
    work = tempfile.mkdtemp(prefix="peer-compare-")
    os.environ["HOME"] = work
    results = {s: [] for s in scenes}
    peer_us = []
    try:
        for _ in range(args.reps):
            if args.peer_figure is None:
                base = peer(args.godot, args.peer, 1, work)
                total = peer(args.godot, args.peer, frames, work)
                peer_us.append((total - base) / (frames - 1) * 1e6)
            for s in scenes:
                base = ours(args.binary, s, one_frame, work)
                total = ours(args.binary, s, args.seconds, work)
                results[s].append((total - base) / (frames - 1) * 1e6)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    peer_median = args.peer_figure if args.peer_figure is not None else statistics.median(peer_us)
    source = "given" if args.peer_figure is not None else f"median of {len(peer_us)}"
    print(f"peer: {peer_median:.2f} µs/frame ({source})")
    print("| scene | ours µs/frame | peer ÷ ours | spread |")
    print("|---|---|---|---|")
    for s in scenes:
        us = statistics.median(results[s])
        print(f"| {s} {SCENES.get(s, '')} | {us:.2f} | {peer_median / us:.2f} | "
              f"{min(results[s]):.2f}–{max(results[s]):.2f} |")


if __name__ == "__main__":
    main()
