#!/usr/bin/env python3
"""Fails when the folders of src/ stop depending one way.

- The engine (src/platform) includes only its own headers; only src/platform/sdl includes SDL.
- Game code never includes SDL.
- The game folders form no cycle, and each includes only folders below it:
      names < profile < services < run < minigames, menu < app
  A mini-game includes no other mini-game (minigames/common is shared by all of them).
- No two files of one folder include each other. A header and its source (X.h and X.cpp) count as
  one file "X", so "a.cpp includes b.h while b.h includes a.h" is such a pair: one of the two should
  depend on the other through a small header of its own instead.

Usage: layers.py [SRC_DIR]   (default: the src/ folder next to this script's repository root)
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
# The engine's object tree, whose parts reach each other by design. They are reported, not failed;
# any other pair of files of one folder that include each other fails.
KNOWN_MUTUAL = {
    # They stay: an object owns its components and a component reaches its object (the engine's own tree).
    ("platform/core/Component", "platform/core/Object"),
    # They stay: the world owns objects and an object reaches its world (the engine's own tree).
    ("platform/core/Object", "platform/core/World"),
}
RANK = {"names": 0, "profile": 1, "services": 2, "run": 3, "minigames": 4, "menu": 4, "app": 5}


def unit(rel):
    """The folder a source file belongs to: 'platform', 'platform/sdl', 'run', 'minigames/shredder', ..."""
    parts = rel.parts
    if parts[0] == "platform":
        return "platform/sdl" if len(parts) > 2 and parts[1] == "sdl" else "platform"
    if parts[0] == "minigames" and len(parts) > 2:
        return "minigames/" + parts[1]
    return parts[0]


def top(u):
    return u.split("/")[0]


def file_unit(rel):
    """A header and its source as one: run/GameManager.h and run/GameManager.cpp are 'run/GameManager'."""
    return rel.with_suffix("").as_posix()


def mutual_includes(file_edges):
    """Errors for two file units of one folder that include each other; notes on the known pairs."""
    errors, notes, seen = [], [], set()
    for a in sorted(file_edges):
        for b in sorted(file_edges[a]):
            if a < b and a in file_edges.get(b, {}):
                seen.add((a, b))
                if (a, b) in KNOWN_MUTUAL:
                    notes.append(f"allowed pair (the engine's object tree): {a} <-> {b}")
                else:
                    errors.append(f"files of one folder include each other: {a} and {b} "
                                  f"({file_edges[a][b]}; {file_edges[b][a]})")
    for a, b in sorted(KNOWN_MUTUAL - seen):
        notes.append(f"{a} and {b} no longer include each other: take them out of KNOWN_MUTUAL")
    return errors, notes


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "src"
    errors = []
    edges = {}
    file_edges = {}  # file unit -> {file unit of the same folder it includes: the first such line}
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".hpp", ".cpp", ".cc"):
            continue
        rel = path.relative_to(root)
        if len(rel.parts) < 2:
            continue
        me = unit(rel)
        text = path.read_text(encoding="utf-8", errors="replace")
        for kind, name in INCLUDE.findall(text):
            line = f"{rel}: #include {kind}{name}{'>' if kind == '<' else chr(34)}"
            if name.startswith("SDL") or name.startswith("SDL2/"):
                if me != "platform/sdl":
                    errors.append(f"{line}: only src/platform/sdl may include SDL")
                continue
            if kind != '"':
                continue
            target_rel = pathlib.Path(name)
            if not (root / target_rel).exists():
                continue  # a system or third-party header in quotes
            me_file, them_file = file_unit(rel), file_unit(target_rel)
            if me_file != them_file and rel.parent == target_rel.parent:
                file_edges.setdefault(me_file, {}).setdefault(them_file, line)
            them = unit(target_rel)
            if top(me) == "platform":
                if top(them) != "platform":
                    errors.append(f"{line}: the engine must not include game code")
                elif me == "platform" and them == "platform/sdl":
                    errors.append(f"{line}: only the SDL backend and the app may include src/platform/sdl")
                continue
            if top(them) == "platform":
                if them == "platform/sdl" and top(me) != "app":
                    errors.append(f"{line}: only src/app may include the SDL backend")
                continue
            if me == them:
                continue
            if me.startswith("minigames/") and them.startswith("minigames/") and them != "minigames/common":
                if me != "minigames/common":
                    errors.append(f"{line}: a mini-game must not include another mini-game")
                    continue
            if top(me) != top(them):
                if RANK.get(top(them), 99) >= RANK.get(top(me), -1):
                    errors.append(f"{line}: {top(me)} may include only folders below it "
                                  "(names < profile < services < run < minigames, menu < app)")
            edges.setdefault(me, set()).add(them)

    # Cycles between folders (also within one layer, such as two mini-games via common).
    state = {}

    def visit(node, trail):
        state[node] = 1
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 1:
                cycle = trail[trail.index(nxt):] + [nxt] if nxt in trail else [node, nxt]
                errors.append("folders include each other: " + " -> ".join(cycle))
            elif nxt not in state:
                visit(nxt, trail + [nxt])
        state[node] = 2

    for node in sorted(edges):
        if node not in state:
            visit(node, [node])

    mutual_errors, notes = mutual_includes(file_edges)
    errors += mutual_errors

    for note in notes:
        print(note)
    for e in errors:
        print(e)
    if errors:
        print(f"layer check: {len(errors)} problem(s)")
        return 1
    print("layer check: the folders depend one way")
    return 0


if __name__ == "__main__":
    sys.exit(main())
