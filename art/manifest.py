#!/usr/bin/env python3
"""The models' manifest (assets/resources/Models/manifest.txt): the SHA-256 of the art sources
(every file under art/, paths and bytes, in sorted order) and of each model file.

    python3 art/manifest.py write [MODELS_DIR]   record them (art/build.sh does, after a build)
    python3 art/manifest.py check [MODELS_DIR]   exit 1, naming what differs, when art/ or a
                                                 model changed since the last build

The check is the cheap test ModelsFresh: a changed art script or a hand-edited model fails it
until art/build.sh has run; art/check.sh rebuilds (with Blender) only in that case.
"""

import glob
import hashlib
import os
import sys

ART = os.path.dirname(os.path.abspath(__file__))
MODELS = os.path.join(ART, "..", "assets", "resources", "Models")
NAME = "manifest.txt"


def art_hash():
    h = hashlib.sha256()
    for path in sorted(glob.glob(os.path.join(ART, "**", "*"), recursive=True)):
        if os.path.isdir(path) or "__pycache__" in path:
            continue
        rel = os.path.relpath(path, ART).replace(os.sep, "/")
        with open(path, "rb") as f:
            data = f.read()
        h.update(b"%d:%s\n%d:" % (len(rel), rel.encode(), len(data)))
        h.update(data)
    return h.hexdigest()


def models(folder):
    with open(os.path.join(ART, "models.txt")) as f:
        names = [line.split()[0] for line in f if line.strip() and not line.lstrip().startswith("#")]
    return {name: file_hash(os.path.join(folder, name)) for name in sorted(names)}


def file_hash(path):
    if not os.path.exists(path):
        return "missing"
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def entries(folder):
    return [("art/", art_hash())] + sorted(models(folder).items())


def main():
    if len(sys.argv) < 2 or sys.argv[1] not in ("write", "check"):
        sys.exit(__doc__)
    folder = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else MODELS)
    now = entries(folder)
    path = os.path.join(folder, NAME)
    if sys.argv[1] == "write":
        with open(path, "w") as f:
            f.write("# Written by art/build.sh (art/manifest.py): SHA-256 of the art sources and of each model.\n")
            f.writelines("%s  %s\n" % (digest, name) for name, digest in now)
        return 0
    recorded = {}
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                if line.strip() and not line.startswith("#"):
                    digest, name = line.split()
                    recorded[name] = digest
    problems = ["%s %s since the models were built: run art/build.sh and commit the models and %s"
                % (name, "changed" if name in recorded else "is new", NAME)
                for name, digest in now if recorded.get(name) != digest]
    problems += ["%s is in %s but no longer built: run art/build.sh" % (name, NAME)
                 for name in sorted(set(recorded) - {n for n, _ in now})]
    for p in problems:
        print(p)
    if not problems:
        print("%d models match the art sources" % (len(now) - 1))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
