#!/usr/bin/env python3
"""Searches for a recorded fighting player for the arena: an input script (keys held in
steps of STEP real seconds) that, on one seed and level, pushes opponents out, survives, wins
the match, drives into the magic box and taps MAIN MENU on the win panel.

The script's player is blind, but the game is deterministic: the search grows the script a
step at a time (a beam of the best prefixes), replaying every candidate prefix headless and
scoring what its summary and final scene dump show (opponents out, the player still on the
floor and clear of the edges, the opponents near the gaps, the player near the nearest
opponent; after the win, the player near the box at the centre).

Usage: scripts/arena_fight_search.py OUT.json [--seed 1] [--level 1] [--beam 4] [--jobs 8]
                                     [--max-seconds 240] [--state BEAM.json]   (OVERTAKE_BIN picks another build)
Prints the result's summary lines; exits 1 when no prefix wins.
"""

import argparse
import itertools
import json
import math
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BIN = os.environ.get("OVERTAKE_BIN", os.path.join(ROOT, "build/release/apps/overtake/overtake"))
STEP = 1.2                      # real seconds per step of the script
START = 1.5                     # the first step (after SKIP)
SKIP = [{"t": 1.0, "touch": 0, "phase": "down", "pos": [640, 170]},
        {"t": 1.1, "touch": 0, "phase": "up", "pos": [640, 170]}]
MAIN_MENU = [500, 335]          # the win panel's MAIN MENU button (1280 x 720 screen, y up)
HALF = 40.0                     # the floor's half size (scripts/gen_arena_scene.py)
GAPS = [(x, z) for c in (-22.0, 0.0, 22.0) for x, z in ((c, HALF), (c, -HALF), (HALF, c), (-HALF, c))
        if not (x == 0.0 and z == -HALF)]
LOOKAHEAD = 2                   # steps a candidate is played on before it is judged
LOST = -1e5                     # the score of a candidate whose player is out by then
THROTTLE = [None, "UpArrow", "DownArrow"]
STEER = [None, "LeftArrow", "RightArrow"]
ACTIONS = list(itertools.product(THROTTLE, STEER))


def events(actions, tail=()):
    """The input script of a list of (throttle key, steer key) steps."""
    out, held = list(SKIP), set()
    for i, action in enumerate(actions):
        t = round(START + i * STEP, 3)
        want = {k for k in action if k}
        for k in sorted(held - want):
            out.append({"t": t, "key": k, "down": False})
        for k in sorted(want - held):
            out.append({"t": t, "key": k, "down": True})
        held = want
    t = round(START + len(actions) * STEP, 3)
    for k in sorted(held):
        out.append({"t": t, "key": k, "down": False})
    return out + list(tail)


def play(script, seconds, seed, level):
    """Runs the arena headless; returns the summary's lines (a dict) and the final dump."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "input.json")
        with open(path, "w") as f:
            json.dump(script, f)
        dump = os.path.join(tmp, "dump.json")
        out = subprocess.run([BIN, "--headless", "--scene", "Arena", "--seed", str(seed), "--seconds", "%.3f" % seconds,
                              "--data-dir", os.path.join(tmp, "save"), "--set", "ArenaDifficulty=%d" % level,
                              "--input", path, "--dump", dump], cwd=ROOT, capture_output=True, text=True).stdout
        lines = dict(l.split(": ", 1) for l in out.splitlines() if ": " in l)
        try:
            with open(dump) as f:
                objects = json.load(f)["objects"]
        except (OSError, ValueError):
            objects = []
    return lines, objects


def cars(objects):
    player, ai = None, []
    for o in objects:
        if o.get("tag") == "Player" and "position" in o:
            player = o["position"]
        elif o.get("tag") == "AI" and "position" in o and o.get("active", True):
            ai.append(o["position"])
    return player, ai


def flat(a, b):
    return math.hypot(a[0] - b[0], a[2] - b[2])


def score(lines, objects):
    """Higher is better; None for a lost prefix."""
    outcome = lines.get("arena outcome", "")
    if outcome.startswith("lost") or not objects:
        return None
    out = sum(1 for k in lines if k.startswith("arena elimination"))
    if outcome.startswith("won"):
        return 1e6
    player, ai = cars(objects)
    if player is None or player[1] < -1.0:
        return None
    s = 1000.0 * out
    rim = HALF - max(abs(player[0]), abs(player[2]))
    s -= 40.0 * max(0.0, 8.0 - rim)  # keep clear of the edges
    if out == 4:
        return s + 500.0 - 10.0 * math.hypot(player[0], player[2])  # to the box at the centre
    if ai:
        s -= 2.0 * sum(min(math.hypot(p[0] - x, p[2] - z) for x, z in GAPS) for p in ai) / len(ai)
        s -= 1.0 * min(flat(player, p) for p in ai)
    return s


def search(seed, level, beam, jobs, max_seconds, state=None):
    frontier = [[]]
    if state and os.path.exists(state):
        with open(state) as f:
            frontier = [[tuple(a) for a in c] for c in json.load(f)]
    with ThreadPoolExecutor(jobs) as pool:
        while frontier and START + len(frontier[0]) * STEP < max_seconds:
            candidates = [p + [a] for p in frontier for a in ACTIONS]
            seconds = START + len(candidates[0]) * STEP + 0.05
            # Each candidate is judged LOOKAHEAD steps on (its last keys held), so that a push
            # whose car falls a little later counts for it; a loss there only costs points.
            ahead = lambda c: c + [c[-1]] * LOOKAHEAD
            results = list(pool.map(lambda c: play(events(ahead(c)), seconds + LOOKAHEAD * STEP, seed, level), candidates))
            scored = []
            for c, (lines, objects) in zip(candidates, results):
                if lines.get("arena outcome", "").startswith("won"):
                    won, _ = play(events(c), seconds, seed, level)
                    if won.get("arena outcome", "").startswith("won"):
                        return c, won
                s = score(lines, objects)
                scored.append((s if s is not None else LOST + 1000.0 * sum(1 for k in lines if k.startswith("arena elimination")), c))
            scored.sort(key=lambda x: -x[0])
            frontier, seen = [], set()
            for s, c in scored:
                if round(s, 1) in seen:
                    continue  # the same outcome by another way
                seen.add(round(s, 1))
                frontier.append(c)
                if len(frontier) == beam:
                    break
            if state:
                with open(state, "w") as f:
                    json.dump(frontier, f)
            if scored:
                print("%6.1f s  best %.1f" % (seconds, scored[0][0]), file=sys.stderr, flush=True)
    return None, None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--level", type=int, default=1)
    ap.add_argument("--beam", type=int, default=4)
    ap.add_argument("--jobs", type=int, default=8)
    ap.add_argument("--max-seconds", type=float, default=240.0)
    ap.add_argument("--state", help="keeps the beam in this file after every step and goes on from it")
    a = ap.parse_args()
    actions, lines = search(a.seed, a.level, a.beam, a.jobs, a.max_seconds, a.state)
    if actions is None:
        print("no winning script found", file=sys.stderr)
        return 1
    # The box is collected within the last step; tap MAIN MENU once the win panel shows over
    # the frozen game (the run's end sequence freezes it about 3.25 s of game time later).
    end = START + len(actions) * STEP
    tap = [{"t": round(end + 4.0, 3), "touch": 0, "phase": "down", "pos": MAIN_MENU},
           {"t": round(end + 4.1, 3), "touch": 0, "phase": "up", "pos": MAIN_MENU}]
    script = events(actions, tap)
    lines, _ = play(script, end + 6.0, a.seed, a.level)
    with open(a.out, "w") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(e) for e in script) + "\n]\n")
    for k in ("arena outcome", "arena win panel", "scene changes"):
        print("%s: %s" % (k, lines.get(k, "(none)")))
    return 0


if __name__ == "__main__":
    sys.exit(main())
