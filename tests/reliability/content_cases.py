#!/usr/bin/env python3
"""Starts the game on damaged content files, one case at a time, in the scene that reads each file.

Every case must play on (exit 0) with an error line that names the damaged file, and never crash,
hang or ask for an absurd amount of memory: over-long entries are refused by the loader, endless or
enormous sprite sizes by the sprite reader, a pipe or an endless device in place of any file by the
one reader every file goes through.

Usage: content_cases.py NEWSPROOF_BINARY CONTENT_DIR
"""
import json
import os
import resource
import shutil
import subprocess
import sys
import tempfile

BIN, CONTENT = sys.argv[1], sys.argv[2]
MEGABYTE = 1 << 20
SCRIPT = "wait 2\nquit\n"

# The file, the scene that reads it (None: the menu), and whether it is a list of texts.
FILES = [
    ("headlines.json", "DontShare", True),
    ("tips.json", None, True),
    ("news_cast/ticker.json", "NewsCast", True),
    ("satire/phrases.json", "SatireAndSarcasm", True),
    ("skins.json", None, False),
    ("menu/minigames.json", None, False),
    ("biases/questions.json", "Biases", False),
    ("compare_urls/addresses.json", "CompareURLs", False),
    ("read_beyond/pages.json", "ReadBeyond", False),
    ("minigames/Shredder.json", "Shredder", False),
    ("settings.json", None, False),
]


def write(path, data):
    if os.path.isdir(path):
        shutil.rmtree(path)
    with open(path, "wb") as f:
        f.write(data)


def as_list_with(path, entry):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    data[0] = entry
    write(path, json.dumps(data).encode())


def long_entry(path):
    """The first entry's longest text made a megabyte long."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)

    def grow(value):
        if isinstance(value, str):
            return "Breaking news " * (MEGABYTE // 14)
        if isinstance(value, list) and value:
            return [grow(value[0])] + value[1:]
        if isinstance(value, dict) and value:
            key = max(value, key=lambda k: len(json.dumps(value[k])))
            return dict(value, **{key: grow(value[key])})
        return value

    write(path, json.dumps(grow(data)).encode())


def special(path, target):
    """The file replaced by a pipe nobody writes to, or by a link to an endless device."""
    if os.path.isdir(path):
        shutil.rmtree(path)
    elif os.path.lexists(path):
        os.remove(path)
    if target == "fifo":
        os.mkfifo(path)
    else:
        os.symlink(target, path)


MUTATIONS = {
    "missing": lambda p, texts: os.remove(p),
    "not JSON": lambda p, texts: write(p, b"[\"Half a list\", "),
    "a folder": lambda p, texts: (os.remove(p), os.mkdir(p)),
    "5 MB": lambda p, texts: write(p, b"[" + b"\"x\"," * (5 * MEGABYTE // 4) + b"\"x\"]"),
    "a megabyte entry": lambda p, texts: long_entry(p),
    "bad UTF-8": lambda p, texts: write(p, open(p, "rb").read().replace(b"e", b"\xff", 3)),
    "an empty list": lambda p, texts: write(p, b"[]"),
    "wrong types": lambda p, texts: as_list_with(p, {"no": ["such", 7]}) if texts else write(p, b"[1, true, null]"),
    "a FIFO": lambda p, texts: special(p, "fifo"),
    "/dev/zero": lambda p, texts: special(p, "/dev/zero"),
}
PER_KIND = {True: list(MUTATIONS), False: ["missing", "not JSON", "a folder", "5 MB", "a megabyte entry", "bad UTF-8",
                                           "a FIFO", "/dev/zero"]}

SVG_CASES = [
    ("endless width", b'<svg xmlns="http://www.w3.org/2000/svg" width="inf" height="100"><rect/></svg>'),
    ("enormous size", b'<svg xmlns="http://www.w3.org/2000/svg" width="1e30" height="1e30"><rect/></svg>'),
    ("enormous view box", b'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1e9 1e9"><rect/></svg>'),
    ("not an SVG", b"\x00\x01 not a picture"),
    ("a FIFO", "fifo"),
    ("/dev/zero", "/dev/zero"),
]


def limit_memory():
    # Twice what the game needs, so a request for gigabytes fails at once instead of swapping.
    resource.setrlimit(resource.RLIMIT_AS, (4 << 30, 4 << 30))


def run(content, scene, work):
    script = os.path.join(work, "script.txt")
    with open(script, "w") as f:
        f.write(SCRIPT)
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    args = [BIN, "--headless", "--prefs", data, "--script", script] + (["--practice", scene] if scene else [])
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen", NEWSPROOF_CONTENT_DIR=content)
    uses_asan = "asan" in BIN
    try:
        done = subprocess.run(args, env=env, capture_output=True, timeout=120,
                              preexec_fn=None if uses_asan else limit_memory)
        return done.returncode, (done.stdout + done.stderr).decode("utf-8", "replace")
    except subprocess.TimeoutExpired:
        return "timeout", ""


def main():
    work = tempfile.mkdtemp()
    cases = [(f, scene, name) for f, scene, texts in FILES for name in PER_KIND[texts]]
    cases += [("sprites/ui/coin.svg", None, "svg:" + name) for name, _ in SVG_CASES]
    failures = 0
    try:
        for file, scene, name in cases:
            content = os.path.join(work, "content")
            shutil.rmtree(content, ignore_errors=True)
            shutil.copytree(CONTENT, content)
            path = os.path.join(content, file)
            if name.startswith("svg:"):
                picture = dict(SVG_CASES)[name[4:]]
                write(path, picture) if isinstance(picture, bytes) else special(path, picture)
            else:
                texts = dict((f, t) for f, _, t in FILES)[file]
                MUTATIONS[name](path, texts)
            rc, out = run(content, scene, work)
            problems = []
            if rc != 0:
                problems.append(f"exit {rc}")
            if any(t in out for t in ("runtime error", "AddressSanitizer", "terminate called", "bad_alloc")):
                problems.append("crashed")
            if os.path.basename(file) not in out:
                problems.append("no line names the file")
            label = f"{file}, {name[4:] if name.startswith('svg:') else name}"
            if problems:
                failures += 1
                print(f"FAIL {label}: {'; '.join(problems)} | {' / '.join(out.strip().splitlines()[-3:])}")
            else:
                named = next(line for line in out.splitlines() if os.path.basename(file) in line)
                print(f"ok {label}: {named[:150]}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"content cases: {len(cases)} tried, {failures} failed" + (", no crash" if not failures else ""))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
