#!/usr/bin/env python3
"""Prints how the arena plays at each opponent level, from headless matches over seeds 1-20:
  idle  - the player drives out of the garage onto the floor and stops (tests/data/arena/idle_on_floor.json):
          how often it still wins by waiting, and the median time (game s) to the match's last elimination
          (the player's car or the last opponent; a match still running at the end counts as its length);
  ram   - the player drives circles on the floor with the throttle pulsed (tests/data/arena/ram_circles.json):
          the opponents it pushed out, and the opponents out in all.
Usage: scripts/arena_difficulty.py [--seeds N] [--seconds S] [--jobs J]   (OVERTAKE_BIN picks another build)
"""

import argparse
import os
import re
import statistics
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BIN = os.environ.get("OVERTAKE_BIN", os.path.join(ROOT, "build/release/apps/overtake/overtake"))
LEVELS = ["easy", "normal", "hard"]


def match(level, script, seed, seconds):
    with tempfile.TemporaryDirectory() as data:
        out = subprocess.run([BIN, "--headless", "--scene", "Arena", "--seed", str(seed), "--seconds", str(seconds),
                              "--data-dir", data, "--set", "ArenaDifficulty=%d" % level, "--input", script],
                             cwd=ROOT, capture_output=True, text=True, check=True).stdout
    lines = dict(l.split(": ", 1) for l in out.splitlines() if ": " in l)
    outcome = lines.get("arena outcome", "")
    outs = [float(m.group(1)) for k, v in lines.items() if k.startswith("arena elimination")
            for m in [re.search(r"out at ([0-9.]+) s", v)] if m]
    by_player = re.search(r"\((\d+) by the player\)", lines.get("arena pushed out", "(0 by the player)"))
    lost = re.search(r"fell into the dead zone at ([0-9.]+) s", outcome)
    end = float(lost.group(1)) if lost else (max(outs) if outcome.startswith("won") else None)
    return {"won": outcome.startswith("won"), "end": end, "out": len(outs),
            "by_player": int(by_player.group(1)) if by_player else 0}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--seconds", type=float, default=300)
    ap.add_argument("--jobs", type=int, default=4)
    a = ap.parse_args()
    idle = os.path.join(ROOT, "tests/data/arena/idle_on_floor.json")
    ram = os.path.join(ROOT, "tests/data/arena/ram_circles.json")
    game_seconds = a.seconds * 1.2  # the arena's time scale
    print("level   idle: wins  median end (s)  unfinished | ram: pushed out by the player  opponents out  (seeds 1-%d, %g s)"
          % (a.seeds, a.seconds))
    with ThreadPoolExecutor(a.jobs) as pool:
        for level, name in enumerate(LEVELS):
            seeds = range(1, a.seeds + 1)
            idles = list(pool.map(lambda s: match(level, idle, s, a.seconds), seeds))
            rams = list(pool.map(lambda s: match(level, ram, s, a.seconds), seeds))
            ends = [r["end"] if r["end"] is not None else game_seconds for r in idles]
            print("%-7s %10d  %14.1f  %10d | %29.2f  %13.2f" % (
                name, sum(r["won"] for r in idles), statistics.median(ends), sum(r["end"] is None for r in idles),
                statistics.mean(r["by_player"] for r in rams), statistics.mean(r["out"] for r in rams)))


if __name__ == "__main__":
    main()
