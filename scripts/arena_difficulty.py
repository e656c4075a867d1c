#!/usr/bin/env python3
"""Prints how the arena plays at each opponent level, from headless matches over seeds 1-20:
  idle  - the player drives out of the garage onto the floor and stops (tests/data/arena/idle_on_floor.json):
          how often it still wins by waiting, and the median time (game s) until the match is decided
          (the player's car out or the last opponent out; a match still running at the end counts as its length);
  ram   - the player drives circles on the floor with the throttle pulsed (tests/data/arena/ram_circles.json):
          the opponents it pushed out, and the opponents out in all;
  fight - the recorded fighting player (tests/data/arena/fight_win.json, found by scripts/arena_fight_search.py
          for seed 1 at normal): its outcome on seed 1 at each level, and as a rough measure on every seed
          (the script is blind, so on other seeds it is a scripted rammer): wins, the opponents it pushed out,
          the opponents out in all, and the median match length (game s, as for idle).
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


def decided(runs, game_seconds):
    return statistics.median(r["end"] if r["end"] is not None else game_seconds for r in runs)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--seconds", type=float, default=300)
    ap.add_argument("--jobs", type=int, default=4)
    a = ap.parse_args()
    scripts = {name: os.path.join(ROOT, "tests/data/arena/%s.json" % name) for name in ("idle_on_floor", "ram_circles", "fight_win")}
    game_seconds = a.seconds * 1.2  # the arena's time scale
    print("seeds 1-%d, %g s each; times are game seconds to the match's decision (median)" % (a.seeds, a.seconds))
    print("        idle                      | ram                 | fight: seed 1             | fight: all seeds")
    print("level   wins  decided  unfinished | by player  out      | outcome          decided | wins  by player  out   decided")
    with ThreadPoolExecutor(a.jobs) as pool:
        for level, name in enumerate(LEVELS):
            seeds = range(1, a.seeds + 1)
            runs = {k: list(pool.map(lambda s: match(level, path, s, a.seconds), seeds)) for k, path in scripts.items()}
            idles, rams, fights = runs["idle_on_floor"], runs["ram_circles"], runs["fight_win"]
            first = fights[0]
            seed1 = "won" if first["won"] else "lost, %d out" % first["out"] if first["end"] else "running, %d out" % first["out"]
            print("%-7s %4d  %7.1f  %10d | %9.2f  %4.2f     | %-15s  %7s | %4d  %9.2f  %4.2f  %7.1f" % (
                name, sum(r["won"] for r in idles), decided(idles, game_seconds), sum(r["end"] is None for r in idles),
                statistics.mean(r["by_player"] for r in rams), statistics.mean(r["out"] for r in rams),
                seed1, "%.1f" % first["end"] if first["end"] is not None else "-",
                sum(r["won"] for r in fights), statistics.mean(r["by_player"] for r in fights),
                statistics.mean(r["out"] for r in fights), decided(fights, game_seconds)))


if __name__ == "__main__":
    main()
