#!/usr/bin/env python3
"""Writes a PNG spectrogram of raw audio, with nothing outside the standard library.

    python3 scripts/spectrogram.py IN.raw OUT.png [--rate 48000] [--channels 2] [--max-hz 2500]
                                   [--marks RPM.csv]

IN.raw is interleaved float32 (what SDL's disk audio driver and tools/sound_render write). The
left channel is low-passed and decimated by 4, then cut into 1024-sample Hann windows every
10 ms; each column is one window's magnitude in dB (80 dB of range), low frequencies at the
bottom (three pixel rows a bin), black to yellow. --marks takes "seconds,rpm,hz" rows and draws a dot at the 1st, 2nd
and 4th multiple of hz at each row's time (the expected firing harmonics), so one can see the
partials follow them.
"""
import argparse
import array
import cmath
import math
import struct
import zlib


def fft(x):
    """In-place iterative radix-2 FFT of a list of complex numbers (length a power of two)."""
    n = len(x)
    j = 0
    for i in range(1, n):
        bit = n >> 1
        while j & bit:
            j ^= bit
            bit >>= 1
        j |= bit
        if i < j:
            x[i], x[j] = x[j], x[i]
    size = 2
    while size <= n:
        step = cmath.exp(-2j * math.pi / size)
        half = size // 2
        twiddles = [step ** k for k in range(half)]
        for start in range(0, n, size):
            for k in range(half):
                a = x[start + k]
                b = x[start + k + half] * twiddles[k]
                x[start + k] = a + b
                x[start + k + half] = a - b
        size *= 2
    return x


def colour(v):
    """0..1 to a black-purple-orange-yellow ramp."""
    stops = [(0.0, (0, 0, 0)), (0.35, (80, 18, 120)), (0.7, (230, 90, 30)), (1.0, (255, 250, 160))]
    for (a, ca), (b, cb) in zip(stops, stops[1:]):
        if v <= b:
            t = (v - a) / (b - a)
            return tuple(int(ca[i] + (cb[i] - ca[i]) * t) for i in range(3))
    return stops[-1][1]


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("raw")
    p.add_argument("png")
    p.add_argument("--rate", type=int, default=48000)
    p.add_argument("--channels", type=int, default=2)
    p.add_argument("--max-hz", type=float, default=2500.0)
    p.add_argument("--marks")
    a = p.parse_args()

    samples = array.array("f")
    with open(a.raw, "rb") as f:
        samples.frombytes(f.read())
    left = samples[0::a.channels]
    decim = 4
    rate = a.rate / decim
    # Box low-pass over the 4 samples folded into one (enough below rate / 8).
    x = [sum(left[i:i + decim]) / decim for i in range(0, len(left) - decim + 1, decim)]
    n, hop = 1024, int(rate * 0.01)
    window = [0.5 - 0.5 * math.cos(2 * math.pi * i / (n - 1)) for i in range(n)]
    bins = int(a.max_hz / (rate / n))
    columns = []
    for start in range(0, len(x) - n, hop):
        spectrum = fft([complex(x[start + i] * window[i]) for i in range(n)])
        columns.append([20 * math.log10(abs(spectrum[k]) + 1e-9) for k in range(bins)])
    top = max(max(c) for c in columns)
    width, height = len(columns), bins
    pixels = [[(0, 0, 0)] * width for _ in range(height)]
    for cx, col in enumerate(columns):
        for k, db in enumerate(col):
            pixels[height - 1 - k][cx] = colour(min(1.0, max(0.0, (db - top + 80.0) / 80.0)))
    if a.marks:
        for line in open(a.marks):
            t, _, hz = (float(v) for v in line.split(","))
            cx = int(t / 0.01)
            for h in (1, 2, 4):
                k = int(round(h * hz / (rate / n)))
                if 0 <= cx < width and 0 <= k < height:
                    for dx in (-1, 0, 1):
                        if 0 <= cx + dx < width:
                            pixels[height - 1 - k][cx + dx] = (80, 255, 120)
    rows = [[c for px in row for c in px] for row in pixels for _ in range(3)]  # three pixels a bin
    write_png(a.png, width, 3 * height, rows)
    print(f"{a.png}: {width} x {3 * height} px, {width * 0.01:.1f} s, 0-{bins * rate / n:.0f} Hz "
          f"({rate / n:.1f} Hz a row)")


if __name__ == "__main__":
    main()
