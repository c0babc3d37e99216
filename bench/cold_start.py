#!/usr/bin/env python3
"""Cold start: wall time from exec to the end of the boot scene's first frame, headless.

The script is `launch` then `kill` (the process ends at once after that frame), each run with a
fresh data folder. `--help` is timed too: loading the program and its libraries alone. Several
binaries are run interleaved, so a loaded machine affects them alike:

    python3 bench/cold_start.py build/dev/app/quillop [OTHER_BINARY ...] [--runs 30]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binaries", nargs="+")
    parser.add_argument("--runs", type=int, default=30)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="cold-start-")
    script = os.path.join(work, "launch.script")
    with open(script, "w") as f:
        f.write("launch\nkill\n")
    times = {b: [] for b in args.binaries}
    loading = {b: [] for b in args.binaries}
    try:
        for run in range(args.runs):
            for binary in args.binaries:
                start = time.perf_counter()
                subprocess.run([binary, "--help"], check=True, stdout=subprocess.DEVNULL)
                loading[binary].append((time.perf_counter() - start) * 1000)
                data = os.path.join(work, f"data-{run}-{len(times[binary])}-{os.path.basename(binary)}")
                start = time.perf_counter()
                subprocess.run([binary, "--headless", "--data-dir", data, "--script", script],
                               check=True, stdout=subprocess.DEVNULL)
                times[binary].append((time.perf_counter() - start) * 1000)
                shutil.rmtree(data, ignore_errors=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for binary, ms in times.items():
        ms.sort()
        print(f"{binary}: median {statistics.median(ms):.1f} ms, "
              f"fastest {ms[0]:.1f} ms, slowest {ms[-1]:.1f} ms over {len(ms)} runs; "
              f"loading alone (--help) median {statistics.median(loading[binary]):.1f} ms")


if __name__ == "__main__":
    main()
