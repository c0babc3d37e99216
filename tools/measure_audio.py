#!/usr/bin/env python3
"""Levels of a recording of the app's sound, as SDL's `disk` audio driver writes it (raw signed
16-bit little-endian, 48 kHz stereo: the device format the mixer asks for).

    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=out.raw xvfb-run -s "-screen 0 600x1100x24" quillop
    python3 tools/measure_audio.py out.raw --skip 3 [--until 20] [--above 3] [--seconds]

Prints the peak and RMS in dBFS over the measured stretch, how many samples sit at full scale
(clipped), the RMS of what lies above 2 kHz (a fourth-order Butterworth high-pass) and its share
of the whole, and the loudest 400 ms (`--window`). With `--above DB` it lists every stretch whose
100 ms RMS stands DB or more over the median 100 ms: over the music, those are the effects.
Standard library only, so it runs wherever the app builds.
"""
import argparse
import array
import math
import sys

FULL_SCALE = 32768.0


def db(x):
    return 20 * math.log10(x) if x > 0 else float("-inf")


def high_pass(signal, rate, cutoff):
    """Two cascaded biquads with the Q values of a fourth-order Butterworth filter."""
    out = signal
    for q in (0.5411961, 1.3065630):
        w = 2 * math.pi * cutoff / rate
        alpha = math.sin(w) / (2 * q)
        cos = math.cos(w)
        a0 = 1 + alpha
        b0 = (1 + cos) / 2 / a0
        b1 = -(1 + cos) / a0
        b2 = b0
        a1 = -2 * cos / a0
        a2 = (1 - alpha) / a0
        x1 = x2 = y1 = y2 = 0.0
        filtered = [0.0] * len(out)
        for i, x in enumerate(out):
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            filtered[i] = y
        out = filtered
    return out


def rms(values):
    return math.sqrt(sum(v * v for v in values) / len(values)) if values else 0.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("file")
    parser.add_argument("--rate", type=int, default=48000)
    parser.add_argument("--channels", type=int, default=2)
    parser.add_argument("--skip", type=float, default=0.0, help="seconds left out at the start")
    parser.add_argument("--until", type=float, default=None, help="seconds from the start where measuring stops")
    parser.add_argument("--cutoff", type=float, default=2000.0, help="the high-pass corner in Hz")
    parser.add_argument("--window", type=float, default=0.4, help="seconds over which the loudest stretch is found")
    parser.add_argument("--above", type=float, default=None,
                        help="list the stretches whose 100 ms RMS is this many dB over the median 100 ms (effects)")
    parser.add_argument("--seconds", action="store_true", help="also print the peak and RMS of every second")
    args = parser.parse_args()

    data = array.array("h")
    with open(args.file, "rb") as f:
        data.frombytes(f.read())
    if sys.byteorder != "little":
        data.byteswap()
    ch = args.channels
    first = int(args.skip * args.rate) * ch
    last = len(data) if args.until is None else min(len(data), int(args.until * args.rate) * ch)
    samples = data[first:last]
    frames = len(samples) // ch
    if frames == 0:
        sys.exit("measure_audio: nothing to measure in that stretch")

    peak = max(abs(s) for s in samples)
    clipped = sum(1 for s in samples if s >= 32767 or s <= -32768)
    # Levels of the sum of the channels (the app's sound is the same on both).
    mono = [sum(samples[ch * i + c] for c in range(ch)) / (ch * FULL_SCALE) for i in range(frames)]
    total = rms(mono)
    high = rms(high_pass(mono, args.rate, args.cutoff))

    window = min(frames, max(4, int(args.window * args.rate)))
    loudest, at = 0.0, 0
    for start in range(0, frames - window + 1, window // 4):
        r = rms(mono[start:start + window])
        if r > loudest:
            loudest, at = r, start

    print(f"file {args.file}: {frames / args.rate:.2f} s measured from {args.skip:.2f} s")
    print(f"peak      {db(peak / FULL_SCALE):7.2f} dBFS  ({peak})")
    print(f"rms       {db(total):7.2f} dBFS")
    print(f"clipped   {clipped} samples at full scale")
    print(f"above {args.cutoff / 1000:g} kHz {db(high):7.2f} dBFS rms, {db(high / total) if total else float('-inf'):6.2f} dB "
          f"of the whole")
    print(f"loudest {window * 1000 // args.rate} ms {db(loudest):7.2f} dBFS rms, at {args.skip + at / args.rate:.2f} s")
    if args.above is not None:
        tenth = args.rate // 10
        levels = [rms(mono[i:i + tenth]) for i in range(0, frames - tenth + 1, tenth)]
        median = sorted(levels)[len(levels) // 2]
        print(f"median 100 ms rms {db(median):7.2f} dBFS; stretches {args.above:g} dB or more above it:")
        i = 0
        while i < len(levels):
            if db(levels[i]) - db(median) < args.above:
                i += 1
                continue
            j = i
            while j < len(levels) and db(levels[j]) - db(median) >= args.above:
                j += 1
            part = mono[i * tenth:j * tenth]
            loud = max(levels[i:j])
            print(f"  {args.skip + i / 10:6.1f}-{args.skip + j / 10:5.1f} s  peak {db(max(abs(v) for v in part)):7.2f}  "
                  f"loudest 100 ms {db(loud):7.2f} ({db(loud) - db(median):+.1f} dB)")
            i = j
    if args.seconds:
        for s in range(0, frames // args.rate):
            part = mono[s * args.rate:(s + 1) * args.rate]
            print(f"  {args.skip + s:6.1f} s  peak {db(max(abs(v) for v in part)):7.2f}  rms {db(rms(part)):7.2f}")


if __name__ == "__main__":
    main()
