#!/usr/bin/env python3
"""The Balloon workload, for comparing with other engines: frames per second and peak memory.

The headless app opens Balloon from the hub, starts a round and plays FRAMES frames of 1/60 s
(five lanes of falling block waves and the player body, physics at 50 Hz, the picture off),
calling Balloon.Continue every half second so that a contact does not end the round. The same run without the
play frames is timed too and taken away, so start-up does not count; time is the process's CPU
time (user and system), which a loaded machine disturbs less than wall time. Peak memory is the process's
largest resident set. Several binaries are run interleaved:

    python3 bench/balloon_workload.py build/dev/app/quillop [OTHER_BINARY ...] [--frames 180000] [--runs 5]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import tempfile

PREAMBLE = """launch
call preloader.loadScene
frames 2
click Menu.Balloon
wait 1
click Balloon.TapToStart
"""


def run(binary, script, work):
    data = tempfile.mkdtemp(dir=work)
    proc = subprocess.Popen([binary, "--headless", "--data-dir", data, "--script", script],
                            stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    seconds = usage.ru_utime + usage.ru_stime
    proc.returncode = os.waitstatus_to_exitcode(status)
    shutil.rmtree(data, ignore_errors=True)
    if proc.returncode != 0:
        raise SystemExit(f"{binary} exited with {proc.returncode} on {script}")
    return seconds, usage.ru_maxrss / 1024.0  # ru_maxrss is in KiB on Linux


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binaries", nargs="+")
    parser.add_argument("--frames", type=int, default=180000)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="balloon-workload-")
    empty = os.path.join(work, "empty.script")
    play = os.path.join(work, "play.script")
    with open(empty, "w") as f:
        f.write(PREAMBLE + "quit\n")
    with open(play, "w") as f:
        f.write(PREAMBLE + "frames 30\ncall Balloon.Continue\n" * (args.frames // 30) + "quit\n")
    results = {b: ([], []) for b in args.binaries}
    try:
        for _ in range(args.runs):
            for binary in args.binaries:
                base, _ = run(binary, empty, work)
                total, peak = run(binary, play, work)
                results[binary][0].append(args.frames // 30 * 30 / max(total - base, 1e-9))
                results[binary][1].append(peak)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for binary, (fps, peaks) in results.items():
        print(f"{binary}: {statistics.median(fps):,.0f} frames/s (median of {len(fps)}, "
              f"{min(fps):,.0f}-{max(fps):,.0f}), peak memory {max(peaks):.1f} MiB")


if __name__ == "__main__":
    main()
