#!/usr/bin/env python3
"""Checks the catalogs in PO_DIR: each po/<code>.po passes msgfmt --check and keeps the content's
named placeholders ({year}, {headline}...) of every entry it translates; each language listed in
LINGUAS is complete: every entry of the template present, none empty, none fuzzy.

Usage: check_catalogs.py PO_DIR
"""
import pathlib
import re
import subprocess
import sys

PLACEHOLDER = re.compile(r"\{[a-zA-Z]+\}")


def run(*command):
    return subprocess.run(command, capture_output=True, text=True)


def entries(po):
    """(msgid, [msgstr...]) of every entry, read back through msgcat's plain output."""
    out = run("msgcat", "--no-wrap", "--no-location", "--sort-output", str(po)).stdout
    found, msgid, strs, last = [], None, [], None
    unquote = lambda s: bytes(s[1:-1], "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")
    for line in out.splitlines() + [""]:
        if line.startswith("msgid "):
            if msgid is not None:
                found.append((msgid, strs))
            msgid, strs, last = unquote(line[6:]), [], "id"
        elif line.startswith("msgstr"):
            strs.append(unquote(line.split(" ", 1)[1]))
            last = "str"
        elif line.startswith('"') and last == "str":
            strs[-1] += unquote(line)
        elif line.startswith('"') and last == "id":
            msgid += unquote(line)
    if msgid is not None:
        found.append((msgid, strs))
    return [(i, s) for i, s in found if i]


def problems(po_dir):
    found = []
    listed = [l.strip() for l in (po_dir / "LINGUAS").read_text().splitlines() if l.strip() and not l.startswith("#")]
    for code in listed:
        if not (po_dir / f"{code}.po").is_file():
            found.append(f"LINGUAS lists {code}, but po/{code}.po is missing")
    for po in sorted(po_dir.glob("*.po")):
        checked = run("msgfmt", "--check", "-o", "/dev/null", str(po))
        if checked.returncode != 0:
            found.append(f"{po.name}: msgfmt --check fails:\n{checked.stderr.strip()}")
            continue
        for msgid, strs in entries(po):
            wanted = sorted(set(PLACEHOLDER.findall(msgid)))
            for s in strs:
                if s and sorted(set(PLACEHOLDER.findall(s))) != wanted:
                    found.append(f"{po.name}: \"{msgid}\" must keep {wanted or 'no placeholder'}, has \"{s}\"")
        if po.stem not in listed:
            continue
        for what, option in (("untranslated", "--untranslated"), ("fuzzy", "--only-fuzzy")):
            left = run("msgattrib", option, "--no-obsolete", str(po)).stdout
            count = left.count("\nmsgid ")
            if count:
                found.append(f"{po.name}: {count} {what} entries, so it cannot be listed in LINGUAS")
        missing = run("msgcmp", "--use-untranslated", str(po), str(po_dir / "newsproof.pot"))
        if missing.returncode != 0:
            found.append(f"{po.name}: lacks entries of the template:\n{missing.stderr.strip()[:2000]}")
    return found


def main(argv):
    if len(argv) != 2:
        print("usage: check_catalogs.py PO_DIR", file=sys.stderr)
        return 2
    found = problems(pathlib.Path(argv[1]))
    for p in found:
        print(p, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
